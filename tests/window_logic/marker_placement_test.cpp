#include "window_logic/marker_placement.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(MarkerPlacement, MarkerStandsAtHalfTheMapPosition) {
    const MarkerSpot spot = marker_spot_for("1000", "500");
    EXPECT_DOUBLE_EQ(spot.left_twips, 500);
    EXPECT_DOUBLE_EQ(spot.top_twips, 250);
    const MarkerSpot unreadable = marker_spot_for("abc", "");
    EXPECT_DOUBLE_EQ(unreadable.left_twips, 0);
    EXPECT_DOUBLE_EQ(unreadable.top_twips, 0);
}

TEST(MarkerPlacement, PointerPositionIsTwiceTheTwipsInSinglePrecision) {
    EXPECT_EQ(map_position_text(300), "600");
    EXPECT_EQ(map_position_text(0), "0");
    // 2 × 16777217 is not a float: single precision rounds it.
    EXPECT_EQ(map_position_text(16777217), "3.355443E+07");
}

struct OwnerCase {
    const char* name;
    std::string owner;
    bool own;
};

class OwnedByUser : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnedByUser, OnlyTheExactTextOneIsTheUsersSide) {
    EXPECT_EQ(owned_by_user(GetParam().owner), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnedByUser,
                         ::testing::Values(OwnerCase{"One", "1", true},
                                           OwnerCase{"Zero", "0", false},
                                           OwnerCase{"Two", "2", false},
                                           OwnerCase{"Empty", "", false},
                                           OwnerCase{"LeadingZero", "01", false},
                                           OwnerCase{"LeadingBlank", " 1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
