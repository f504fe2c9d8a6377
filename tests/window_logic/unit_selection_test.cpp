/*
 * Checks two ways of picking units in a section: units_like returns the header lines of units
 * sharing the given unit's type or owner, and units_in_box returns those whose markers fall inside
 * a map rectangle. The sample set holds a lower-case type and a unit without a position to test
 * both edges.
 */
#include "window_logic/unit_selection.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel {
namespace {

SectionUnit unit_at(int header_line, const char* type, const char* owner, const char* x,
                    const char* y, bool has_position = true) {
    return {.header_line = header_line,
            .number = std::to_string(header_line),
            .type = type,
            .x_position = x,
            .y_position = y,
            .owner = owner,
            .health = "100",
            .has_position = has_position};
}

const std::vector<SectionUnit> units{
    unit_at(10, "CORAK", "2", "100", "100"),   unit_at(20, "ARMPW", "1", "1000", "2000"),
    unit_at(30, "CORAK", "1", "2000", "4000"), unit_at(40, "corak", "2", "999", "1999"),
    unit_at(50, "CORAK", "2", "", "", false),
};

TEST(UnitSelection, TakesAllUnitsLikeOne) {
    // Types compare exactly: unit 40's corak is left out, while 50, without a position, is still
    // taken.
    EXPECT_EQ(units_like(units, 10, Likeness::same_type), (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(units_like(units, 30, Likeness::same_owner), (std::vector<int>{20, 30}));
    EXPECT_TRUE(units_like(units, 11, Likeness::same_type).empty());
}

// Markers stand at half their map units in twips; the box's edges count, in whichever order its
// corners come.
TEST(UnitSelection, TakesTheUnitsInABoxOnTheMap) {
    EXPECT_EQ(units_in_box(units, {500, 1000}, {1000, 2000}), (std::vector<int>{20, 30}));
    // Corner {499, 999} reaches map 998 and 1998, taking 40 at 999, 1999, whose half-units 499.5
    // and 999.5 kept it out of the first box.
    EXPECT_EQ(units_in_box(units, {1000, 2000}, {499, 999}), (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(units_in_box(units, {0, 0}, {0, 0}), (std::vector<int>{})) << "50 has no place";
}

} // namespace
} // namespace kestrel
