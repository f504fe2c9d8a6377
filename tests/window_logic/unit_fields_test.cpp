#include "window_logic/unit_fields.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using tests::Lines;
using tests::unit_mission_lines;
namespace standard = tests::standard;

MissionDocument unit_mission() {
    return *MissionDocument::from_lines(unit_mission_lines());
}

std::vector<std::string> table_lines(const MissionDocument& document) {
    std::vector<std::string> lines;
    for (int index = 1; index <= document.line_count(); ++index)
        lines.emplace_back(document.line(index));
    return lines;
}

// Fields holding the texts in the order of UnitField: type, x, height, y, owner, health, angle,
// kills.
UnitFields fields_holding(const std::array<const char*, unit_field_table.size()>& texts) {
    UnitFields fields;
    for (const UnitFieldInfo& info : unit_field_table)
        fields[info.field] = texts[static_cast<std::size_t>(info.field)];
    return fields;
}

const UnitFields edited = fields_holding({"CORAK ", "600", "41", "300", "1", "75", "180", "4"});

TEST(UnitFields, FillReadsEachValueAtItsOffset) {
    UnitFields fields;
    fill_unit_fields(unit_mission(), standard::easy_unit1, fields);
    EXPECT_EQ(fields, fields_holding({"CORAK", "1000", "40", "500", "2", "88", "90", "3"}));
}

struct KeptFieldsCase {
    const char* name;
    int base_line;
    std::string unit_type;
};

class FillWithMissingLines : public ::testing::TestWithParam<KeptFieldsCase> {};

TEST_P(FillWithMissingLines, KeepsFieldsWhoseLinesDoNotExist) {
    UnitFields fields = edited;
    fields[UnitField::unit_type] = "kept";
    UnitFields expected = fields;
    expected[UnitField::unit_type] = GetParam().unit_type;
    fill_unit_fields(unit_mission(), GetParam().base_line, fields);
    EXPECT_EQ(fields, expected);
}

