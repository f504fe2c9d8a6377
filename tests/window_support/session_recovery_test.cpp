/*
 * Tests the recovery file through EditingSession: a change through the session writes the copy at
 * once, save and may_close remove it, and offer_recovered_changes offers a copy a previous run
 * left. Missions come from a TemporaryWinePrefix and load by fixture_game_path; message boxes are
 * answered through MessageBoxAnswers. A copy whose bytes the file already holds is dropped without
 * a question, and a failure to write copies is said once, apart from a save's backup failure.
 */
#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QByteArray original = crlf_lines(QList<QByteArray>{"a=1;", "b=2;"});
const QByteArray edited = crlf_lines(QList<QByteArray>{"a=edited;", "b=2;", "c=new;"});

// Lists hidden files too; the folder path comes from a wide string for QDir.
QStringList recovery_files(const TemporaryWinePrefix& prefix) {
    return QDir(QString::fromStdWString(prefix.recovery_folder().wstring()))
        .entryList(QDir::Files | QDir::Hidden);
}

QByteArray on_disk(const TemporaryWinePrefix& prefix) {
    return qt_bytes(prefix.contents("Cc01.ota"));
}

// Goes through change, the step that writes or removes the recovery file.
void set_line(EditingSession& session, int index, const char* text) {
    session.change([index, text](MissionDocument& document) { document.set_line(index, text); });
}

// A run that changed the table and was then ended before it saved: its session ends without
// closing, and leaves its recovery file.
void run_ended_with_changes() {
    // The session is destroyed without a save or may_close, so its copy remains; the file check
    // makes sure the mission loaded.
    EditingSession killed(loaded_mission(fixture_game_path));
    QVERIFY(!killed.file().empty());
    killed.change(
        [](MissionDocument& document) { QVERIFY(document.restore_lines(edited.toStdString())); });
}

} // namespace

class SessionRecoveryTest : public QObject {
    Q_OBJECT

  private slots:
    void the_recovery_file_follows_the_table();
    void changes_left_by_an_ended_run_are_offered_data();
    void changes_left_by_an_ended_run_are_offered();
    void escape_restores();
    void changes_the_file_holds_already_are_not_offered();
    void a_recovery_file_that_cannot_be_written_is_said_once();
};

void SessionRecoveryTest::the_recovery_file_follows_the_table() {
    MissionFixture mission(original);
    QWidget window;
    MessageBoxAnswers answers(QMessageBox::Discard);

    mission.session.offer_recovered_changes(&window);
    QVERIFY(!answers.answered());
    // A change that leaves the table as it was.
    mission.session.change([](MissionDocument&) {});
    // A change that leaves the bytes as loaded writes no copy.
    QVERIFY(recovery_files(mission.prefix).isEmpty());

    set_line(mission.session, 1, "a=edited;");
    QCOMPARE(recovery_files(mission.prefix).size(), 1);
    QVERIFY(recovery_files(mission.prefix).first().startsWith(QStringLiteral("Cc01.ota-")));

    QVERIFY(mission.session.save(&window));
    QVERIFY(recovery_files(mission.prefix).isEmpty());

    set_line(mission.session, 2, "b=edited;");
    QCOMPARE(recovery_files(mission.prefix).size(), 1);
    // Discarding the changes on close removes their copy.
    QVERIFY(mission.session.may_close(&window));
    QVERIFY(recovery_files(mission.prefix).isEmpty());
    QVERIFY(!answers.texts().isEmpty());
}

void SessionRecoveryTest::changes_left_by_an_ended_run_are_offered_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("mission_changed_since");
    QTest::newRow("Restore") << QMessageBox::Yes << false;
    QTest::newRow("Discard") << QMessageBox::Discard << false;
    QTest::newRow("Restore over a mission changed since") << QMessageBox::Yes << true;
}

