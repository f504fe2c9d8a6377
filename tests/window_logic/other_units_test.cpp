#include "window_logic/other_units.hpp"
#include "window_logic/section_units.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kestrel {

void PrintTo(const OtherUnit& unit, std::ostream* out) {
    *out << "unit at line " << unit.header_line << " at " << unit.spot.left_twips << ", "
         << unit.spot.top_twips << (unit.owned_by_user ? " (own)" : " (other)");
}

namespace {

using tests::Lines;
using tests::unit_block;
using tests::unit_mission_lines;
namespace standard = tests::standard;

MissionDocument document_of(const Lines& lines) {
    return *MissionDocument::from_lines(lines);
}

OtherUnit unit_at(int header_line, double left_twips, double top_twips, bool own) {
    return {header_line, {left_twips, top_twips}, own};
}

TEST(OtherUnits, TheSectionsUnitsButTheOneShown) {
    const MissionDocument mission = document_of(unit_mission_lines());
    // Easy unit 1 (owner 2, at 1000, 500) is shown; units 0 and 12 stand around it.
    EXPECT_EQ(other_units(mission, "Easy", standard::easy_unit1),
              (std::vector{unit_at(standard::easy_unit0, 100, 50, true),
                           unit_at(standard::easy_unit12, 1500, 2000, true)}));
    EXPECT_EQ(other_units(mission, "Easy", standard::easy_unit0),
              (std::vector{unit_at(standard::easy_unit1, 500, 250, false),
                           unit_at(standard::easy_unit12, 1500, 2000, true)}));
}

TEST(OtherUnits, FollowTheDifficulty) {
    const MissionDocument mission = document_of(unit_mission_lines());
    // The Medium section ends where the Hard one starts; the unit shown is from Easy.
    EXPECT_EQ(other_units(mission, "Medium", standard::easy_unit1),
              std::vector{unit_at(standard::medium_unit1, 32, 16, true)});
    // With no unit shown, every unit of the section is drawn.
    EXPECT_EQ(other_units(mission, "Easy", 0).size(), 3U);
    // Hard's only unit is cut short before its X line; "easy" is read as Hard.
    EXPECT_TRUE(other_units(mission, "Hard", 0).empty());
    EXPECT_TRUE(other_units(mission, "easy", 0).empty());
}

TEST(OtherUnits, NoSectionNoUnits) {
    Lines lines{"[Schema 1]"};
    const Lines unit = unit_block(1, {"T", "10", "0", "20", "1", "0", "0", "0"});
    lines.insert(lines.end(), unit.begin(), unit.end());
    EXPECT_TRUE(other_units(document_of(lines), "Easy", 0).empty());
    EXPECT_TRUE(other_units(MissionDocument{}, "Easy", 0).empty());
}

// A header line and the lines below it up to the owner, as the finder reads them.
Lines short_block(const std::string& header, const std::string& x, const std::string& y) {
    return {header, "{", "", "", "x=" + x + ";", "", "y=" + y + ";", "owner=1;"};
}

TEST(OtherUnits, OnlyNumberedUnitHeadersCountAndAnySchemaEndsTheSection) {
    Lines lines{"  [Schema 0]"};
    for (const Lines& block : {short_block("[unit]", "1", "1"), short_block("[unit2] ", "2", "2"),
                               short_block("[unit-3]", "3", "3"),
                               // Anything may stand before the header.
                               short_block("a[unit4]", "8", "4"), Lines{"[Schema 10]"},
                               short_block("[unit5]", "5", "5")})
        lines.insert(lines.end(), block.begin(), block.end());
    EXPECT_EQ(other_units(document_of(lines), "Easy", 0), std::vector{unit_at(26, 4, 2, true)});
}

TEST(OtherUnits, AUnitWithoutItsOwnerLineIsDrawnAsAnotherPlayers) {
    const Lines lines{"[Schema 0]", "[unit1]", "{", "", "", "x=40;", "", "y=60;"};
    EXPECT_EQ(other_units(document_of(lines), "Easy", 0), std::vector{unit_at(2, 20, 30, false)});
}

// Lines came or went: the unit shown is followed by its number, else the difficulty's first unit
// is shown, else none.
TEST(PlaceAfterLinesMoved, FollowsTheNumberElseTheFirstUnit) {
    const Lines lines = unit_mission_lines();
    const EditorPlace shown{Editor::units, standard::easy_unit1, "1", "Easy"};
    EXPECT_EQ(place_after_lines_moved(document_of(lines), shown, "Easy"), shown);

    // Unit 0's eleven lines gone: unit 1 stands where unit 0 stood.
    Lines without_unit0 = lines;
    without_unit0.erase(without_unit0.begin() + standard::easy_unit0 - 1,
                        without_unit0.begin() + standard::easy_unit1 - 1);
    EXPECT_EQ(place_after_lines_moved(document_of(without_unit0), shown, "Easy"),
              (EditorPlace{Editor::units, standard::easy_unit0, "1", "Easy"}));

    const EditorPlace gone{Editor::units, standard::easy_unit12, "7", "Easy"};
    EXPECT_EQ(place_after_lines_moved(document_of(lines), gone, "Easy"),
              (EditorPlace{Editor::units, standard::easy_unit0, "0", "Easy"}));
    EXPECT_EQ(place_after_lines_moved(document_of({"[Mission]", "{", "}"}), gone, "Easy"),
              std::nullopt);
}

} // namespace
} // namespace kestrel
