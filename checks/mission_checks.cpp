/*
 * Runs every check of a mission and gathers the findings into one list sorted by line. The
 * map-setting lines are checked here. The outline of sections and unit blocks is built once and
 * handed to the section and unit checks, which append to the same vector. The helpers here read
 * unit and schema numbers and build and title findings, and those checks share them.
 */
#include "checks/mission_checks.hpp"

#include "checks/check_steps.hpp"
#include "checks/mission_outline.hpp"
#include "checks/value_findings.hpp"
#include "document/setting_value.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kestrel {
namespace {

// Whole numbers of up to 18 digits fit a long long.
constexpr std::size_t longest_number = 18;

// Reads the text as a whole number. Empty text, text over 18 digits, or anything after the number
// gives nothing. Eighteen nines, 999999999999999999, stay below the long long limit of about
// 9.2e18, so from_chars cannot overflow here.
std::optional<long long> whole_number(std::string_view digits) {
    long long number = 0;
    if (digits.empty() || digits.size() > longest_number)
        return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

// Joins names for a sentence: {"A", "B", "C"} gives "A, B and C", and one name stands alone.
std::string names_joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (at > 0)
            text += at + 1 == names.size() ? " and " : ", ";
        text += names[at];
    }
    return text;
}

} // namespace

std::optional<long long> unit_number_of(const OutlineUnit& unit) {
    return whole_number(unit.number_text);
}

std::optional<int> schema_of(const OutlineSection& section) {
    const auto number = whole_number(section.schema_text);
    // A schema above the int range is read as no schema at all, the same as text that is not a
    // number.
    if (!number || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

Finding mission_finding(Severity severity, Rule rule, int line, std::string text) {
    Finding finding;
    finding.severity = severity;
    finding.rule = rule;
    finding.line = line;
    finding.text = std::move(text);
    return finding;
}

Finding unit_finding(const OutlineSection& section, const OutlineUnit& unit, Severity severity,
                     Rule rule, int line, CheckedField field, std::string text) {
    Finding finding = mission_finding(severity, rule, line, std::move(text));
    // The difficulty and the unit number stay empty when their texts do not read as numbers.
    finding.difficulty = schema_of(section);
    finding.unit_header_line = unit.header_line;
    finding.unit_number = unit_number_of(unit);
    finding.field = field;
    return finding;
}

std::string section_title(const OutlineSection& section) {
    const auto schema = schema_of(section);
    // When the schema does not fit an int, the header's own digits name the section.
    return schema ? difficulty_name(*schema) : "Schema " + std::string(section.schema_text);
}

std::string unit_title(const OutlineSection& section, const OutlineUnit& unit) {
    return section_title(section) + " unit " + std::string(unit.number_text);
}

void check_map_settings(const MissionDocument& document, std::vector<Finding>& findings) {
    std::vector<std::string_view> missing;
    for (const MapSettingPlace& setting : map_setting_places) {
        // The planet type is any text.
        if (setting.line == planet_type_line)
            continue;
        const int line = setting.line;
        // A setting whose line lies past the mission's end is not checked. It is collected
        // instead, so that all such settings go into the single short_mission finding below.
        if (line > document.line_count()) {
            missing.push_back(setting.name);
            continue;
        }
        const std::string_view text = document.line(line);
        const std::optional<ValueFinding> found =
            holds_setting(text) ? map_setting_finding(setting, read_value(text))
                                : not_a_setting_finding(setting.name, text);
        if (!found)
            continue;
        findings.push_back(mission_finding(found->severity, found->rule, line, found->text));
        findings.back().field = MapSettingField{line};
    }
    if (!missing.empty())
        findings.push_back(mission_finding(
            Severity::warning, Rule::short_mission, std::max(document.line_count(), 1),
            "The mission ends at line " + std::to_string(document.line_count()) +
                ", before the map settings' lines: it has none for " + names_joined(missing) +
                "."));
}

std::vector<Finding> check_mission(const MissionDocument& document,
                                   const KnownUnitTypes* known_types) {
    std::vector<Finding> findings;
    check_map_settings(document, findings);
    const std::vector<OutlineSection> sections = outline_of(document);
    check_sections(sections, findings);
    check_units(document, sections, known_types, findings);
    // Findings arrive grouped by check. The stable sort orders them by line, and findings on one
    // line keep the order in which the checks ran, with map settings first.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

FindingCount count_of(const std::vector<Finding>& findings) {
    FindingCount count;
    for (const Finding& finding : findings)
        ++(finding.severity == Severity::error ? count.errors : count.warnings);
    return count;
}

} // namespace kestrel
