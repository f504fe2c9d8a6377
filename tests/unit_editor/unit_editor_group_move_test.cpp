#include "unit_editor_driver.hpp"

#include "mission_samples.hpp"

#include "unit_editor/selected_units.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

#include <string>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// Easy units 1 to 3 at 600, 600; 3000, 3000 and 3600, 3300 on a map 5550 by 4830; Medium units
// 1 and 2, the first of them placed by no number.
Lines group_mission_lines() {
    Lines lines{"[Mission]", "{", "\tname=Fixture;", "\t[Schema 0]", "\t{"};
    const auto append = [&lines](const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    append(closed_unit_block(1, {"CORAK", "600", "10", "600", "1", "100", "0", "0"}));
    append(closed_unit_block(2, {"ARMCOM", "3000", "10", "3000", "2", "100", "0", "0"}));
    append(closed_unit_block(3, {"CORAK", "3600", "10", "3300", "2", "100", "0", "0"}));
    append({"\t}", "\t[Schema 1]", "\t{"});
    append(closed_unit_block(1, {"ARMPW", "west", "0", "32", "1", "50", "0", "1"}));
    append(closed_unit_block(2, {"ARMPW", "64", "0", "32", "1", "50", "0", "1"}));
    append({"\t}", "}"});
    return lines;
}

const QByteArray mission = QByteArray::fromStdString(crlf_lines(group_mission_lines()));

// The X and Y the table holds for Easy units 1 to 3, in turn.
QStringList easy_places(const UnitEditorDriver& editor) {
    QStringList places;
    for (const int header_line : {6, 18, 30}) {
        const auto value = [&](int offset) {
            const std::string line(editor.fixture->document().line(header_line + offset));
            return QString::fromStdString(line.substr(line.find('=') + 1));
        };
        places << value(4) + value(6);
    }
    return places;
}

void select_all(const UnitEditorDriver& editor) {
    editor.unit_list()->setFocus();
    QTest::keyClick(editor.unit_list(), Qt::Key_A, Qt::ControlModifier);
}

void press_on_map(const UnitEditorDriver& editor, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = {}) {
    editor.placement_map()->setFocus();
    QTest::keyClick(editor.placement_map(), key, modifiers);
}

} // namespace

class UnitEditorGroupMoveTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Each arrow key is one step that moves every unit selected by one map pixel (ten with
    // Shift), until the first of them reaches the map's edge.
    void arrow_keys_move_the_selected_units_together() {
        UnitEditorDriver editor(mission);
        select_all(editor);
        const QByteArray before = editor.fixture->table_bytes();
        QVERIFY(editor.placement_map()->accessibleDescription().endsWith(
            "The arrow keys move the 3 units selected, Space picks up the marker."));

        press_on_map(editor, Qt::Key_Right);
        QCOMPARE(easy_places(editor), (QStringList{"630;600;", "3030;3000;", "3630;3300;"}));
        const QByteArray moved = editor.fixture->table_bytes();
        press_on_map(editor, Qt::Key_Up);
        QCOMPARE(easy_places(editor), (QStringList{"630;570;", "3030;2970;", "3630;3270;"}));
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), moved);
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
        QCOMPARE(editor.window.selected_units().header_lines(), (std::vector<int>{6, 18, 30}));

        // Unit 3 stops at the right edge, 1950 to go, and the others keep their distance.
        for (int press = 0; press < 7; ++press)
            press_on_map(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(easy_places(editor), (QStringList{"2550;600;", "4950;3000;", "5550;3300;"}));
        // At the edge a key moves nothing and makes no step.
        press_on_map(editor, Qt::Key_Right);
        editor.undo();
        QCOMPARE(easy_places(editor), (QStringList{"2400;600;", "4800;3000;", "5400;3300;"}));
    }

    // The marker of a unit selected among others, put down, takes them all as far as it went.
    void the_marker_put_down_moves_the_group() {
        UnitEditorDriver editor(mission);
        select_all(editor);
        const QByteArray before = editor.fixture->table_bytes();

        editor.click_map(editor.marker()->pos() + QPoint(2, 2));
        QVERIFY(editor.window.marker_carried());
        editor.click_map({40, 30});
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(easy_places(editor), (QStringList{"1200;900;", "3600;3300;", "4200;3600;"}));
        QCOMPARE(editor.marker()->pos(), QPoint(40, 30));
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);

        // Put down at the far corner: the group goes as far as the map lets its last unit go.
        editor.click_map(editor.marker()->pos() + QPoint(2, 2));
        editor.click_map({editor.placement_map()->area()->width() - 1,
                          editor.placement_map()->area()->height() - 1});
        QCOMPARE(easy_places(editor), (QStringList{"2550;2130;", "4950;4530;", "5550;4830;"}));
        editor.undo();

        // Carried with the keys and put down with Space: as far as the keys took it.
        editor.click_map(editor.marker()->pos() + QPoint(2, 2));
        const QPoint picked_up = editor.marker()->pos();
        press_on_map(editor, Qt::Key_Down);
        QCOMPARE(editor.marker()->pos(), picked_up + QPoint(0, 1));
        press_on_map(editor, Qt::Key_Space);
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(easy_places(editor), (QStringList{"600;630;", "3000;3030;", "3600;3330;"}));
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), before);
    }

    // As under a marker carried alone, what was typed in the other fields stays typed; what was
    // typed in X and Y gives way to the places the move gives.
    void typed_edits_stay_in_the_other_fields() {
        UnitEditorDriver editor(mission);
        select_all(editor);
        editor.retype(editor.height(), "77");
        editor.retype(editor.x_position(), "100");
        press_on_map(editor, Qt::Key_Down);
        QCOMPARE(easy_places(editor), (QStringList{"600;630;", "3000;3030;", "3600;3330;"}));
        QCOMPARE(editor.height()->text(), "77");
        // The units' X differ: the field stands empty for them.
        QCOMPARE(editor.x_position()->text(), "");
        QVERIFY(!editor.fixture->table_bytes().contains("height=77;"));
    }

    // A unit placed by no number is refused, saying where, and nothing moves.
    void a_unit_without_a_number_for_its_place_stops_the_move() {
        UnitEditorDriver editor(mission);
        editor.difficulty()->setCurrentIndex(1);
        select_all(editor);
        const QByteArray before = editor.fixture->table_bytes();
        MessageBoxAnswers answers(QMessageBox::Ok);
        press_on_map(editor, Qt::Key_Left);
        QVERIFY2(answers.text().contains("line"), qPrintable(answers.text()));
        QCOMPARE(editor.fixture->table_bytes(), before);
    }
};

QTEST_MAIN(UnitEditorGroupMoveTest)
#include "unit_editor_group_move_test.moc"
