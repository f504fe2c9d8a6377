#include "unit_editor_driver.hpp"

#include "mission_samples.hpp"
#include "qt_samples.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/selected_units.hpp"
#include "unit_editor/unit_block_commands.hpp"
#include "window_support/editor_font.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <string>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// Easy units 1 to 3 (CORAK of owner 1 at 600, 600; ARMCOM of owner 2 at 3000, 3000; CORAK of
// owner 2 at 3600, 3300), Medium unit 1, and Hard units 1 and 3: a gap no change is made past.
Lines block_mission_lines() {
    Lines lines{"[Mission]", "{", "\tname=Fixture;", "\t[Schema 0]", "\t{"};
    const auto append = [&lines](const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    append(closed_unit_block(1, {"CORAK", "600", "10", "600", "1", "100", "0", "0"}));
    append(closed_unit_block(2, {"ARMCOM", "3000", "10", "3000", "2", "100", "0", "0"}));
    append(closed_unit_block(3, {"CORAK", "3600", "10", "3300", "2", "100", "0", "0"}));
    append({"\t}", "\t[Schema 1]", "\t{"});
    append(closed_unit_block(1, {"ARMPW", "64", "0", "32", "1", "50", "0", "1"}));
    append({"\t}", "\t[Schema 2]", "\t{"});
    append(closed_unit_block(1, {"CORGATOR", "8", "8", "8", "1", "8", "8", "8"}));
    append(closed_unit_block(3, {"CORGATOR", "8", "8", "8", "1", "8", "8", "8"}));
    append({"\t}", "}"});
    return lines;
}

const QByteArray mission = QByteArray::fromStdString(crlf_lines(block_mission_lines()));
// Header lines of the Easy units.
constexpr int easy1 = 6, easy2 = 18, easy3 = 30;

std::vector<int> selected(const UnitEditorDriver& editor) {
    return editor.window.selected_units().header_lines();
}

QPoint map_spot_of(const UnitEditorDriver& editor, int header_line) {
    for (const OtherUnitMark& mark : editor.placement_map()->other_units()->marks())
        if (mark.header_line == header_line)
            return editor.placement_map()->area()->mapToParent(mark.centre);
    return {};
}

} // namespace

class UnitEditorBlocksTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void the_list_and_the_map_share_one_selection() {
        UnitEditorDriver editor(mission);
        editor.show();
        QCOMPARE(selected(editor), std::vector<int>{easy1});

        // Ctrl+click adds a row and shows it; Shift+click selects the range.
        QTest::mouseClick(
            editor.unit_list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
            editor.unit_list()->visualRect(editor.unit_list()->model()->index(2, 1)).center());
        QCOMPARE(selected(editor), (std::vector<int>{easy1, easy3}));
        QCOMPARE(editor.window.shown_header_line(), easy3);
        editor.click_list_row(0);
        QCOMPARE(selected(editor), std::vector<int>{easy1});
        QTest::mouseClick(
            editor.unit_list()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
            editor.unit_list()->visualRect(editor.unit_list()->model()->index(1, 1)).center());
        QCOMPARE(selected(editor), (std::vector<int>{easy1, easy2}));
        QCOMPARE(editor.unit_list()->accessibleDescription(), "2 units selected");

        // On the map: Ctrl+click takes a unit out or puts it in, and the selected stand out.
        editor.click_list_row(0);
        QTest::mouseClick(editor.placement_map(), Qt::LeftButton, Qt::ControlModifier,
                          map_spot_of(editor, easy3));
        QCOMPARE(selected(editor), (std::vector<int>{easy1, easy3}));
        for (const OtherUnitMark& mark : editor.placement_map()->other_units()->marks())
            QCOMPARE(mark.selected, mark.header_line == easy3);
        QCOMPARE(editor.selected_unit().isEmpty(), false);
        QCOMPARE(editor.unit_list()->selectionModel()->selectedRows().size(), 2);

        // A box drawn with Shift selects the units inside it, and carries no marker.
        const QPoint corner = map_spot_of(editor, easy2) - QPoint(3, 3);
        const QPoint opposite = map_spot_of(editor, easy3) + QPoint(3, 3);
        QTest::mousePress(editor.placement_map(), Qt::LeftButton, Qt::ShiftModifier, corner);
        QTest::mouseMove(editor.placement_map(), opposite);
        QTest::mouseRelease(editor.placement_map(), Qt::LeftButton, Qt::ShiftModifier, opposite);
        QCOMPARE(selected(editor), (std::vector<int>{easy2, easy3}));
        QVERIFY(!editor.window.marker_carried());

        // A plain click keeps its meaning: it picks up the marker.
        editor.click_map({170, 150});
        QVERIFY(editor.window.marker_carried());
        QTest::keyClick(&editor.window, Qt::Key_Escape);

