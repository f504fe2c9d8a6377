#include "window_logic/selection_fields.hpp"

#include "unit_samples.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using tests::Lines;

// A unit's block with its health, angle, kills and height as given.
Lines unit_with(int number, std::string_view health, std::string_view angle, std::string_view kills,
                std::string_view height = "0") {
    Lines block = tests::unit_block_lines(std::to_string(number), 1000 + number, 2000, "2");
    block[5] = "\t\tHeight=" + std::string(height) + ";";
    block[8] = "\t\tHealth=" + std::string(health) + ";";
    block[9] = "\t\tAngle=" + std::string(angle) + ";";
    block[10] = "\t\tKills=" + std::string(kills) + ";";
    return block;
}

// Units 0 to 3 of Easy at lines 7, 20, 33 and 46.
Lines sample_lines() {
    Lines body;
    for (const Lines& block :
         {unit_with(0, "100", "300", "3", "10"), unit_with(1, "95", "270", "0"),
          unit_with(2, "50", "0", "1", "0.5"), unit_with(3, "abc", "45", "7")})
        body.insert(body.end(), block.begin(), block.end());
    return tests::mission_lines({tests::section_lines(0, body)});
}

constexpr int unit0 = 7;
constexpr int unit1 = 20;
constexpr int unit2 = 33;
constexpr int unit3 = 46;

TEST(SelectionFields, ShowTheSharedValuesAndMarkThoseThatDiffer) {
    const MissionDocument document = tests::document_of(sample_lines());
    const SelectionFields fields = selection_fields(document, {unit0, unit1});
    EXPECT_EQ(fields.values[UnitField::unit_type], "WALKER");
    EXPECT_FALSE(fields.differs(UnitField::unit_type));
    EXPECT_EQ(fields.values[UnitField::y_position], "2000");
    EXPECT_EQ(fields.values[UnitField::owner], "2");
    for (const UnitField field : {UnitField::x_position, UnitField::health, UnitField::angle}) {
        EXPECT_TRUE(fields.differs(field)) << name_of(field);
        EXPECT_EQ(fields.values[field], "");
    }

    const SelectionFields one = selection_fields(document, {unit3});
    EXPECT_EQ(one.values[UnitField::health], "abc");
    EXPECT_EQ(one.differing, (std::array<bool, unit_field_table.size()>{}));

    Lines cut = sample_lines();
    cut.resize(unit3 + 5); // unit 3 ends after its +5 line
    const SelectionFields short_unit =
        selection_fields(tests::document_of(cut), {unit0, unit3, unit1});
    EXPECT_FALSE(short_unit.differs(UnitField::unit_type));
    EXPECT_TRUE(short_unit.differs(UnitField::y_position)) << "unit 3 has no Y line";
}

// A value typed into one field goes to that field of every unit; nothing else changes, byte for
// byte.
TEST(SelectionFields, SaveATypedValueIntoEveryUnit) {
    MissionDocument document = tests::document_of(sample_lines(), "\n");
    const std::vector<int> units{unit0, unit2, unit3};
    const SelectionFields filled = selection_fields(document, units);
    UnitFields shown = filled.values;
    shown[UnitField::health] = "50";
    const TableEdits edits = selection_save_edits(document, units, shown, filled);
    EXPECT_EQ(edits, (TableEdits{{unit0 + 8, "\t\tHealth=100;", "\t\tHealth=50;"},
                                 {unit3 + 8, "\t\tHealth=abc;", "\t\tHealth=50;"}}))
        << "unit 2's health was 50 already";

    Lines expected = sample_lines();
    expected[unit0 + 8 - 1] = "\t\tHealth=50;";
    expected[unit3 + 8 - 1] = "\t\tHealth=50;";
    document.make_again(edits);
    EXPECT_EQ(document.bytes(), tests::joined(expected, "\n"));

    EXPECT_TRUE(selection_save_edits(document, units, filled.values, filled).empty())
        << "nothing typed: fields that differ stay empty and change nothing";
}

