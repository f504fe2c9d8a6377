/*
 * Shared helpers for the mission check tests: a mission with no problems to alter line by line, a
 * formatter for unit lines, Google Test printers for findings, and a call that parses lines and
 * runs the checks on them.
 */
#include "check_samples.hpp"

#include "checks/mission_checks.hpp"
#include "document/mission_document.hpp"

#include <stdexcept>

namespace kestrel {

// Defined in namespace kestrel so Google Test finds it by argument-dependent lookup, printing for
// example "19: severity [rule] text" for a failed comparison.
void PrintTo(const Finding& finding, std::ostream* out) {
    *out << finding.line << ": " << severity_name(finding.severity) << " ["
         << rule_name(finding.rule) << "] " << finding.text;
}

} // namespace kestrel

namespace kestrel::tests {

Lines clean_mission_lines() {
    Lines lines = map_settings_lines();
    // The first 25 lines hold the map settings; three schemas with two unit blocks each follow.
    lines.resize(25);
    const auto append = [&lines](const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    // place runs 1 to 6 over all units, so each unit gets its own values; for example schema 1's
    // first unit has place 3 and gets 300 and 150.
    int place = 1;
    for (const char* schema : {"0", "1", "2"}) {
        append({std::string("\t[Schema ") + schema + "]", "\t\t{"});
        for (int unit = 0; unit < 2; ++unit, ++place)
            append(unit_block(unit, {"CORAK", std::to_string(place * 100), "0",
                                     std::to_string(place * 50), "1", "100", "90", "0"}));
        append({"\t\t}"});
    }
    return lines;
}

// Line numbers count from 1; at() throws out_of_range for a line outside the list.
Lines with_lines(Lines lines, const std::vector<std::pair<int, std::string>>& changes) {
    for (const auto& [line, text] : changes)
        lines.at(static_cast<std::size_t>(line - 1)) = text;
    return lines;
}

// For example, unit_line("Unitname", "CORAK") gives "\t\t\tUnitname=CORAK;".
std::string unit_line(std::string_view key, std::string_view value) {
    return "\t\t\t" + std::string(key) + "=" + std::string(value) + ";";
}

void PrintTo(const Found& found, std::ostream* out) {
    *out << "{" << rule_name(found.rule) << " at " << found.line << ", "
         << severity_name(found.severity) << "}";
}

// Lines that do not parse as a mission throw, so the test fails with the reason instead of
// checking nothing.
std::vector<Finding> check_lines(const Lines& lines, const KnownUnitTypes* known_types) {
    const auto document = MissionDocument::from_bytes(crlf_lines(lines));
    if (!document)
        throw std::runtime_error("the sample does not fit a mission");
    return check_mission(*document, known_types);
}

// Keeps rule, line and severity and drops the text, so tests can compare findings without their
// wording.
std::vector<Found> found_in(const std::vector<Finding>& findings) {
    std::vector<Found> found;
    for (const Finding& finding : findings)
        found.push_back({finding.rule, finding.line, finding.severity});
    return found;
}

} // namespace kestrel::tests
