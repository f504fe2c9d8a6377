#include "window_logic/field_tooltips.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrel {
namespace {

using tests::map_settings_lines;
using tests::unit_mission_lines;
namespace standard = tests::standard;

struct KeyCase {
    const char* name;
    std::string line;
    std::optional<std::string> key;
};

class KeyOf : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyOf, IsTheTextBeforeTheFirstEqualsSign) {
    EXPECT_EQ(key_of(GetParam().line), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Lines, KeyOf,
                         ::testing::Values(KeyCase{"Indented", "\t\t\tHealth=87.5;", "Health"},
                                           KeyCase{"BlanksAround", " Max Wind \t=3000;",
                                                   "Max Wind"},
                                           KeyCase{"EqualsInValue", "a=b=c;", "a"},
                                           KeyCase{"NoEquals", "\t\t[unit1]", std::nullopt},
                                           KeyCase{"NothingBefore", "\t=5;", std::nullopt},
                                           KeyCase{"Empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldKeys, ComeFromTheLoadedLinesUnderTheFillsGuards) {
    const MissionDocument mission = *MissionDocument::from_lines(unit_mission_lines());
    EXPECT_EQ(unit_field_key(mission, standard::easy_unit1, UnitField::health), "health");
    EXPECT_EQ(unit_field_key(mission, standard::easy_unit1, UnitField::kills), "kills");
    EXPECT_EQ(unit_field_key(mission, 0, UnitField::unit_type), std::nullopt);
    // Hard unit 3 ends after its +3 line.
    EXPECT_EQ(unit_field_key(mission, standard::hard_unit3, UnitField::unit_type), "type");
    EXPECT_EQ(unit_field_key(mission, standard::hard_unit3, UnitField::x_position), std::nullopt);

    const MissionDocument settings = *MissionDocument::from_lines(map_settings_lines());
    EXPECT_EQ(line_key(settings, 19), "gravity");
    EXPECT_EQ(line_key(settings, 31), std::nullopt);
}

TEST(TooltipText, NamesWhatTheFieldHoldsItsKeyAndItsRange) {
    EXPECT_EQ(tooltip_text(info_of(UnitField::health).help, "Health"),
              "Health in percent\nKey in the file: Health\nRange: 0 to 100");
    EXPECT_EQ(tooltip_text(info_of(UnitField::kills).help), "Number of kills");
}

TEST(TooltipText, ANumberNotFoundIsNamedAsTheLookupReadIt) {
    EXPECT_EQ(unit_not_found_text("Medium", "15"),
              "Unit 15 was not found among the Medium units; the fields are as they were.");
    // Empty text looks up unit 0, and any difficulty but Easy and Medium searches Hard.
    EXPECT_EQ(unit_not_found_text("easy", ""),
              "Unit 0 was not found among the Hard units; the fields are as they were.");
}

} // namespace
} // namespace kestrel
