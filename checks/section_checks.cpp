/*
 * Checks the mission's structure: whether each of the three difficulty sections appears exactly
 * once, and, in each section, whether the editor can find, tell apart and count up its unit
 * numbers without gaps and whether every unit block is long enough. check_sections runs the header
 * check over all sections first and then the numbering and block-length checks section by section,
 * appending to the caller's findings. A finding about a unit as a whole sits on its header line
 * with no field.
 */
#include "checks/check_steps.hpp"

#include <algorithm>
#include <map>

namespace kestrel {
namespace {

constexpr int difficulties = 3;
// The unit lookup writes a number in at most 15 digits before it turns to an exponent.
constexpr std::size_t longest_found_number = 15;
// A unit's header and the lines below it that the editor reads.
constexpr int lines_read = last_unit_offset + 1;

// A finding about a unit as a whole, at its header line.
Finding header_finding(const OutlineSection& section, const OutlineUnit& unit, Severity severity,
                       Rule rule, std::string text) {
    return unit_finding(section, unit, severity, rule, unit.header_line, std::monostate{},
                        std::move(text));
}

// Names the numbers strictly between two present ones. After 3 and before 5 gives "unit 4 is
// missing", 3 and 6 gives "units 4 and 5 are missing", and 3 and 9 gives "units 4 to 8 are
// missing". Callers pass numbers at least 2 apart.
std::string missing_numbers(long long after, long long before) {
    if (before - after == 2)
        return "unit " + std::to_string(after + 1) + " is missing";
    if (before - after == 3)
        return "units " + std::to_string(after + 1) + " and " + std::to_string(after + 2) +
               " are missing";
    return "units " + std::to_string(after + 1) + " to " + std::to_string(before - 1) +
           " are missing";
}

void check_section_headers(const std::vector<OutlineSection>& sections,
                           std::vector<Finding>& findings) {
    for (int schema = 0; schema < difficulties; ++schema) {
        const std::string schema_text = std::to_string(schema);
        const std::string header = "[Schema " + schema_text + "]";
        const OutlineSection* first = nullptr;
        for (const OutlineSection& section : sections) {
            // A section counts for a difficulty only when its schema text is exactly "0", "1" or
            // "2", so "[Schema 01]" is neither Easy's section nor a repeat of it.
            if (section.schema_text != schema_text)
                continue;
            if (!first) {
                first = &section;
                continue;
            }
            findings.push_back(
                mission_finding(Severity::error, Rule::repeated_section, section.header_line,
                                "A second " + difficulty_name(schema) + " section (" + header +
                                    ") starts here: the editor reads only the first, at line " +
                                    std::to_string(first->header_line) +
                                    ". Move these units into the first section."));
            findings.back().difficulty = schema;
        }
        if (first)
            continue;
        findings.push_back(mission_finding(Severity::warning, Rule::missing_section, 1,
                                           "The mission has no " + difficulty_name(schema) +
                                               " section (a line ending with " + header +
                                               "): the editor finds no " + difficulty_name(schema) +
                                               " units. Add the section with its units."));
        findings.back().difficulty = schema;
    }
}

void check_unit_numbers(const OutlineSection& section, std::vector<Finding>& findings) {
    // The highest number is found before any finding is made, so the suggested free number,
    // highest + 1, lies past every number in the section: with 0, 1 and 1 it suggests 2.
    long long highest = -1;
    for (const OutlineUnit& unit : section.units)
        highest = std::max(highest, unit_number_of(unit).value_or(-1));
    std::map<long long, const OutlineUnit*> first_of_number;
    for (const OutlineUnit& unit : section.units) {
        const auto number = unit_number_of(unit);
        const std::string title = unit_title(section, unit);
        // A unit whose number does not read or runs over 15 digits gets this finding and stays out
        // of the repeat and gap checks.
        if (!number || unit.number_text.size() > longest_found_number) {
            findings.push_back(
                header_finding(section, unit, Severity::error, Rule::unreachable_unit,
                               "The header of " + title +
                                   " is never found: the editor writes a unit number in "
                                   "at most 15 digits. Give the unit a shorter number."));
            continue;
        }
        // Example: "[unit04]" reads as 4, and the lookup writes "4", so the header is never found.
        // The unit still counts as number 4 below, so the second of [unit04] and [unit4] in one
        // section is also reported as a repeat.
        if (unit.number_text != std::to_string(*number)) {
            findings.push_back(header_finding(
                section, unit, Severity::error, Rule::unreachable_unit,
                "The header [unit" + std::string(unit.number_text) +
                    "] is never found: the editor looks for [unit" + std::to_string(*number) +
                    "]. Write the number without leading zeros."));
        }
        // try_emplace keeps the first unit of each number, which the repeat finding points back
        // to. A later unit with that number leaves the map unchanged.
        const auto [place, added] = first_of_number.try_emplace(*number, &unit);
        if (!added)
            findings.push_back(header_finding(
                section, unit, Severity::error, Rule::numbering_repeat,
                title + " is numbered again: the editor shows only the first " + title +
                    ", at line " + std::to_string(place->second->header_line) +
                    ". Give this one a number of its own, such as " + std::to_string(highest + 1) +
                    "."));
    }
    // The map is ordered by number, so each gap lies between neighbouring entries, and the finding
    // goes on the first unit after it. Numbers below the lowest one present are not checked.
    for (auto at = first_of_number.begin(); at != first_of_number.end(); ++at) {
        const auto next = std::next(at);
        if (next == first_of_number.end() || next->first == at->first + 1)
            continue;
        findings.push_back(header_finding(
            section, *next->second, Severity::warning, Rule::numbering_gap,
            "The " + section_title(section) + " units skip from " + std::to_string(at->first) +
                " to " + std::to_string(next->first) + ": " +
                missing_numbers(at->first, next->first) + ". Number them without gaps."));
    }
}

void check_block_lengths(const OutlineSection& section, std::vector<Finding>& findings) {
    for (const OutlineUnit& unit : section.units) {
        const int lines = unit.last_line - unit.header_line + 1;
        if (lines >= lines_read)
            continue;
        findings.push_back(header_finding(
            section, unit, Severity::error, Rule::short_unit_block,
            unit_title(section, unit) + " has " + std::to_string(lines) +
                (lines == 1 ? " line" : " lines") + " where the editor reads " +
                std::to_string(lines_read) +
                ", its header and the ten below it: it would read and write the lines that "
                "follow as this unit's. Complete the block."));
    }
}

} // namespace

void check_sections(const std::vector<OutlineSection>& sections, std::vector<Finding>& findings) {
    check_section_headers(sections, findings);
    for (const OutlineSection& section : sections) {
        check_unit_numbers(section, findings);
        check_block_lengths(section, findings);
    }
}

} // namespace kestrel
