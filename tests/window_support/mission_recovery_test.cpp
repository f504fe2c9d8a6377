/*
 * Tests the recovery file that keeps unsaved table changes in the state folder, driven through
 * open_for_editing, table_changed, save_mission and may_close with a window as parent.
 * table_changed leaves no copy while the table is unedited and writes one after an edit; a save or
 * a discard on close removes it. open_for_editing offers a copy left by a run that never saved,
 * and the answer decides whether the document takes those bytes. Message boxes are answered
 * through MessageBoxAnswers, and each mission lives in a WinePrefix.
 */
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_support/mission_recovery.hpp"
#include "window_support/mission_saving.hpp"
#include "wine_prefix.hpp"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace kestrel;
using kestrel::testing::crlf_lines;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::WinePrefix;

namespace {

// The game's own path form; the tests resolve it to Cc01.ota in the prefix, so each test puts that
// file before loading.
const char* const game_path = "c:\\cavedog\\totala\\maps\\Cc01.ota";
const QByteArray original = crlf_lines({"a=1;", "b=2;"});
const QByteArray edited = crlf_lines({"a=edited;", "b=2;", "c=new;"});

std::unique_ptr<MissionDocument> loaded() {
    auto document = std::make_unique<MissionDocument>();
    // qFatal ends the whole test run, since no check could go on without the mission.
    if (!document->load(game_path).ok())
        qFatal("the mission did not load");
    return document;
}

QStringList recovery_files(const WinePrefix& prefix) {
    // Counts hidden files as well as plain ones.
    return QDir(prefix.recovery_folder()).entryList(QDir::Files | QDir::Hidden);
}

// A run that changed the table and was then ended before it saved: it leaves its recovery file.
void run_ended_with_changes(QWidget* window) {
    // The document is destroyed without a save or may_close, so the copy table_changed wrote stays
    // behind for the next open_for_editing.
    std::unique_ptr<MissionDocument> killed = loaded();
    QVERIFY(killed->restore_lines(edited.toStdString()));
    table_changed(window, *killed);
}

} // namespace

class MissionRecoveryTest : public QObject {
    Q_OBJECT

  private slots:
    void the_recovery_file_follows_the_table();
    void changes_left_by_an_ended_run_are_offered_data();
    void changes_left_by_an_ended_run_are_offered();
    void escape_restores();
    void a_recovery_file_that_cannot_be_written_is_said_once();
};

void MissionRecoveryTest::the_recovery_file_follows_the_table() {
    WinePrefix prefix;
    prefix.put(QStringLiteral("Cc01.ota"), original);
    QWidget window;
    std::unique_ptr<MissionDocument> document = loaded();
    MessageBoxAnswers answers(QMessageBox::Discard);

    open_for_editing(&window, *document);
    QVERIFY(!answers.answered());
    // An unedited table leaves no copy.
    table_changed(&window, *document);
    QVERIFY(recovery_files(prefix).isEmpty());

    document->set_line(1, "a=edited;");
    table_changed(&window, *document);
    QCOMPARE(recovery_files(prefix).size(), 1);
    // The copy's name starts with the mission's file name and a dash.
    QVERIFY(recovery_files(prefix).first().startsWith(QStringLiteral("Cc01.ota-")));

    QVERIFY(save_mission(&window, *document));
    QVERIFY(recovery_files(prefix).isEmpty());

    document->set_line(2, "b=edited;");
    table_changed(&window, *document);
    QCOMPARE(recovery_files(prefix).size(), 1);
    // Discarding the changes on close removes their copy.
    QVERIFY(may_close(&window, *document, false, [] { return false; }));
    QVERIFY(recovery_files(prefix).isEmpty());
    // At least one box was answered, so the close did ask before discarding.
    QVERIFY(!answers.texts().isEmpty());
}

void MissionRecoveryTest::changes_left_by_an_ended_run_are_offered_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("mission_changed_since");
    QTest::newRow("Restore") << QMessageBox::Yes << false;
    QTest::newRow("Discard") << QMessageBox::Discard << false;
    QTest::newRow("Restore over a mission changed since") << QMessageBox::Yes << true;
}

