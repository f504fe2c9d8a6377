#include "unit_editor_driver.hpp"

#include "mission_samples.hpp"

#include "unit_editor/selected_units.hpp"
#include "window_support/editor_font.hpp"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <array>
#include <string>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// A Core campaign mission: an Easy section of enemy units, and a Hard section where the player
// (owner 1) meets enemy units of owner 2 among them, of several types and healths.
// enemy_health is the health of every enemy unit of Hard, or each its own when empty.
QByteArray core_mission(const std::string& enemy_health = {}) {
    Lines lines{"[Mission]", "{", "\tname=Core 03;", "\t[Schema 0]", "\t{"};
    const auto append = [&lines](const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    append(closed_unit_block(1, {"ARMPW", "900", "0", "900", "2", "100", "0", "0"}));
    append({"\t}", "\t[Schema 2]", "\t{"});
    struct HardUnit {
        const char* type;
        const char* owner;
        const char* health;
    };
    const std::array<HardUnit, 5> hard{{{"CORCOM", "1", "100"},
                                        {"ARMPW", "2", "100"},
                                        {"CORAK", "1", "80"},
                                        {"ARMHAM", "2", "75"},
                                        {"ARMLLT", "2", "100"}}};
    int number = 0;
    for (const HardUnit& unit : hard) {
        ++number;
        const bool enemy = std::string(unit.owner) == "2";
        const std::string health = enemy && !enemy_health.empty() ? enemy_health : unit.health;
        const std::string place = std::to_string(100 + 500 * number);
        append(closed_unit_block(number,
                                 {unit.type, place, "10", place, unit.owner, health, "0", "0"}));
    }
    append({"\t}", "}"});
    return QByteArray::fromStdString(crlf_lines(lines));
}

// An Arm mission of two Easy units, which units are copied into.
QByteArray arm_mission(const Lines& more_easy_units = {}) {
    Lines lines{"[Mission]", "{", "\tname=Arm 05;", "\t[Schema 0]", "\t{"};
    for (const Lines& block :
         {closed_unit_block(1, {"ARMCOM", "300", "0", "300", "1", "100", "0", "0"}),
          closed_unit_block(2, {"ARMFLASH", "700", "0", "500", "1", "90", "0", "0"}),
          more_easy_units})
        lines.insert(lines.end(), block.begin(), block.end());
    lines.insert(lines.end(), {"\t}", "}"});
    return QByteArray::fromStdString(crlf_lines(lines));
}

} // namespace

class UnitEditorUnitJobsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Every enemy unit of Hard to health 50: one selection from an enemy unit, one value typed
    // and saved. Only those units' health lines change; one step, undone and redone exactly.
    void every_enemy_unit_of_a_difficulty_takes_one_health() {
        UnitEditorDriver editor(core_mission());
        editor.show();
        editor.choose_difficulty("Hard");
        editor.click_list_row(1);
        QCOMPARE(editor.owner()->text(), "2");
        editor.command("Select All Like This: Same Owner")->trigger();
        QCOMPARE(editor.window.selected_units().header_lines().size(), std::size_t{3});
        editor.retype(editor.health_value(), "50");
        editor.press(editor.save_changes_button());

        QCOMPARE(editor.fixture->table_bytes(), core_mission("50"));
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), core_mission());
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), core_mission("50"));
    }

    // Units copied in one mission's editor and pasted in another's arrive after its last unit,
    // numbered on from it, as one step of that mission alone.
    void units_are_copied_to_another_mission() {
        UnitEditorDriver from(core_mission());
        from.show();
        from.choose_difficulty("Hard");
        // Hard units 3 and 4, a CORAK of the player's and an ARMHAM of the enemy's.
        from.window.selected_units().select({45, 57});
        from.press_in_list(Qt::CTRL | Qt::Key_C);

        UnitEditorDriver into(arm_mission());
        into.show();
        into.press_in_list(Qt::CTRL | Qt::Key_V);
        Lines arrived = closed_unit_block(3, {"CORAK", "1600", "10", "1600", "1", "80", "0", "0"});
        const Lines second =
            closed_unit_block(4, {"ARMHAM", "2100", "10", "2100", "2", "75", "0", "0"});
        arrived.insert(arrived.end(), second.begin(), second.end());
        const QByteArray pasted = arm_mission(arrived);
        QCOMPARE(into.fixture->table_bytes(), pasted);
        QCOMPARE(into.list_column(UnitListModel::number), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(into.window.selected_units().header_lines().size(), std::size_t{2});
        QCOMPARE(from.fixture->table_bytes(), core_mission());
        QVERIFY(!from.fixture->session.can_undo());

        into.undo();
        QCOMPARE(into.fixture->table_bytes(), arm_mission());
        into.redo();
        QCOMPARE(into.fixture->table_bytes(), pasted);
    }
};

QTEST_MAIN(UnitEditorUnitJobsTest)
#include "unit_editor_unit_jobs_test.moc"
