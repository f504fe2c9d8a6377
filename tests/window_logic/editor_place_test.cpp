#include "window_logic/editor_place.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::tests {
namespace {

// Easy units 4 (line 3) and 04 (line 5), Medium unit 4 (line 7).
MissionDocument mission() {
    return *MissionDocument::from_lines(
        {"[Schema 0]", "{", "\t[unit4]", "\tx=1;", "\t[unit04]", "[Schema 1]", "\t[unit4]"});
}

struct PlaceCase {
    const char* name;
    EditorPlace place;
    bool names_its_unit;
};

class NamesItsUnit : public testing::TestWithParam<PlaceCase> {};

TEST_P(NamesItsUnit, OnlyWhileTheMissionHoldsThatUnitThere) {
    EXPECT_EQ(names_its_unit(mission(), GetParam().place), GetParam().names_its_unit);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NamesItsUnit,
    testing::Values(PlaceCase{"AsLookedUp", {Editor::units, 7, "4", "Medium"}, true},
                    PlaceCase{"TypedOtherwise", {Editor::units, 3, " 4", "Easy"}, true},
                    PlaceCase{"ChosenFromTheList", {Editor::units, 5, "04", "Easy"}, true},
                    PlaceCase{"AnotherUnitThereNow", {Editor::units, 4, "4", "Easy"}, false},
                    PlaceCase{"AnotherDifficultysUnit", {Editor::units, 7, "4", "Easy"}, false},
                    PlaceCase{"PastTheEnd", {Editor::units, 8, "4", "Medium"}, false},
                    PlaceCase{"NoUnitShown", {Editor::units, 0, "1", "Easy"}, false},
                    PlaceCase{"TheMapSettings", {Editor::map_settings, 7, "4", "Medium"}, false}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel::tests
