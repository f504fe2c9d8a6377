#include "window_logic/problem_rows.hpp"

#include "checks/mission_checks.hpp"
#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace kestrel {

void PrintTo(const ProblemTarget& target, std::ostream* out) {
    *out << target.place.difficulty << " unit " << target.place.unit_number << " at line "
         << target.place.header_line;
    if (target.field)
        *out << ", " << name_of(*target.field);
}

namespace {

using tests::Lines;
using tests::unit_mission_lines;
namespace standard = tests::standard;

MissionDocument document_of(const Lines& lines) {
    return *MissionDocument::from_lines(lines);
}

Finding first_of(const MissionDocument& document, Rule rule) {
    const std::vector<Finding> findings = check_mission(document);
    const auto found =
        std::find_if(findings.begin(), findings.end(),
                     [rule](const Finding& finding) { return finding.rule == rule; });
    EXPECT_NE(found, findings.end()) << "no finding of rule " << rule_name(rule);
    return found == findings.end() ? Finding{} : *found;
}

TEST(ProblemRows, SayWhatEachFindingConcerns) {
    Finding unit_field;
    unit_field.severity = Severity::error;
    unit_field.line = 33;
    unit_field.difficulty = 1;
    unit_field.unit_number = 4;
    unit_field.field = UnitField::height;
    unit_field.text = "Height is text.";
    EXPECT_EQ(problem_row(unit_field),
              (ProblemRow{"Error", "33", "Medium unit 4, Height", "Height is text."}));

    Finding setting;
    setting.line = 19;
    setting.field = MapSettingField{19};
    EXPECT_EQ(problem_row(setting).concerns, "Map settings, Gravity");
    EXPECT_EQ(problem_row(setting).severity, "Warning");

    Finding section;
    section.difficulty = 7;
    EXPECT_EQ(problem_row(section).concerns, "Schema 7");

    EXPECT_EQ(problem_row(Finding{}).concerns, "");
}

TEST(ProblemTargets, ShowTheUnitAndTheFieldAFindingNames) {
    const MissionDocument mission = document_of(unit_mission_lines());
    // Easy unit 12 has a health of 150.
    EXPECT_EQ(
        problem_target(mission, first_of(mission, Rule::health_range)),
        (ProblemTarget{{Editor::units, standard::easy_unit12, "12", "Easy"}, UnitField::health}));
    // Hard unit 3 ends with the file: the unit, but no one field.
    EXPECT_EQ(problem_target(mission, first_of(mission, Rule::short_unit_block)),
              (ProblemTarget{{Editor::units, standard::hard_unit3, "3", "Hard"}, std::nullopt}));
}

TEST(ProblemTargets, KeepTheNumberAsItsHeaderWritesIt) {
    Lines lines = unit_mission_lines();
    lines.at(standard::medium_unit1 - 1) = "\t\t[unit01]";
    const MissionDocument mission = document_of(lines);
    EXPECT_EQ(
        problem_target(mission, first_of(mission, Rule::unreachable_unit)),
        (ProblemTarget{{Editor::units, standard::medium_unit1, "01", "Medium"}, std::nullopt}));
}

TEST(ProblemTargets, AreNoneWithoutAUnitHeaderToShow) {
    Lines lines = unit_mission_lines();
    const MissionDocument mission = document_of(lines);
    Finding finding = first_of(mission, Rule::health_range);

    Finding setting;
    setting.field = MapSettingField{19};
    EXPECT_EQ(problem_target(mission, setting), std::nullopt);

    // A finding made before its unit's header was changed, or the file cut short.
    lines.at(standard::easy_unit12 - 1) = "\t\tunit12";
    EXPECT_EQ(problem_target(document_of(lines), finding), std::nullopt);
    finding.unit_header_line = standard::line_count + 1;
    EXPECT_EQ(problem_target(mission, finding), std::nullopt);
}

} // namespace
} // namespace kestrel