        // Ctrl+A in the list: every unit of the difficulty; then all like the unit shown.
        editor.press_in_list(Qt::CTRL | Qt::Key_A);
        QCOMPARE(selected(editor), (std::vector<int>{easy1, easy2, easy3}));
        QCOMPARE(editor.unit_list()->accessibleDescription(), "3 units selected");
        editor.command("Select All Like This: Same Type")->trigger();
        QCOMPARE(selected(editor), (std::vector<int>{easy1, easy3}));
        editor.command("Select All Like This: Same Owner")->trigger();
        QCOMPARE(selected(editor), std::vector<int>{easy1});
    }

    // Each command is one step: Undo brings the bytes back exactly, Redo makes it again.
    void each_command_is_one_step_undone_and_redone_exactly() {
        UnitEditorDriver editor(mission);
        editor.show();
        const QByteArray before = editor.fixture->table_bytes();

        // Duplicate: copies numbered on, one map pixel right and down, selected.
        editor.press_in_list(Qt::CTRL | Qt::Key_A);
        editor.press_in_list(Qt::CTRL | Qt::Key_D);
        const QByteArray duplicated = editor.fixture->table_bytes();
        QVERIFY(duplicated.contains("\t\t[unit6]\r\n"));
        QVERIFY(duplicated.contains("x=3630;"));
        QCOMPARE(selected(editor).size(), std::size_t{3});
        QCOMPARE(editor.list_column(UnitListModel::number),
                 (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(editor.fixture->session.undo_stack().undoText(), "Duplicate 3 Units (Easy)");
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), duplicated);
        editor.undo();

        // Delete: the blocks go, the units after them are numbered on.
        editor.click_list_row(1);
        editor.press_in_list(Qt::Key_Delete);
        const QByteArray deleted = editor.fixture->table_bytes();
        QVERIFY(!deleted.contains("ARMCOM"));
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"1", "2"}));
        QCOMPARE(editor.unit_type()->text(), "CORAK");
        QCOMPARE(editor.fixture->session.undo_stack().undoText(), "Delete 1 Unit (Easy)");
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), deleted);
        editor.undo();

        // Copy and paste through the clipboard, into another difficulty.
        editor.click_list_row(1);
        editor.press_in_list(Qt::CTRL | Qt::Key_C);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("\t\t[unit2]\n\t\t\t{\n"));
        QCOMPARE(editor.fixture->table_bytes(), before);
        editor.difficulty()->setCurrentIndex(1);
        editor.press_in_list(Qt::CTRL | Qt::Key_V);
        const QByteArray pasted = editor.fixture->table_bytes();
        QCOMPARE(editor.list_column(UnitListModel::type), (QStringList{"ARMPW", "ARMCOM"}));
        QCOMPARE(selected(editor).size(), std::size_t{1});
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), pasted);
        editor.undo();

        // Copy to another difficulty, chosen from the others of the mission.
        editor.difficulty()->setCurrentIndex(0);
        editor.press_in_list(Qt::CTRL | Qt::Key_A);
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->comboBoxItems();
            dialog->setTextValue("Medium");
            dialog->accept();
        });
        editor.command("Copy Units to Difficulty…")->trigger();
        QCOMPARE(offered, (QStringList{"Medium", "Hard"}));
        const QByteArray copied = editor.fixture->table_bytes();
        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"1", "2", "3", "4"}));
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), copied);
    }

    // An irregular section is refused, saying what and where; nothing changes, no step is made.
    void an_irregular_section_is_refused_and_left_as_it_was() {
        UnitEditorDriver editor(mission);
        editor.show();
        editor.difficulty()->setCurrentIndex(2);
        const QByteArray before = editor.fixture->table_bytes();
        const bool could_undo = editor.fixture->session.can_undo();
        MessageBoxAnswers answers(QMessageBox::Ok);
        editor.press_in_list(Qt::CTRL | Qt::Key_D);
        QVERIFY2(answers.text().contains("line"), qPrintable(answers.text()));
        QCOMPARE(editor.fixture->table_bytes(), before);
        QCOMPARE(editor.fixture->session.can_undo(), could_undo);
    }

    // In a field, the keys are the field's own: Delete deletes a character, no unit.
    void the_keys_of_a_field_stay_its_own() {
        UnitEditorDriver editor(mission);
        editor.show();
        const QByteArray before = editor.fixture->table_bytes();
        editor.unit_type()->setFocus();
        editor.unit_type()->setCursorPosition(0);
        QTest::keyClick(editor.unit_type(), Qt::Key_Delete);
        QCOMPARE(editor.unit_type()->text(), "ORAK");
        QTest::keyClick(editor.unit_type(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor.unit_type(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor.fixture->table_bytes(), before);
        QCOMPARE(selected(editor), std::vector<int>{easy1});
        // And with typed edits in the fields, no units change until they are saved.
        editor.press_in_list(Qt::Key_Delete);
        QCOMPARE(editor.fixture->table_bytes(), before);
        QVERIFY(editor.note()->text().contains("not saved"));
    }
};

QTEST_MAIN(UnitEditorBlocksTest)
#include "unit_editor_blocks_test.moc"
