/*
 * Checks how unit fields are read from and written back to a mission table at fixed offsets below
 * a unit's header line. fill_unit_fields copies each setting's value into UnitFields.
 * save_unit_fields takes both the fields shown and the fields as filled, so a value left as filled
 * keeps its line byte for byte while a changed one is rewritten. Headers out of range, offsets
 * past the last line and lines without an equals sign are left alone by both.
 * has_unsaved_field_edits and fields_without_setting report these same cases without writing.
 */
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
    // Dereferences the parse result unchecked; every test here assumes the sample lines parse.
    return *MissionDocument::from_lines(unit_mission_lines());
}

// Document lines are numbered from 1, so table line n lands at index n - 1 of the result; tests
// compare these vectors to see exactly which lines a save rewrote.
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

// Every value differs from what easy_unit1 holds, so a save writes each field that has a line; the
// trailing space in the type shows that the text is written as given.
const UnitFields edited = fields_holding({"CORAK ", "600", "41", "300", "1", "75", "180", "4"});

// What the fields held when the unit at header_line was filled.
UnitFields filled_at(const MissionDocument& document, int header_line) {
    UnitFields fields;
    fill_unit_fields(document, header_line, fields);
    return fields;
}

// A slider's box shows the value as the file has it; the slider stands at the nearest whole
// number of its range.
TEST(UnitFields, FillReadsEachValueAtItsOffset) {
    const UnitFields fields = filled_at(unit_mission(), standard::easy_unit1);
    EXPECT_EQ(fields, fields_holding({"CORAK", "1000", "40", "500", "2", "87.5", "90", "3"}));
    // Health 87.5 in the file rounds to 88 on the slider, while the box keeps 87.5.
    EXPECT_EQ(slider_position_for(fields[UnitField::health], health_range), 88);
}

// unit_type is what the type field should hold after the fill: still "kept" when no line is read,
// or the file's type when only offset 2 lies inside the table.
struct KeptFieldsCase {
    const char* name;
    int header_line;
    std::string unit_type;
};

class FillWithMissingLines : public ::testing::TestWithParam<KeptFieldsCase> {};

TEST_P(FillWithMissingLines, KeepsFieldsWhoseLinesDoNotExist) {
    UnitFields fields = edited;
    // A type unlike any in the file marks whether the fill overwrote it.
    fields[UnitField::unit_type] = "kept";
    UnitFields expected = fields;
    expected[UnitField::unit_type] = GetParam().unit_type;
    fill_unit_fields(unit_mission(), GetParam().header_line, fields);
    EXPECT_EQ(fields, expected);
}

// The first three headers lie outside the table, so nothing is read; the last has only offset 2
// before the end, so only the type is taken.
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
        // Maps an offset below easy_unit1 to its index in expected: the document is 1-based, the
        // vector 0-based.
        return expected[static_cast<std::size_t>(standard::easy_unit1 + offset - 1)];
    };
    // Offsets 2 and 4 to 10 hold the settings; offset 3 is not among them and keeps its line.
    at(2) = "\t\t\ttype=CORAK ;";
    at(4) = "\t\t\tx=600;";
    at(5) = "\t\t\theight=41;";
    at(6) = "\t\t\ty=300;";
    at(7) = "\t\t\towner=1;";
    at(8) = "\t\t\thealth=75;";
    at(9) = "\t\t\tangle=180;";
    at(10) = "\t\t\tkills=4;";

    // Passing the filled fields as the old values means every field the edit changed counts as
    // edited.
    save_unit_fields(document, standard::easy_unit1, edited,
                     filled_at(document, standard::easy_unit1));

    EXPECT_EQ(table_lines(document), expected);
}

TEST(UnitFields, SaveLeavesLinesPastTheEndAlone) {
    MissionDocument document = unit_mission();
    std::vector<std::string> expected = table_lines(document);
    // Near the end of the table only offset 2 exists, so only the type line changes.
    expected[standard::hard_unit3 + 2 - 1] = "\t\t\ttype=CORAK ;";

    save_unit_fields(document, standard::hard_unit3, edited,
                     filled_at(document, standard::hard_unit3));

    EXPECT_EQ(table_lines(document), expected);
}

struct NoRoomCase {
    const char* name;
    Lines mission;
    int header_line;
};

class SaveWithoutRoom : public ::testing::TestWithParam<NoRoomCase> {};

TEST_P(SaveWithoutRoom, ChangesNothing) {
    MissionDocument document = *MissionDocument::from_lines(GetParam().mission);
    const std::vector<std::string> before = table_lines(document);

    // UnitFields{} as the filled values makes every edited field differ from them, so any line
    // left unwritten is left for lack of room alone.
    save_unit_fields(document, GetParam().header_line, edited, UnitFields{});

    EXPECT_EQ(table_lines(document), before);
    // No write at all also means the document is not marked changed.
    EXPECT_FALSE(document.has_unsaved_changes());
}