void SessionRecoveryTest::changes_left_by_an_ended_run_are_offered() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, mission_changed_since);
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", original.toStdString());
    QWidget window;
    run_ended_with_changes();
    // The third row rewrites the mission after the ended run, so the question must say it changed.
    const QByteArray disk_bytes =
        mission_changed_since ? crlf_lines(QList<QByteArray>{"a=other;"}) : original;
    prefix.put_mission("Cc01.ota", disk_bytes.toStdString());

    EditingSession session(loaded_mission(fixture_game_path));
    MessageBoxAnswers answers(answer);
    session.offer_recovered_changes(&window);

    QCOMPARE(answers.texts().size(), 1);
    const QString question = answers.text();
    QVERIFY2(question.contains(QDir::toNativeSeparators(
                 QString::fromStdWString(prefix.file("Cc01.ota").wstring()))),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("never saved")), qPrintable(question));
    QVERIFY2(question.contains(QString::number(QDate::currentDate().year())), qPrintable(question));
    QVERIFY2(question.contains(mission_changed_since
                                   ? QStringLiteral("has changed on disk since then")
                                   : QStringLiteral("has not changed since then")),
             qPrintable(question));

    const bool restored = answer == QMessageBox::Yes;
    // Restoring loads the copy's bytes into the session as unsaved; the file on disk is untouched
    // either way.
    QCOMPARE(qt_bytes(session.document().bytes()), restored ? edited : disk_bytes);
    QCOMPARE(session.has_unsaved_changes(), restored);
    QCOMPARE(on_disk(prefix), disk_bytes);
    // The copy stays until a save writes its changes; a discard removes it.
    QCOMPARE(recovery_files(prefix).size(), restored ? 1 : 0);
    if (restored) {
        // Made on a file that changed since, the changes are not written unasked: Cancel, the
        // default, keeps the file.
        QCOMPARE(session.save(&window), !mission_changed_since);
        QCOMPARE(on_disk(prefix), mission_changed_since ? disk_bytes : edited);
        // A refused save keeps the copy, so the changes can still be offered later.
        QCOMPARE(recovery_files(prefix).size(), mission_changed_since ? 1 : 0);
    }
}

void SessionRecoveryTest::escape_restores() {
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", original.toStdString());
    QWidget window;
    run_ended_with_changes();
    EditingSession session(loaded_mission(fixture_game_path));
    // Queued before offer_recovered_changes, the press reaches the modal question once it shows;
    // Escape restores.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    session.offer_recovered_changes(&window);
    QCOMPARE(qt_bytes(session.document().bytes()), edited);
}

// A save cut short and finished since: the file holds what the recovery file does.
void SessionRecoveryTest::changes_the_file_holds_already_are_not_offered() {
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", original.toStdString());
    run_ended_with_changes();
    prefix.put_mission("Cc01.ota", edited.toStdString());
    EditingSession session(loaded_mission(fixture_game_path));
    QWidget window;
    MessageBoxAnswers answers(QMessageBox::Yes);
    session.offer_recovered_changes(&window);
    // The file already holds the copied bytes, so nothing is asked, the copy is removed and the
    // session stays unchanged.
    QVERIFY2(!answers.answered(), qPrintable(answers.text()));
    QVERIFY(recovery_files(prefix).isEmpty());
    QVERIFY(!session.has_unsaved_changes());
}

void SessionRecoveryTest::a_recovery_file_that_cannot_be_written_is_said_once() {
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", original.toStdString());
    // A file stands where the state folder should be: nobody can write a recovery file there.
    prefix.put_mission("state", "");
    // Points the state folder at a plain file, so no copy or backup can be written under it.
    set_environment("XDG_STATE_HOME", prefix.file("state").string());
    QWidget window;
    EditingSession session(loaded_mission(fixture_game_path));
    MessageBoxAnswers answers(QMessageBox::Ok);

    session.offer_recovered_changes(&window);
    QVERIFY(!answers.answered());
    set_line(session, 1, "a=edited;");
    set_line(session, 2, "b=edited;");

    // Two changes gave one message.
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.text().contains(QStringLiteral("Not a directory")),
             qPrintable(answers.text()));
    QVERIFY2(answers.text().contains(QStringLiteral("said only once")), qPrintable(answers.text()));
    // The save keeps no backup there either, which it says apart, once.
    QVERIFY(session.save(&window));
    QCOMPARE(on_disk(prefix), crlf_lines(QList<QByteArray>{"a=edited;", "b=edited;"}));
    // The save's backup failure adds a second box under its own title.
    QCOMPARE(answers.texts().size(), 2);
    QCOMPARE(answers.boxes()[1].title, QStringLiteral("Backup not kept"));
    set_line(session, 1, "a=again;");
    QVERIFY(session.save(&window));
    // Another change and save add no box: each failure was said once.
    QCOMPARE(answers.texts().size(), 2);
}

QTEST_MAIN(SessionRecoveryTest)
#include "session_recovery_test.moc"
