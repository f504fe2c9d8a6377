/*
 * Tests that save_mission never overwrites a mission that changed on disk since it was read unless
 * the user says so. EditedMission loads Cc01.ota from a WinePrefix and edits its first line;
 * happen then alters the file before the save. A file whose bytes are unchanged is saved without a
 * question even when its time stamp moved, while a rewritten or removed file brings one question
 * naming its path, answered through MessageBoxAnswers. After a successful save the written bytes
 * become the known state, so a following save asks nothing.
 */
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_support/mission_saving.hpp"
#include "wine_prefix.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

using namespace kestrel;
using kestrel::testing::crlf_lines;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::WinePrefix;

namespace {

// original is what the mission first holds, edited what the document holds after the constructor's
// edit, and others what another program writes meanwhile.
const QByteArray original = crlf_lines({"a=1;", "b=2;"});
const QByteArray edited = crlf_lines({"a=edited;", "b=2;"});
const QByteArray others = crlf_lines({"a=1;", "b=others;"});

enum class Meanwhile { nothing, touched, written_by_another_program, removed };

// The mission Cc01.ota, loaded and edited, over which a save runs from a window.
struct EditedMission {
    // prefix is declared first, so it exists before the body puts the file and loads it.
    EditedMission() {
        prefix.put(QStringLiteral("Cc01.ota"), original);
        if (!document.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok())
            qFatal("the mission did not load");
        // Leaves the document with one unsaved change, the one every save here would write.
        document.set_line(1, "a=edited;");
    }

    void happen(Meanwhile meanwhile) const {
        const QString file = prefix.file(QStringLiteral("Cc01.ota"));
        switch (meanwhile) {
        case Meanwhile::nothing:
            break;
        // Only the modification time moves, an hour ahead; the bytes stay as read.
        case Meanwhile::touched: {
            QFile touched(file);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                        QFileDevice::FileModificationTime));
            break;
        }
        case Meanwhile::written_by_another_program:
            prefix.put(QStringLiteral("Cc01.ota"), others);
            break;
        case Meanwhile::removed:
            QVERIFY(QFile::remove(file));
            break;
        }
    }

    [[nodiscard]] QByteArray on_disk() const { return prefix.contents(QStringLiteral("Cc01.ota")); }
    [[nodiscard]] bool exists() const { return QFile::exists(prefix.file("Cc01.ota")); }

    WinePrefix prefix;
    MissionDocument document;
    QWidget window;
};

} // namespace

class MissionSavingTest : public QObject {
    Q_OBJECT

  private slots:
    void a_change_on_disk_is_never_overwritten_unasked_data();
    void a_change_on_disk_is_never_overwritten_unasked();
    void escape_cancels_the_overwrite();
};

void MissionSavingTest::a_change_on_disk_is_never_overwritten_unasked_data() {
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("saved");

    const QString changed = QStringLiteral("has changed on disk since it was read");
    // Without a question answer and asked stay empty; the touched row shows a moved time stamp
    // alone is no change.
    QTest::newRow("nothing") << Meanwhile::nothing << QMessageBox::NoButton << QString() << true;
    QTest::newRow("only touched") << Meanwhile::touched << QMessageBox::NoButton << QString()
                                  << true;
    QTest::newRow("another program wrote it, Cancel")
        << Meanwhile::written_by_another_program << QMessageBox::Cancel << changed << false;
    QTest::newRow("another program wrote it, Overwrite")
        << Meanwhile::written_by_another_program << QMessageBox::Save << changed << true;
    QTest::newRow("removed, Cancel")
        << Meanwhile::removed << QMessageBox::Cancel << QStringLiteral("no longer there") << false;
    QTest::newRow("removed, Overwrite")
        << Meanwhile::removed << QMessageBox::Save << QStringLiteral("no longer there") << true;
    // NoButton takes the box's default, which must leave the file as the other program wrote it.
    QTest::newRow("another program wrote it, the default")
        << Meanwhile::written_by_another_program << QMessageBox::NoButton << changed << false;
}

void MissionSavingTest::a_change_on_disk_is_never_overwritten_unasked() {
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, asked);
    QFETCH(bool, saved);
    EditedMission mission;
    mission.happen(meanwhile);
    // Taken after happen, so a refused save is checked against the file as altered.
    const QByteArray before = mission.on_disk();
    const bool existed = mission.exists();

    MessageBoxAnswers answers(answer);
    QCOMPARE(save_mission(&mission.window, mission.document), saved);

    if (asked.isEmpty()) {
        QVERIFY2(!answers.answered(), qPrintable(answers.text()));
    } else {
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY2(answers.text().contains(asked), qPrintable(answers.text()));
        QVERIFY2(answers.text().contains(
                     QDir::toNativeSeparators(mission.prefix.file(QStringLiteral("Cc01.ota")))),
                 qPrintable(answers.text()));
    }
    if (saved) {
        QCOMPARE(mission.on_disk(), edited);
        QVERIFY(!mission.document.has_unsaved_changes());
        // What was written is now what the file is known to hold: no question next time.
        MessageBoxAnswers next(QMessageBox::Cancel);
        // With Cancel as the answer, any question would have made this save fail.
        QVERIFY(save_mission(&mission.window, mission.document));
        QVERIFY(!next.answered());
    } else {
        // A refused save leaves a removed file removed and a rewritten one as it was, while the
        // document keeps its edit.
        QCOMPARE(mission.exists(), existed);
        QCOMPARE(mission.on_disk(), before);
        QVERIFY(mission.document.has_unsaved_changes());
        QCOMPARE(mission.document.line(1), std::string_view("a=edited;"));
    }
}

void MissionSavingTest::escape_cancels_the_overwrite() {
    EditedMission mission;
    mission.happen(Meanwhile::written_by_another_program);
    // The press is queued to run inside the modal box's loop; Escape there refuses, and the other
    // program's bytes stay.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!save_mission(&mission.window, mission.document));
    QCOMPARE(mission.on_disk(), others);
}

QTEST_MAIN(MissionSavingTest)
#include "mission_saving_test.moc"