// Three ways to leave no line for any field: no unit shown (0), a header that is the table's last
// line, and a header at int's largest value, where adding any offset would pass the int range.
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
    const UnitFields filled = filled_at(document, 2);
    UnitFields fields = filled;
    // Offsets 6 to 9 hold lines without an equals sign, so y, owner, health and angle have no
    // setting; kills falls past the end and is not listed.
    EXPECT_EQ(fields_without_setting(document, 2),
              (std::vector<UnitField>{UnitField::y_position, UnitField::owner, UnitField::health,
                                      UnitField::angle}));

    fields[UnitField::unit_type] = "CORE";
    fields[UnitField::y_position] = "7";
    fields[UnitField::owner] = "2";
    fields[UnitField::health] = "50";
    fields[UnitField::angle] = "90";
    fields[UnitField::kills] = "3";
    save_unit_fields(document, 2, fields, filled);

    Lines expected = short_block;
    expected[3] = "\ttype=CORE;";
    EXPECT_EQ(table_lines(document), expected);
    EXPECT_FALSE(has_unsaved_field_edits(document, 2, fields, fields));
}

// Browsing with auto save saves every unit shown: a value the user did not change must keep its
// line exactly as it was, however the file spells it.
class UntouchedValues : public ::testing::TestWithParam<std::string> {};

TEST_P(UntouchedValues, KeepTheirLinesByteForByte) {
    Lines lines = unit_mission_lines();
    // Offsets 4, 6, 8 and 9 are x, y, health and angle; each gets the same spelling under test.
    for (const int offset : {4, 6, 8, 9})
        lines[static_cast<std::size_t>(standard::easy_unit1 + offset - 1)] = GetParam();
    MissionDocument document = *MissionDocument::from_lines(lines);
    const UnitFields filled = filled_at(document, standard::easy_unit1);

    // Saving the filled fields over themselves must write nothing, even for spellings such as
    // full, 50% or an empty value.
    save_unit_fields(document, standard::easy_unit1, filled, filled);
    EXPECT_FALSE(document.has_unsaved_changes()) << GetParam();

    // Moved by the user, the slider writes its whole number, as Save Changes always did.
    UnitFields moved = filled;
    moved[UnitField::health] =
        std::to_string(slider_position_for(filled[UnitField::health], health_range));
    save_unit_fields(document, standard::easy_unit1, moved, filled);
    // Header + 8 is the health line; its key stays as the file spelled it and only the value is
    // replaced.
    EXPECT_EQ(document.line(standard::easy_unit1 + 8),
              "\t\t\tvalue=" + moved[UnitField::health] + ";");
}

INSTANTIATE_TEST_SUITE_P(Lines, UntouchedValues,
                         ::testing::Values("\t\t\tvalue=63.6;", "\t\t\tvalue=12.5;",
                                           "\t\t\tvalue=4150; ", "\t\t\tvalue=150;",
                                           "\t\t\tvalue=-20;", "\t\t\tvalue=full;",
                                           "\t\t\tvalue=50%;", "\t\t\tvalue=;"));

// unsaved is what has_unsaved_field_edits should return once edit is applied to the fields as
// filled.
struct EditCase {
    const char* name;
    std::function<void(UnitFields&)> edit;
    int header_line;
    bool unsaved;
};

class FieldEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEdits, CountOnlyWhereSaveChangesWouldWrite) {
    const MissionDocument document = unit_mission();
    UnitFields filled;
    fill_unit_fields(document, GetParam().header_line, filled);
    UnitFields shown = filled;
    GetParam().edit(shown);
    // Compares the shown fields with those filled from the same unit, as a window would before
    // Save Changes.
    EXPECT_EQ(has_unsaved_field_edits(document, GetParam().header_line, shown, filled),
              GetParam().unsaved);
}

// The last two cases change a field that has no line, with header 0 and with kills below
// hard_unit3 past the last line; neither counts as unsaved.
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
                     // The text "100" differs from the filled "150", so this counts as an edit
                     // though the slider did not move.
                     f[UnitField::health] =
                         std::to_string(slider_position_for(f[UnitField::health], health_range));
                 },
                 standard::easy_unit12, true},
        EditCase{"NoUnitShown", [](UnitFields& f) { f[UnitField::owner] = "1"; }, 0, false},
        EditCase{"LinePastTheEnd", [](UnitFields& f) { f[UnitField::kills] = "9"; },
                 standard::hard_unit3, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