TEST(SelectionFields, WriteNoLineThatIsNotASetting) {
    Lines lines = sample_lines();
    lines[unit1 + 2 - 1] = "\t\t// no type";
    const MissionDocument document = tests::document_of(lines);
    const SelectionFields filled = selection_fields(document, {unit0, unit1});
    UnitFields shown = filled.values;
    shown[UnitField::unit_type] = "HOPPER";
    EXPECT_EQ(selection_save_edits(document, {unit0, unit1}, shown, filled),
              (TableEdits{{unit0 + 2, "\t\tType=WALKER;", "\t\tType=HOPPER;"}}));
}

struct RelativeCase {
    const char* name;
    RelativeChange change;
    std::vector<int> units;
    std::vector<std::string> values_after; // of the field, unit by unit
};

const std::vector<RelativeCase> relative_cases{
    {"health_plus_10_up_to_100",
     {UnitField::health, RelativeChange::Kind::add, 10},
     {unit0, unit1, unit2},
     {"100", "100", "60"}},
    {"health_halved_rounded",
     {UnitField::health, RelativeChange::Kind::scale, 50},
     {unit1, unit2},
     {"48", "25"}},
    {"health_down_to_0",
     {UnitField::health, RelativeChange::Kind::add, -70},
     {unit1, unit2},
     {"25", "0"}},
    {"angle_plus_90_wrapped",
     {UnitField::angle, RelativeChange::Kind::add, 90},
     {unit0, unit1, unit2},
     {"30", "360", "90"}},
    {"angle_minus_100_wrapped",
     {UnitField::angle, RelativeChange::Kind::add, -100},
     {unit2, unit3},
     {"260", "305"}},
    {"kills_never_negative",
     {UnitField::kills, RelativeChange::Kind::add, -2},
     {unit0, unit1},
     {"1", "0"}},
    {"height_fraction_kept",
     {UnitField::height, RelativeChange::Kind::scale, 150},
     {unit0, unit2},
     {"15", "0.75"}},
    {"x_scaled_onto_the_map",
     {UnitField::x_position, RelativeChange::Kind::scale, 600},
     {unit0, unit1},
     {"5550", "5550"}},
    {"x_added_moves_them_together",
     {UnitField::x_position, RelativeChange::Kind::add, 5000},
     {unit0, unit3},
     {"5547", "5550"}},
    {"y_added_moves_them_together",
     {UnitField::y_position, RelativeChange::Kind::add, -2500},
     {unit0, unit3},
     {"0", "0"}},
};

class RelativeFieldChange : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeFieldChange, KeepsEachFieldInItsRange) {
    const RelativeCase& relative = GetParam();
    MissionDocument document = tests::document_of(sample_lines());
    const FieldEdits edits = relative_change_edits(document, relative.units, relative.change);
    ASSERT_TRUE(edits.refusal.empty()) << edits.refusal;
    document.make_again(edits.edits);
    for (std::size_t unit = 0; unit < relative.units.size(); ++unit)
        EXPECT_EQ(selection_fields(document, {relative.units[unit]}).values[relative.change.field],
                  relative.values_after[unit])
            << "unit at line " << relative.units[unit];
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativeFieldChange, ::testing::ValuesIn(relative_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RelativeFieldChange, IsRefusedWhereNoNumberCanBeChanged) {
    const MissionDocument document = tests::document_of(sample_lines());
    const auto refusal = [&](RelativeChange change, std::vector<int> units) {
        const FieldEdits edits = relative_change_edits(document, units, change);
        EXPECT_TRUE(edits.edits.empty());
        return edits.refusal;
    };
    EXPECT_EQ(refusal({UnitField::health, RelativeChange::Kind::add, 10}, {unit0, unit3}),
              "The Health of unit 3 (line 46) is not a number (line 54: \"Health=abc;\").");
    EXPECT_EQ(refusal({UnitField::owner, RelativeChange::Kind::add, 1}, {unit0}),
              "Owner is not changed by an amount.");
    EXPECT_EQ(refusal({UnitField::unit_type, RelativeChange::Kind::scale, 100}, {unit0}),
              "Unit type is not changed by an amount.");
    EXPECT_EQ(refusal({UnitField::angle, RelativeChange::Kind::add,
                       std::numeric_limits<double>::quiet_NaN()},
                      {unit0}),
              "The amount is not a number.");
}

} // namespace
} // namespace kestrel
