#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QByteArray original = crlf_lines(QList<QByteArray>{"a=1;", "b=2;"});
const QByteArray edited = crlf_lines(QList<QByteArray>{"a=edited;", "b=2;"});
const QByteArray others = crlf_lines(QList<QByteArray>{"a=1;", "b=others;"});

enum class Meanwhile { nothing, touched, written_by_another_program, removed };

// The mission Cc01.ota, loaded and edited, over which a save runs from a window.
struct EditedMission {
    EditedMission() {
        fixture.session.change(
            [](MissionDocument& document) { document.set_line(1, "a=edited;"); });
    }

    void happen(Meanwhile meanwhile) const {
        const fs::path file = fixture.prefix.file("Cc01.ota");
        switch (meanwhile) {
        case Meanwhile::nothing:
            break;
        case Meanwhile::touched:
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
            break;
        case Meanwhile::written_by_another_program:
            fixture.prefix.put_mission("Cc01.ota", others.toStdString());
            break;
        case Meanwhile::removed:
            QVERIFY(fs::remove(file));
            break;
        }
    }

    [[nodiscard]] bool exists() const { return fs::exists(fixture.prefix.file("Cc01.ota")); }

    MissionFixture fixture{original};
    QWidget window;
};

} // namespace

class SessionSavingTest : public QObject {
    Q_OBJECT

  private slots:
    void a_change_on_disk_is_never_overwritten_unasked_data();
    void a_change_on_disk_is_never_overwritten_unasked();
    void escape_cancels_the_overwrite();
    void a_link_put_in_the_missions_place_is_named_and_replaced();
};

void SessionSavingTest::a_change_on_disk_is_never_overwritten_unasked_data() {
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("saved");

    const QString changed = QStringLiteral("has changed on disk since it was read");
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
    QTest::newRow("another program wrote it, the default")
        << Meanwhile::written_by_another_program << QMessageBox::NoButton << changed << false;
}

void SessionSavingTest::a_change_on_disk_is_never_overwritten_unasked() {
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, asked);
    QFETCH(bool, saved);
    EditedMission mission;
    EditingSession& session = mission.fixture.session;
    mission.happen(meanwhile);
    const QByteArray before = mission.fixture.bytes_on_disk();
    const bool existed = mission.exists();

    MessageBoxAnswers answers(answer);
    QCOMPARE(session.save(&mission.window), saved);

    if (asked.isEmpty()) {
        QVERIFY2(!answers.answered(), qPrintable(answers.text()));
    } else {
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY2(answers.text().contains(asked), qPrintable(answers.text()));
        QVERIFY2(answers.text().contains(QDir::toNativeSeparators(mission.fixture.file())),
                 qPrintable(answers.text()));
    }
    if (saved) {
        QCOMPARE(mission.fixture.bytes_on_disk(), edited);
        QVERIFY(!session.has_unsaved_changes());
        // What was written is now what the file is known to hold: no question next time.
        MessageBoxAnswers next(QMessageBox::Cancel);
        QVERIFY(session.save(&mission.window));
        QVERIFY(!next.answered());
    } else {
        QCOMPARE(mission.exists(), existed);
        QCOMPARE(mission.fixture.bytes_on_disk(), before);
        QVERIFY(session.has_unsaved_changes());
        QCOMPARE(session.document().line(1), std::string_view("a=edited;"));
    }
}

void SessionSavingTest::escape_cancels_the_overwrite() {
    EditedMission mission;
    mission.happen(Meanwhile::written_by_another_program);
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!mission.fixture.session.save(&mission.window));
    QCOMPARE(mission.fixture.bytes_on_disk(), others);
}

// The link may point at any file of the user's: Overwrite replaces the link, never that file.
void SessionSavingTest::a_link_put_in_the_missions_place_is_named_and_replaced() {
#ifdef _WIN32
    QSKIP("symbolic links need rights of their own on Windows");
#else
    EditedMission mission;
    const fs::path file = mission.fixture.prefix.file("Cc01.ota");
    const fs::path private_file = mission.fixture.prefix.root() / "private.txt";
    write_bytes(private_file, "private");
    fs::remove(file);
    fs::create_symlink(private_file, file);

    MessageBoxAnswers answers(QMessageBox::Save);
    QVERIFY(mission.fixture.session.save(&mission.window));
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.text().contains(QStringLiteral("a symbolic link to ") +
                                     QString::fromStdString(private_file.string())),
             qPrintable(answers.text()));
    QCOMPARE(read_bytes(private_file), std::string("private"));
    QVERIFY(!fs::is_symlink(file));
    QCOMPARE(mission.fixture.bytes_on_disk(), edited);
#endif
}

QTEST_MAIN(SessionSavingTest)
#include "session_saving_test.moc"
