/*
 * Tests what the unit editor does when another program writes the mission file while it is open.
 * The disk notice bar appears and is dismissed by Ignore until the next write. Reload reads the
 * file again as one undoable step. Merge combines both sides' line changes in a dialog, with a
 * choice on conflicting lines. The save question over a changed file offers Merge. write_elsewhere
 * stands in for the other program, writing either in place or through a renamed file. with_lines
 * builds that program's version by swapping whole lines of the sample.
 */
#include "modal_steps.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/disk_notice_bar.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/merge_dialog.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);
// with_lines takes 1-based line numbers. This is the health line, 8 below Medium unit 1's header.
constexpr int medium_health = standard::medium_unit1 + 8;
// The kills line, 10 below Easy unit 0's header.
constexpr int easy_kills = standard::easy_unit0 + 10;

// Takes the list by value, so the shared sample lines stay untouched. Each key is 1-based: key 5
// replaces changed[4].
QByteArray with_lines(QList<QByteArray> changed, const std::map<int, QByteArray>& at) {
    for (const auto& [line, text] : at)
        changed[line - 1] = text;
    return crlf_lines(changed);
}

// Another program writes the mission: in place, or as a new file renamed over it, as many
// editors and Wine do.
void write_elsewhere(const MissionFixture& fixture, const QByteArray& bytes, bool by_rename) {
    const fs::path file = fixture.session.file();
    if (!by_rename) {
        // Truncates and rewrites the same file, which stays the same file on disk.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.toStdString();
        return;
    }
    // Writes a sibling file and renames it over the mission. The name now points at a new file,
    // and the editor must notice this just as it notices a rewrite in place.
    const fs::path written = file.parent_path() / "Cc01.ota.new";
    std::ofstream(written, std::ios::binary) << bytes.toStdString();
    fs::rename(written, file);
}

void edit_medium_health(MissionFixture& fixture) {
    fixture.session.change(
        [](MissionDocument& table) { table.set_line(medium_health, "\t\t\thealth=40;"); });
}

} // namespace

class UnitEditorDiskTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // A change on disk is said in the window, in place or by rename, again after each write;
    // Ignore puts the bar away until the next change.
    void a_change_on_disk_is_said_in_the_window_data() {
        QTest::addColumn<bool>("by_rename");
        QTest::newRow("written in place") << false;
        QTest::newRow("renamed over it") << true;
    }
    void a_change_on_disk_is_said_in_the_window() {
        QFETCH(bool, by_rename);
        UnitEditorDriver editor(mission);
        DiskNoticeBar& bar = editor.window.disk_notice();
        // The bar is added below the old content. The window must grow, and shrink back to this
        // height when the bar goes.
        const int height = editor.window.height();
        QVERIFY(!bar.isVisible());

        write_elsewhere(*editor.fixture, with_lines(lines, {{easy_kills, "\t\t\tkills=9;"}}),
                        by_rename);
        QTRY_VERIFY(bar.isVisible());
        QVERIFY2(bar.text().contains(QStringLiteral("Another program changed Cc01.ota")),
                 qPrintable(bar.text()));
        QVERIFY(editor.window.height() > height);
        QVERIFY(bar.geometry().top() >= height);

        QTest::mouseClick(&bar.ignore_button(), Qt::LeftButton);
        QVERIFY(!bar.isVisible());
        QCOMPARE(editor.window.height(), height);
        // The file is unchanged since Ignore, so a fresh check must not bring the bar back.
        editor.fixture->session.disk_watcher().check();
        QVERIFY(!bar.isVisible());

        // Different bytes (kills 10 instead of 9) count as a new change, and the bar must return.
        write_elsewhere(*editor.fixture, with_lines(lines, {{easy_kills, "\t\t\tkills=10;"}}),
                        by_rename);
        QTRY_VERIFY(bar.isVisible());
    }

    // Reload reads the file again as one step: Undo brings the edits back.
    void reload_is_one_undoable_step() {
        UnitEditorDriver editor(mission);
        edit_medium_health(*editor.fixture);
        const QByteArray edited = editor.fixture->table_bytes();
        const QByteArray theirs = with_lines(lines, {{easy_kills, "\t\t\tkills=9;"}});
        write_elsewhere(*editor.fixture, theirs, false);
        DiskNoticeBar& bar = editor.window.disk_notice();
        QTRY_VERIFY(bar.isVisible());

        QTest::mouseClick(&bar.reload_button(), Qt::LeftButton);
        // After Reload the table is exactly the other program's file. With the table equal to the
        // disk, nothing is left unsaved.
        QCOMPARE(editor.fixture->table_bytes(), theirs);
        QVERIFY(!editor.fixture->session.has_unsaved_changes());
        QVERIFY(!bar.isVisible());

        // Undoing the reload brings back the health edit as an unsaved change.
        editor.fixture->session.undo();
        QCOMPARE(editor.fixture->table_bytes(), edited);
        QVERIFY(editor.fixture->session.has_unsaved_changes());
        // The file now counts as read: a save writes over it without asking.
        MessageBoxAnswers answers(QMessageBox::Cancel);
        QVERIFY(editor.fixture->session.save(&editor.window));
        QVERIFY(!answers.answered());
        QCOMPARE(editor.fixture->bytes_on_disk(), edited);
    }

    // Merge keeps both sides' changes, lets the user choose where both changed a line, shows the
    // result first, and takes it as one step; nothing is written.
    void merge_keeps_both_changes_data() {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<bool>("take_theirs");
        QTest::addColumn<int>("conflicts");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray ours_health = "\t\t\thealth=40;";
        QList<QByteArray> inserted = lines;
        inserted.insert(3, "\tcomment=from the other program;");
        QList<QByteArray> both = inserted;
        // The insert pushes 1-based line medium_health down to medium_health + 1, whose 0-based
        // index is medium_health.
        both[medium_health] = ours_health; // one line further down
        QTest::newRow("other lines, one inserted above")
            << crlf_lines(inserted) << false << 0 << crlf_lines(both);
        // Cases 2 and 3: both sides change the same health line, 40 here and 60 there, which is
        // one conflict. Keeping mine gives the sample with 40. Taking theirs gives their file
        // exactly.
        const QByteArray theirs_health = with_lines(lines, {{medium_health, "\t\t\thealth=60;"}});
        QTest::newRow("the same line, mine taken")
            << theirs_health << false << 1 << with_lines(lines, {{medium_health, ours_health}});
        QTest::newRow("the same line, theirs taken") << theirs_health << true << 1 << theirs_health;
    }
    void merge_keeps_both_changes() {
        QFETCH(QByteArray, theirs);
        QFETCH(bool, take_theirs);
        QFETCH(int, conflicts);
        QFETCH(QByteArray, merged);
        UnitEditorDriver editor(mission);
        edit_medium_health(*editor.fixture);
        const QByteArray edited = editor.fixture->table_bytes();
        write_elsewhere(*editor.fixture, theirs, false);
        DiskNoticeBar& bar = editor.window.disk_notice();
        QTRY_VERIFY(bar.isVisible());

        // Both start at -1 so that a merge dialog that never opened cannot pass the checks.
        int shown_conflicts = -1;
        int shown_changes = -1;
        ModalSteps steps({[&](QWidget& modal) {
            auto* dialog = qobject_cast<MergeDialog*>(&modal);
            if (!dialog)
                return false;
            shown_conflicts = dialog->conflicts().rowCount();
            if (take_theirs) {
                // In this test, clicking column 2 of the first conflict row is what makes the
                // merged result equal their file.
                QTableWidget& table = dialog->conflicts();
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                                  table.visualItemRect(table.item(0, 2)).center());
            }
            shown_changes = dialog->result().count();
            QTest::mouseClick(&dialog->apply_button(), Qt::LeftButton);
            return true;
        }});
        QTest::mouseClick(&bar.merge_button(), Qt::LeftButton);

        QVERIFY(steps.done());
        QCOMPARE(shown_conflicts, conflicts);
        QVERIFY(shown_changes > 0);
        QCOMPARE(editor.fixture->table_bytes(), merged);
        // Applying the merge changes only the table; the file keeps the other program's bytes.
        QCOMPARE(editor.fixture->bytes_on_disk(), theirs);
        // Something is unsaved only when the merge differs from the file. When theirs is taken,
        // the two are equal.
        QCOMPARE(editor.fixture->session.has_unsaved_changes(), merged != theirs);
        QVERIFY(!bar.isVisible());
        // The merge was one step: a single undo returns to the edited table from before it.
        editor.fixture->session.undo();
        QCOMPARE(editor.fixture->table_bytes(), edited);
    }

    // The question at a save over a changed file offers Merge: the merge is taken, nothing is
    // written until the next save, which asks no more.
    void the_save_question_offers_merge() {
        UnitEditorDriver editor(mission);
        edit_medium_health(*editor.fixture);
        const QByteArray theirs = with_lines(lines, {{easy_kills, "\t\t\tkills=9;"}});
        write_elsewhere(*editor.fixture, theirs, false);
        QStringList buttons;
        // Collects the question's button captions with '&' mnemonics removed, chooses Merge, and
        // then applies the merge dialog.
        ModalSteps steps({[&buttons](QWidget& modal) {
                              auto* box = qobject_cast<QMessageBox*>(&modal);
                              if (!box)
                                  return false;
                              for (QAbstractButton* button : box->buttons())
                                  buttons << button->text().remove(QLatin1Char('&'));
                              button_captioned(modal, QStringLiteral("Merge"))->click();
                              return true;
                          },
                          [](QWidget& modal) {
                              auto* dialog = qobject_cast<MergeDialog*>(&modal);
                              if (!dialog)
                                  return false;
                              QTest::mouseClick(&dialog->apply_button(), Qt::LeftButton);
                              return true;
                          }});
        // The save returns false: the merge is taken in place of writing, and the file still holds
        // their version.
        QVERIFY(!editor.fixture->session.save(&editor.window));
        QVERIFY(steps.done());
        // Sorted, so the check does not depend on the order of the buttons in the box.
        buttons.sort();
        QCOMPARE(buttons,
                 (QStringList{QStringLiteral("Cancel"), QStringLiteral("Merge"),
                              QStringLiteral("Overwrite"), QStringLiteral("Show Changes")}));
        QCOMPARE(editor.fixture->bytes_on_disk(), theirs);

        MessageBoxAnswers answers(QMessageBox::Cancel);
        // The merge has made the file count as read, so this save asks nothing. It writes both
        // sides' changes: their kills 9 and the editor's health 40.
        QVERIFY(editor.fixture->session.save(&editor.window));
        QVERIFY(!answers.answered());
        QCOMPARE(editor.fixture->bytes_on_disk(),
                 with_lines(lines,
                            {{easy_kills, "\t\t\tkills=9;"}, {medium_health, "\t\t\thealth=40;"}}));
    }
};

QTEST_MAIN(UnitEditorDiskTest)
#include "unit_editor_disk_test.moc"