INSTANTIATE_TEST_SUITE_P(BaseLines, FillWithMissingLines,
                         ::testing::Values(KeptFieldsCase{"NoUnitShown", 0, "kept"},
                                           KeptFieldsCase{"Negative", -4, "kept"},
                                           KeptFieldsCase{"PastTheEnd", standard::line_count + 1,
                                                          "kept"},
                                           KeptFieldsCase{"HeaderNearTheEndOnlyOffset2Exists",
                                                          standard::hard_unit3, "CORGATOR"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitFields, SaveWritesEachFieldAtItsOffset) {
    MissionDocument document = unit_mission();
    std::vector<std::string> expected = table_lines(document);
    const auto at = [&](int offset) -> std::string& {
        return expected[static_cast<std::size_t>(standard::easy_unit1 + offset - 1)];
    };
    at(2) = "\t\t\ttype=CORAK ;";
    at(4) = "\t\t\tx=600;";
    at(5) = "\t\t\theight=41;";
    at(6) = "\t\t\ty=300;";
    at(7) = "\t\t\towner=1;";
    at(8) = "\t\t\thealth=75;";
    at(9) = "\t\t\tangle=180;";
    at(10) = "\t\t\tkills=4;";

    save_unit_fields(
        document, [] { return standard::easy_unit1; }, edited);

    EXPECT_EQ(table_lines(document), expected);
}

TEST(UnitFields, SaveLeavesLinesPastTheEndAlone) {
    MissionDocument document = unit_mission();
    std::vector<std::string> expected = table_lines(document);
    expected[standard::hard_unit3 + 2 - 1] = "\t\t\ttype=CORAK ;";

    save_unit_fields(
        document, [] { return standard::hard_unit3; }, edited);

    EXPECT_EQ(table_lines(document), expected);
}

struct NoRoomCase {
    const char* name;
    Lines mission;
    int base_line;
};

class SaveWithoutRoom : public ::testing::TestWithParam<NoRoomCase> {};

TEST_P(SaveWithoutRoom, ChangesNothing) {
    MissionDocument document = *MissionDocument::from_lines(GetParam().mission);
    const std::vector<std::string> before = table_lines(document);

    save_unit_fields(
        document, [] { return GetParam().base_line; }, edited);

    EXPECT_EQ(table_lines(document), before);
    EXPECT_FALSE(document.has_unsaved_changes());
}

INSTANTIATE_TEST_SUITE_P(
    BaseLines, SaveWithoutRoom,
    ::testing::Values(NoRoomCase{"NoUnitShown", unit_mission_lines(), 0},
                      NoRoomCase{"HeaderIsTheLastLine", {"[Schema 0]", "\t[unit1]"}, 2},
                      NoRoomCase{"FarPastTheEnd", unit_mission_lines(),
                                 std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// A unit block shorter than usual: the next unit's header and the closing brace stand where
// settings were expected. Save Changes must leave them, and the next unit, as they are.
TEST(UnitFields, SaveLeavesLinesWithoutEqualsAsTheyAre) {
    const Lines short_block{"[Schema 0]", "\t[unit1]", "\t{",         "\ttype=CORAK;",
                            "\ttag=;",    "\tx=100;",  "\theight=5;", "\t}",
                            "\t[unit2]",  "\t{",       "\t}"};
    MissionDocument document = *MissionDocument::from_lines(short_block);
    UnitFields fields;
    fill_unit_fields(document, 2, fields);
    EXPECT_EQ(fields_without_setting(document, 2),
              (std::vector<UnitField>{UnitField::y_position, UnitField::owner, UnitField::health,
                                      UnitField::angle}));

    fields[UnitField::unit_type] = "CORE";
    fields[UnitField::y_position] = "7";
    fields[UnitField::owner] = "2";
    fields[UnitField::health] = "50";
    fields[UnitField::angle] = "90";
    fields[UnitField::kills] = "3";
    save_unit_fields(
        document, [] { return 2; }, fields);

    Lines expected = short_block;
    expected[3] = "\ttype=CORE;";
    EXPECT_EQ(table_lines(document), expected);
    EXPECT_FALSE(has_unsaved_field_edits(document, 2, fields, fields));
}

struct SliderCase {
    const char* name;
    std::string health;
    std::string shown; // the text the fill gives the slider's box
    int position;      // where the slider stands for it
    std::string saved; // the line after Save Changes of the untouched slider
};

class SliderValues : public ::testing::TestWithParam<SliderCase> {};

// What the slider cannot show stays in its line until the user moves the slider; what it can
// show is saved as a whole number.
TEST_P(SliderValues, StayInTheirLineUnlessTheSliderCanShowThem) {
    Lines lines = unit_mission_lines();
    lines[standard::easy_unit1 + 8 - 1] = "\t\t\thealth=" + GetParam().health + ";";
    MissionDocument document = *MissionDocument::from_lines(lines);
    UnitFields fields;
    fill_unit_fields(document, standard::easy_unit1, fields);
    EXPECT_EQ(fields[UnitField::health], GetParam().shown);
    EXPECT_EQ(slider_position_for(fields[UnitField::health], health_range), GetParam().position);

    save_unit_fields(
        document, [] { return standard::easy_unit1; }, fields);
    EXPECT_EQ(document.line(standard::easy_unit1 + 8), "\t\t\thealth=" + GetParam().saved + ";");

    // Moved by the user, the slider's value is saved.
    fields[UnitField::health] = std::to_string(GetParam().position);
    save_unit_fields(
        document, [] { return standard::easy_unit1; }, fields);
    EXPECT_EQ(document.line(standard::easy_unit1 + 8),
              "\t\t\thealth=" + std::to_string(GetParam().position) + ";");
}

INSTANTIATE_TEST_SUITE_P(
    Health, SliderValues,
    ::testing::Values(SliderCase{"InRange", "75", "75", 75, "75"},
                      SliderCase{"FractionInRange", "87.5", "88", 88, "88"},
                      SliderCase{"EndOfTheRange", "100", "100", 100, "100"},
                      SliderCase{"AboveTheRange", "150", "150", 100, "150"},
                      SliderCase{"JustAboveTheRange", "100.4", "100.4", 100, "100.4"},
                      SliderCase{"BelowTheRange", "-20", "-20", 0, "-20"},
                      SliderCase{"NotANumber", "full", "full", 0, "full"},
                      SliderCase{"NumberWithTextAfterIt", "50%", "50%", 50, "50%"},
                      SliderCase{"Empty", "", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
    const char* name;
    std::function<void(UnitFields&)> edit;
    int base_line;
    bool unsaved;
};

class FieldEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEdits, CountOnlyWhereSaveChangesWouldWrite) {
    const MissionDocument document = unit_mission();
    UnitFields filled;
    fill_unit_fields(document, GetParam().base_line, filled);
    UnitFields shown = filled;
    GetParam().edit(shown);
    EXPECT_EQ(has_unsaved_field_edits(document, GetParam().base_line, shown, filled),
              GetParam().unsaved);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FieldEdits,
    ::testing::Values(
        EditCase{"None", [](UnitFields&) {}, standard::easy_unit1, false},
        EditCase{"TypedOwner", [](UnitFields& f) { f[UnitField::owner] = "1"; },
                 standard::easy_unit1, true},
        EditCase{"MovedMarker", [](UnitFields& f) { f[UnitField::x_position] = "600"; },
                 standard::easy_unit1, true},
        EditCase{"MovedSlider", [](UnitFields& f) { f[UnitField::angle] = "91"; },
                 standard::easy_unit1, true},
        // Health 150 there: the slider stands at 100, and moving it there puts 100 in its box.
        EditCase{"SliderMovedToWhereItStood",
                 [](UnitFields& f) {
                     f[UnitField::health] =
                         std::to_string(slider_position_for(f[UnitField::health], health_range));
                 },
                 standard::easy_unit12, true},
        EditCase{"NoUnitShown", [](UnitFields& f) { f[UnitField::owner] = "1"; }, 0, false},
        EditCase{"LinePastTheEnd", [](UnitFields& f) { f[UnitField::kills] = "9"; },
                 standard::hard_unit3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitFields, SaveAsksForTheBaseLineBeforeEachLine) {
    MissionDocument document = unit_mission();
    int asked = 0;
    // Gone after the first line: only the unit type is written.
    save_unit_fields(
        document, [&] { return asked++ == 0 ? standard::easy_unit1 : 0; }, edited);

    EXPECT_EQ(asked, 8);
    EXPECT_EQ(document.line(standard::easy_unit1 + 2), "\t\t\ttype=CORAK ;");
    EXPECT_EQ(document.line(standard::easy_unit1 + 4), "\t\t\tx=1000;");
}

} // namespace
} // namespace kestrel
