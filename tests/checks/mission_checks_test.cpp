/*
 * Checks the mission checks by changing lines of the clean sample mission and comparing each
 * finding's rule, line and severity with what a row expects. Most cases are MissionCase rows fed
 * through one parameterised test: with_lines replaces the listed lines of clean_mission_lines(),
 * check_lines checks the result, and found_in cuts each finding down to a Found. The expected
 * vectors are compared whole, so they list findings in the order check_lines gives them. Separate
 * tests cover removed lines, a truncated or empty mission, the place and text a finding records,
 * and unit types checked against a catalogue.
 */
#include "check_samples.hpp"

#include "checks/mission_checks.hpp"

#include <gtest/gtest.h>

namespace kestrel::tests {
namespace {

const Severity error = Severity::error;
const Severity warning = Severity::warning;

// Every row's expectation relies on this: if the clean mission gave any finding, it would turn up
// in every row's result as well.
TEST(MissionChecks, FindNothingInACleanMission) {
    EXPECT_EQ(check_lines(clean_mission_lines()), std::vector<Finding>{});
}

// The name becomes the test's name. The changes are (line from 1, new text) pairs applied to the
// clean mission. An empty found means the changed lines must pass.
struct MissionCase {
    const char* name;
    std::vector<std::pair<int, std::string>> changes;
    std::vector<Found> found;
};

class MissionFindings : public testing::TestWithParam<MissionCase> {};

// The whole vector is compared, so an extra finding, a missing one, or the same findings in
// another order all fail the row.
TEST_P(MissionFindings, AreFoundAtTheirLines) {
    const MissionCase& row = GetParam();
    EXPECT_EQ(found_in(check_lines(with_lines(clean_mission_lines(), row.changes))), row.found);
}

using clean::easy_unit0, clean::easy_unit1, clean::medium_unit0, clean::medium_unit1,
    clean::hard_unit0, clean::hard_section, clean::medium_section;

// Gives a unit header indented as the clean mission indents it: header(3) is two tabs then
// "[unit3]".
std::string header(int number) {
    return "\t\t[unit" + std::to_string(number) + "]";
}

// Map settings stand at fixed lines of the clean mission, so rows change them by number: 19 is
// gravity and 24 the win on destroying all units. A word or a ";" in a value is misread_value, a
// win value of 2 is end_condition, and a brace where a setting stands is not_a_setting.
INSTANTIATE_TEST_SUITE_P(
    MapSettings, MissionFindings,
    testing::Values(
        MissionCase{
            "gravity_in_words", {{19, "\tgravity=high;"}}, {{Rule::misread_value, 19, error}}},
        MissionCase{"sight_with_a_semicolon",
                    {{10, "\tlineofsight=0;1;"}},
                    {{Rule::misread_value, 10, error}}},
        MissionCase{"win_two", {{24, "\tDestroyAllUnits=2;"}}, {{Rule::end_condition, 24, error}}},
        MissionCase{
            "a_brace_where_mapping_stands", {{11, "\t}"}}, {{Rule::not_a_setting, 11, error}}},
        // The planet type and the lines between the settings are read by no rule.
        MissionCase{"unread_lines", {{5, "\tplanet=;"}, {14, "\tislava=maybe;"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    UnitValues, MissionFindings,
    testing::Values(MissionCase{"height_with_a_comma",
                                {{easy_unit1 + 5, unit_line("height", "12,5")}},
                                {{Rule::misread_value, easy_unit1 + 5, error}}},
                    MissionCase{"health_and_angle_out_of_range",
                                {{hard_unit0 + 8, unit_line("health", "150")},
                                 {hard_unit0 + 9, unit_line("angle", "-90")}},
                                {{Rule::health_range, hard_unit0 + 8, warning},
                                 {Rule::angle_range, hard_unit0 + 9, warning}}},
                    MissionCase{"off_the_map_both_ways",
                                {{medium_unit0 + 4, unit_line("x", "6000")},
                                 {medium_unit0 + 6, unit_line("y", "-10")}},
                                {{Rule::off_the_map, medium_unit0 + 4, warning},
                                 {Rule::off_the_map, medium_unit0 + 6, warning}}},
                    MissionCase{"a_header_where_kills_stand",
                                {{easy_unit0 + 10, "\t\t\t[extra]"}},
                                {{Rule::not_a_setting, easy_unit0 + 10, error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// same_place is told at the later unit's header line, not at its x or y line. Places are compared
// as numbers: "300.0" and " 150" meet Medium unit 0's 300 and 150. Both x and y must match, and
// only within one difficulty.
INSTANTIATE_TEST_SUITE_P(
    Places, MissionFindings,
    testing::Values(
        // Medium unit 1 moved onto Medium unit 0, written another way.
        MissionCase{"two_units_at_one_place",
                    {{medium_unit1 + 4, unit_line("x", "300.0")},
                     {medium_unit1 + 6, unit_line("y", " 150")}},
                    {{Rule::same_place, medium_unit1, warning}}},
        // Medium unit 1 moved onto Easy unit 0: other difficulties may share a place.
        MissionCase{
            "one_place_in_two_difficulties",
            {{medium_unit1 + 4, unit_line("x", "100")}, {medium_unit1 + 6, unit_line("y", "50")}},
            {}},
        MissionCase{"same_x_other_y", {{medium_unit1 + 4, unit_line("x", "300")}}, {}},
        // A place that is not a number is told once, as a value the game would misread.
        MissionCase{"places_not_numbers",
                    {{medium_unit0 + 4, unit_line("x", "far")},
                     {medium_unit1 + 4, unit_line("x", "far")},
                     {medium_unit1 + 6, unit_line("y", "150")}},
                    {{Rule::misread_value, medium_unit0 + 4, error},
                     {Rule::misread_value, medium_unit1 + 4, error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers in a section must run without a gap or a repeat, in any order and from any start: units
// 2 and 1 pass. A number the editor cannot reach, with a leading zero or too many digits, is
// unreachable_unit. A header with a trailing blank is not a unit header, and it gives no finding.
INSTANTIATE_TEST_SUITE_P(
    Numbering, MissionFindings,
    testing::Values(
        MissionCase{
            "a_gap", {{easy_unit1, header(3)}}, {{Rule::numbering_gap, easy_unit1, warning}}},
        MissionCase{
            "a_repeat", {{easy_unit1, header(0)}}, {{Rule::numbering_repeat, easy_unit1, error}}},
        MissionCase{
            "out_of_order_without_gaps", {{easy_unit0, header(1)}, {easy_unit1, header(0)}}, {}},
        MissionCase{"numbered_from_one", {{hard_unit0, header(2)}}, {}},
        MissionCase{"leading_zero",
                    {{easy_unit1, "\t\t[unit01]"}},
                    {{Rule::unreachable_unit, easy_unit1, error}}},
        MissionCase{"too_many_digits",
                    {{easy_unit1, "\t\t[unit1234567890123456]"}},
                    {{Rule::unreachable_unit, easy_unit1, error}}},
        // Not a unit header: neither unit nor gap.
        MissionCase{"a_header_of_another_kind", {{easy_unit1, "\t\t[unit1] "}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Sections, MissionFindings,
    testing::Values(MissionCase{"a_difficulty_without_its_section",
                                {{hard_section, "\t[Schema 3]"}},
                                {{Rule::missing_section, 1, warning}}},
                    MissionCase{"a_section_twice",
                                {{hard_section, "\t[Schema 1]"}},
                                {{Rule::missing_section, 1, warning},
                                 {Rule::repeated_section, hard_section, error}}},
                    MissionCase{"a_section_header_with_text_after_it",
                                {{medium_section, "\t[Schema 1] ; Medium"}},
                                // Medium's units are then Easy's, numbered again.
                                {{Rule::missing_section, 1, warning},
                                 {Rule::numbering_repeat, medium_unit0, error},
                                 {Rule::numbering_repeat, medium_unit1, error}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A block ends at the next unit header or section: the unit's lines that the editor reads past
// it are another unit's.
TEST(MissionChecks, FindAUnitBlockShorterThanTheEditorReads) {
    Lines lines = clean_mission_lines();
    // Owner, health, angle and kills.
    lines.erase(lines.begin() + easy_unit0 + 6, lines.begin() + easy_unit0 + 10);
    const std::vector<Finding> findings = check_lines(lines);
    ASSERT_EQ(found_in(findings),
              (std::vector<Found>{{Rule::short_unit_block, easy_unit0, error}}));
    // The text names the difficulty and the unit and gives both counts: 11 - 4 = 7.
    EXPECT_NE(findings[0].text.find("Easy unit 0 has 7 lines where the editor reads 11"),
              std::string::npos)
        << findings[0].text;
}

// A finding records where it stands as well as its rule and line. A unit's finding has its
// difficulty (Medium as 1), its header line, its unit number and its field.
TEST(MissionChecks, TellTheUnitDifficultyAndFieldOfAFinding) {
    const auto findings = check_lines(
        with_lines(clean_mission_lines(), {{medium_unit1 + 5, unit_line("height", "12,5")}}));
    ASSERT_EQ(findings.size(), 1U);
    const Finding& finding = findings[0];
    EXPECT_EQ(finding.difficulty, 1);
    EXPECT_EQ(finding.unit_header_line, medium_unit1);
    EXPECT_EQ(finding.unit_number, 1);
    EXPECT_EQ(finding.field, CheckedField{UnitField::height});
    // The unit is named first, then the field and the quoted value, then the same not_a_number
    // sentence that value_rules_test expects.
    EXPECT_EQ(finding.text,
              "Medium unit 1: Height \"12,5\". It is not a number: it reads as 12. Write a "
              "number, with a full stop before a fraction.");

    // A map setting's finding holds its line in a MapSettingField, has no difficulty, and has 0 as
    // its unit header line.
    const auto gravity = check_lines(with_lines(clean_mission_lines(), {{19, "\tgravity=high;"}}));
    ASSERT_EQ(gravity.size(), 1U);
    EXPECT_EQ(gravity[0].field, CheckedField{MapSettingField{19}});
    EXPECT_EQ(gravity[0].difficulty, std::nullopt);
    EXPECT_EQ(gravity[0].unit_header_line, 0);
}

TEST(MissionChecks, TellAMissionTooShortForItsSettingsOnce) {
    Lines lines = clean_mission_lines();
    lines.resize(18);
    EXPECT_EQ(found_in(check_lines(lines)),
              (std::vector<Found>{{Rule::missing_section, 1, warning},
                                  {Rule::missing_section, 1, warning},
                                  {Rule::missing_section, 1, warning},
                                  {Rule::short_mission, 18, warning}}));
    EXPECT_EQ(check_lines(lines).back().text,
              "The mission ends at line 18, before the map settings' lines: it has none for "
              "Gravity, All Enemies Destroyed and Commander Destroyed.");
    EXPECT_EQ(found_in(check_lines({})).front(), (Found{Rule::short_mission, 1, warning}));
}

TEST(MissionChecks, TellUnknownUnitTypesOnlyWhenTypesAreKnown) {
    const Lines lines =
        with_lines(clean_mission_lines(), {{hard_unit0 + 2, unit_line("type", "CORAKK")}});
    // With no KnownUnitTypes given, types go unchecked, so the misspelt CORAKK passes.
    EXPECT_EQ(check_lines(lines), std::vector<Finding>{});
    UnitTypeCatalogue catalogue;
    // Listed in lower case: types are compared without regard to case.
    catalogue.add_listed("corak");
    const KnownUnitTypes known = catalogue.known();
    EXPECT_EQ(found_in(check_lines(lines, &known)),
              (std::vector<Found>{{Rule::unknown_unit_type, hard_unit0 + 2, warning}}));
}

} // namespace
} // namespace kestrel::tests
