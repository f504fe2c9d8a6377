/*
 * Splits a table into units in two passes. The first pass walks the lines once: a section header
 * starts a section and resets the count of unit numbers seen, and a unit header inside a section
 * starts a unit whose provisional end is the line before the next header. The second pass narrows
 * each unit's end to its brace-closed block with block_end. Keys count repeats of a section or a
 * unit number, so duplicates stay apart. difficulty_of_schema labels a section by matching its
 * header text against schema_header_for.
 */
#include "compare/mission_outline.hpp"

#include "document/unit_lookup.hpp"

#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace kestrel {
namespace {

// Spaces and tabs go from both ends; an all-blank line gives an empty view, so it counts as
// neither "{" nor "}".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The last line of a unit's block that runs at most to last_line: the "}" that closes the "{"
// opened below its header, or the line before a "}" that closes more than the block opened (its
// section's).
int block_end(const MissionDocument& table, int header_line, int last_line) {
    // depth counts the braces opened since the header. Example: header, "{", "{", "}", "}" gives
    // depth 1, 2, 1, then 0 at the fifth line, which is returned. A "}" met at depth 0 closes the
    // section, so the block stops on the line above it.
    int depth = 0;
    for (int line = header_line + 1; line <= last_line; ++line) {
        const std::string_view text = trimmed(table.line(line));
        if (text == "{") {
            ++depth;
        } else if (text == "}") {
            if (depth == 0)
                return line - 1;
            if (--depth == 0)
                return line;
        }
    }
    // With no balancing "}" in range, the unit keeps its provisional end.
    return last_line;
}

} // namespace

std::vector<OutlinedUnit> outline_units(const MissionDocument& table) {
    std::vector<OutlinedUnit> units;
    std::map<std::string_view, int> schemas_seen;
    std::map<std::string_view, int> numbers_seen;
    std::optional<std::string_view> schema;
    int schema_occurrence = 0;
    // last_line 0 marks a unit still open, so a section header that follows a unit already closed
    // changes nothing.
    const auto end_last_unit = [&units](int line) {
        if (!units.empty() && units.back().last_line == 0)
            units.back().last_line = line;
    };
    for (int index = 1; index <= table.line_count(); ++index) {
        const std::string_view line = table.line(index);
        if (const auto section = header_number(line, schema_header_prefix)) {
            end_last_unit(index - 1);
            schema = section;
            // The count before the increment: a first [Schema 1] gets 0, a second gets 1.
            schema_occurrence = schemas_seen[*section]++;
            // Unit numbers are counted per section, so the same number in another section starts
            // again at 0.
            numbers_seen.clear();
            continue;
        }
        const auto number = header_number(line, unit_header_prefix);
        if (!number || !schema)
            continue;
        end_last_unit(index - 1);
        // The occurrence is also the count before the increment: two [unit3] headers in one
        // section get 0 and 1.
        units.push_back({{std::string(*schema), schema_occurrence, std::string(*number),
                          numbers_seen[*number]++},
                         index,
                         0});
    }
    // The last unit runs to the table's last line.
    end_last_unit(table.line_count());
    for (OutlinedUnit& unit : units)
        unit.last_line = block_end(table, unit.header_line, unit.last_line);
    return units;
}

std::string difficulty_of_schema(std::string_view schema) {
    constexpr std::array<std::string_view, 3> difficulties{"Easy", "Medium", "Hard"};
    // Builds the section's full header (prefix, name, "]") and compares it with each difficulty's
    // header, so the label follows schema_header_for rather than a fixed number.
    for (const std::string_view difficulty : difficulties)
        if (schema_header_for(difficulty) ==
            std::string(schema_header_prefix) + std::string(schema) + "]")
            return std::string(difficulty);
    // Sections that no difficulty's header matches keep their own name.
    return "Schema " + std::string(schema);
}

} // namespace kestrel
