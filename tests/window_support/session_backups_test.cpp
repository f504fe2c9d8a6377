/*
 * Tests the backups an EditingSession keeps on each save and the BackupDialog that restores them.
 * backup_folder locates the backup store in the state folder and list_backups lists those of one
 * mission file, newest first. A restore goes through the session as one undoable change and leaves
 * the file on disk alone. A backup that cannot be kept is reported in a box while the save still
 * writes.
 */
#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include "backups/backup_store.hpp"
#include "window_support/backup_dialog.hpp"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QByteArray original = crlf_lines(QList<QByteArray>{"a=1;", "b=2;"});

// An unreachable backup folder reads as no backups.
std::vector<Backup> backups_of(const MissionFixture& fixture) {
    fs::path folder;
    if (!backup_folder(folder).ok())
        return {};
    return list_backups(folder, fixture.session.file());
}

QByteArray bytes_of(const Backup& backup) {
    std::string bytes;
    // The result is ignored: a backup that cannot be read gives empty bytes and fails the
    // comparison.
    static_cast<void>(read_backup(backup, bytes));
    return QByteArray::fromStdString(bytes);
}

void edit_and_save(MissionFixture& fixture, QWidget& window, const std::string& line_one) {
    // Edits through change so the session tracks the edit, then saves with window as parent.
    fixture.session.change([&](MissionDocument& table) { table.set_line(1, line_one); });
    QVERIFY(fixture.session.save(&window));
}

} // namespace

class SessionBackupsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each save keeps the file it replaced, newest first, in the state folder; never in the
    // game's folder, and only the last five.
    void every_save_keeps_the_replaced_file() {
        MissionFixture fixture(original);
        QWidget window;
        edit_and_save(fixture, window, "a=first;");
        // After one save the single backup holds the file as it was before it.
        std::vector<Backup> backups = backups_of(fixture);
        QCOMPARE(backups.size(), 1U);
        QCOMPARE(bytes_of(backups[0]), original);
        QVERIFY(
            !backups[0].file.string().starts_with(fixture.session.file().parent_path().string()));

        // Saves 2 to 7 make seven in all; backups[0] then holds what save 7 replaced, a=6.
        for (int save = 2; save <= 7; ++save)
            edit_and_save(fixture, window, "a=" + std::to_string(save) + ";");
        backups = backups_of(fixture);
        QCOMPARE(backups.size(), static_cast<std::size_t>(backups_kept_by_default));
        QCOMPARE(bytes_of(backups[0]), crlf_lines(QList<QByteArray>{"a=6;", "b=2;"}));
        QCOMPARE(fixture.bytes_on_disk(), crlf_lines(QList<QByteArray>{"a=7;", "b=2;"}));
        // The game's folder holds only the mission itself, so no backup went there.
        QCOMPARE(std::distance(fs::directory_iterator(fixture.session.file().parent_path()),
                               fs::directory_iterator()),
                 1);
    }

    // The dialog lists the backups with what restoring one changes; Restore makes the table
    // take it as one step that Undo takes back, and writes nothing.
    void restoring_a_backup_is_an_undoable_change() {
        MissionFixture fixture(original);
        QWidget window;
        edit_and_save(fixture, window, "a=saved;");
        // on_disk holds a=saved;, the state that Undo must bring back.
        const QByteArray on_disk = fixture.bytes_on_disk();

        BackupDialog dialog(fixture.session, &window);
        QCOMPARE(dialog.backup_list().count(), 1);
        QCOMPARE(dialog.changes().count(), 1);
        // The one change listed names the saved line that restoring would replace.
        QVERIFY2(dialog.changes().item(0)->text().contains(QStringLiteral("a=saved;")),
                 qPrintable(dialog.changes().item(0)->text()));
        QTest::mouseClick(&dialog.restore_button(), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.table_bytes(), original);
        QCOMPARE(fixture.bytes_on_disk(), on_disk);
        QVERIFY(fixture.session.has_unsaved_changes());
        QVERIFY(
            fixture.session.undo_stack().undoText().startsWith(QStringLiteral("Restore Backup")));
        // Undo returns the table to the saved bytes, and the session counts as unchanged again.
        fixture.session.undo();
        QCOMPARE(fixture.table_bytes(), on_disk);
        QVERIFY(!fixture.session.has_unsaved_changes());
    }

    void without_backups_nothing_can_be_restored() {
        MissionFixture fixture(original);
        BackupDialog dialog(fixture.session);
        QCOMPARE(dialog.backup_list().count(), 0);
        // With no backup listed there is nothing to restore, so Restore stays disabled.
        QVERIFY(!dialog.restore_button().isEnabled());
    }

    // A backup that cannot be kept does not stop the save, and is said.
    void a_save_goes_on_without_a_backup() {
        MissionFixture fixture(original);
        fs::path folder;
        QVERIFY(backup_folder(folder).ok());
        // Creates the parent so the blocking file can be made where backup_folder points.
        fs::create_directories(folder.parent_path());
        { std::ofstream blocker(folder); } // a file where the folder would be
        QWidget window;
        fixture.session.change([](MissionDocument& table) { table.set_line(1, "a=2;"); });
        MessageBoxAnswers answers(QMessageBox::Ok);
        QVERIFY(fixture.session.save(&window));
        QCOMPARE(answers.boxes().size(), 1U);
        QCOMPARE(answers.boxes()[0].title, QStringLiteral("Backup not kept"));
        QCOMPARE(fixture.bytes_on_disk(), crlf_lines(QList<QByteArray>{"a=2;", "b=2;"}));
        // Removes the blocking file so it does not outlive the test.
        fs::remove(folder);
    }
};

QTEST_MAIN(SessionBackupsTest)
#include "session_backups_test.moc"
