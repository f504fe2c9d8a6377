#include "window_logic/group_placement.hpp"

#include "window_logic/selection_fields.hpp"

#include "unit_samples.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

using tests::Lines;

// Easy units 0 at (100, 200), 1 at (5540, 4000) and 2 at (2000.5, 3000), at lines 7, 20 and 33.
Lines sample_lines() {
    Lines body;
    for (Lines block :
         {tests::unit_block_lines("0", 100, 200), tests::unit_block_lines("1", 5540, 4000),
          tests::unit_block_lines("2", 2000, 3000)})
        body.insert(body.end(), block.begin(), block.end());
    body[2 * 13 + 4] = "\t\tXPos=2000.5;";
    return tests::mission_lines({tests::section_lines(0, body)});
}

constexpr int unit0 = 7;
constexpr int unit1 = 20;
constexpr int unit2 = 33;

struct ShiftCase {
    const char* name;
    std::vector<MapPlace> places;
    MapShift wanted;
    MapShift made;
};

const std::vector<ShiftCase> shift_cases{
    {"inside", {{100, 100}, {200, 300}}, {50, -40}, {50, -40}},
    {"stopped_at_the_right_and_bottom", {{100, 100}, {5500, 4800}}, {100, 100}, {50, 30}},
    {"stopped_at_the_left_and_top", {{100, 100}, {5500, 4800}}, {-500, -500}, {-100, -100}},
    {"off_the_map_comes_back", {{-50, 5000}}, {30, -30}, {30, -30}},
    {"off_the_map_goes_no_further", {{-50, 5000}}, {-30, 30}, {0, 0}},
    {"wider_than_the_map_stays", {{-10, 0}, {5600, 10}}, {30, 30}, {0, 30}},
    {"no_places", {}, {30, 30}, {0, 0}},
};

class ClampedShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ClampedShift, KeepsTheGroupOnTheMap) {
    EXPECT_EQ(clamped_shift(GetParam().places, GetParam().wanted), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampedShift, ::testing::ValuesIn(shift_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A group moved as far as the map lets its eastmost unit go, each keeping its place relative to
// the others; fractions stay fractions, whole numbers whole.
TEST(GroupMove, MovesUnitsTogetherWithinTheMap) {
    MissionDocument document = tests::document_of(sample_lines(), "\r");
    const GroupMove move = group_move_edits(document, {unit0, unit1, unit2}, {30, -20});
    ASSERT_TRUE(move.refusal.empty()) << move.refusal;
    EXPECT_EQ(move.shift, (MapShift{10, -20}));
    Lines expected = sample_lines();
    for (const auto& [line, text] : {std::pair{unit0 + 4, "XPos=110;"},
                                     {unit0 + 6, "YPos=180;"},
                                     {unit1 + 4, "XPos=5550;"},
                                     {unit1 + 6, "YPos=3980;"},
                                     {unit2 + 4, "XPos=2010.5;"},
                                     {unit2 + 6, "YPos=2980;"}})
        expected[static_cast<std::size_t>(line - 1)] = "\t\t" + std::string(text);
    document.make_again(move.edits);
    EXPECT_EQ(document.bytes(), tests::joined(expected, "\r"));
    EXPECT_TRUE(group_move_edits(document, {unit0, unit1}, {30, 0}).edits.empty())
        << "unit 1 stands at the edge";
    document.take_back(move.edits);
    EXPECT_FALSE(document.has_unsaved_changes());
}

TEST(GroupMove, IsRefusedForAUnitWithoutANumberedPlace) {
    Lines lines = sample_lines();
    lines[unit2 + 6 - 1] = "\t\tYPos=north;";
    const GroupMove move = group_move_edits(tests::document_of(lines), {unit0, unit2}, {30, 30});
    EXPECT_EQ(move.refusal,
              "The Y position of unit 2 (line 33) is not a number (line 39: \"YPos=north;\").");
    EXPECT_TRUE(move.edits.empty());
}

// The dragged marker goes where a drag of it alone would put it: the pointer's twips, two map
// units each.
TEST(GroupMove, FollowsTheDraggedMarker) {
    const MissionDocument document = tests::document_of(sample_lines());
    EXPECT_EQ(drag_shift(document, unit0, 200, 50), (MapShift{300, -100}));
    EXPECT_EQ(drag_shift(document, unit2, 1000, 1500), (MapShift{-0.5, 0}));
}

TEST(DuplicateBeside, PlacesEachCopyOnePixelRightAndDown) {
    MissionDocument document = tests::document_of(sample_lines());
    const UnitsChange change = duplicate_beside(document, "Easy", {unit1, unit2, unit0});
    ASSERT_FALSE(change.refused()) << change.refusal;
    document.make_again(change.edits);
    ASSERT_EQ(change.added_units.size(), 3U);
    const auto place_of = [&](int unit) {
        const SelectionFields fields = selection_fields(document, {unit});
        return fields.values[UnitField::x_position] + ", " + fields.values[UnitField::y_position];
    };
    EXPECT_EQ(place_of(change.added_units[0]), "130, 230");
    EXPECT_EQ(place_of(change.added_units[1]), "5550, 4030") << "stopped at the map's edge";
    EXPECT_EQ(place_of(change.added_units[2]), "2030.5, 3030");
    EXPECT_EQ(place_of(unit1), "5540, 4000");

    Lines lines = sample_lines();
    lines[unit0 + 4 - 1] = "\t\tXPos=;";
    const UnitsChange refused = duplicate_beside(tests::document_of(lines), "Easy", {unit0});
    EXPECT_EQ(refused.refusal, "Nothing was duplicated. The X position of unit 0 (line 7) is not "
                               "a number (line 11: \"XPos=;\").");
}

} // namespace
} // namespace kestrel