void MissionRecoveryTest::changes_left_by_an_ended_run_are_offered() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, mission_changed_since);
    WinePrefix prefix;
    prefix.put(QStringLiteral("Cc01.ota"), original);
    QWidget window;
    run_ended_with_changes(&window);
    // The third row rewrites the mission after the ended run, so the question must say the file
    // changed.
    const QByteArray on_disk = mission_changed_since ? crlf_lines({"a=other;"}) : original;
    prefix.put(QStringLiteral("Cc01.ota"), on_disk);

    std::unique_ptr<MissionDocument> document = loaded();
    MessageBoxAnswers answers(answer);
    open_for_editing(&window, *document);

    QCOMPARE(answers.texts().size(), 1);
    const QString question = answers.text();
    QVERIFY2(question.contains(QDir::toNativeSeparators(prefix.file(QStringLiteral("Cc01.ota")))),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("never saved")), qPrintable(question));
    QVERIFY2(question.contains(QString::number(QDate::currentDate().year())), qPrintable(question));
    QVERIFY2(question.contains(mission_changed_since
                                   ? QStringLiteral("has changed on disk since then")
                                   : QStringLiteral("has not changed since then")),
             qPrintable(question));

    const bool restored = answer == QMessageBox::Yes;
    // Restoring puts the copied bytes into the document and marks it unsaved, but never touches
    // the file; the copy stays until a save, while discarding removes it.
    QCOMPARE(QByteArray::fromStdString(document->bytes()), restored ? edited : on_disk);
    QCOMPARE(document->has_unsaved_changes(), restored);
    QCOMPARE(prefix.contents(QStringLiteral("Cc01.ota")), on_disk);
    QCOMPARE(recovery_files(prefix).size(), restored ? 1 : 0);
    if (restored) {
        // Here the save succeeds even over a file changed since, writing the restored bytes and
        // removing the copy.
        QVERIFY(save_mission(&window, *document));
        QCOMPARE(prefix.contents(QStringLiteral("Cc01.ota")), edited);
        QVERIFY(recovery_files(prefix).isEmpty());
    }
}

void MissionRecoveryTest::escape_restores() {
    WinePrefix prefix;
    prefix.put(QStringLiteral("Cc01.ota"), original);
    QWidget window;
    run_ended_with_changes(&window);
    std::unique_ptr<MissionDocument> document = loaded();
    // Queued before the modal question starts its own event loop, this press reaches the box once
    // it shows; Escape on it restores.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    open_for_editing(&window, *document);
    QCOMPARE(QByteArray::fromStdString(document->bytes()), edited);
}

void MissionRecoveryTest::a_recovery_file_that_cannot_be_written_is_said_once() {
    WinePrefix prefix;
    prefix.put(QStringLiteral("Cc01.ota"), original);
    // A file stands where the state folder should be: nobody can write a recovery file there.
    prefix.put(QStringLiteral("state"), "");
    // XDG_STATE_HOME points the state folder at that plain file.
    qputenv("XDG_STATE_HOME", prefix.file(QStringLiteral("state")).toLocal8Bit());
    QWidget window;
    std::unique_ptr<MissionDocument> document = loaded();
    MessageBoxAnswers answers(QMessageBox::Ok);

    open_for_editing(&window, *document);
    QVERIFY(!answers.answered());
    document->set_line(1, "a=edited;");
    table_changed(&window, *document);
    document->set_line(2, "b=edited;");
    table_changed(&window, *document);

    // Two changes, one message: the failure is said on the first and not again.
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.text().contains(QStringLiteral("Not a directory")),
             qPrintable(answers.text()));
    QVERIFY2(answers.text().contains(QStringLiteral("said only once")), qPrintable(answers.text()));
    // The save still writes the mission and shows no further box.
    QVERIFY(save_mission(&window, *document));
    QCOMPARE(prefix.contents(QStringLiteral("Cc01.ota")), crlf_lines({"a=edited;", "b=edited;"}));
    QCOMPARE(answers.texts().size(), 1);
}

QTEST_MAIN(MissionRecoveryTest)
#include "mission_recovery_test.moc"
