/*
 * Finds a mission's sections of units and what in them is irregular. section_at runs fixed steps.
 * find_section_end sets the section's last line, and find_blocks cuts that range into unit blocks
 * at [unitN] headers while it tracks brace depth. check_groups, check_blocks, check_numbering and
 * find_count_line then read those blocks, and the irregularities they add are sorted by line.
 * unit_section builds the one section the unit lookup uses and unit_sections builds every section;
 * both put a repeated schema header first.
 */
#include "document/unit_sections.hpp"

#include "document/unit_lookup.hpp"
#include "document/unit_section_checks.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kestrel {
namespace {

// Only the exact texts "0", "1" and "2" name a difficulty, so "00" becomes "Schema 00".
std::string difficulty_of_schema(std::string_view number) {
    if (number == "0")
        return "Easy";
    if (number == "1")
        return "Medium";
    if (number == "2")
        return "Hard";
    return "Schema " + std::string(number);
}

// The last line of the section whose header is at header_line; an irregularity when its "{" is
// not closed before the next section.
void find_section_end(const MissionDocument& document, UnitSection& section) {
    int limit = document.line_count();
    for (int line = section.header_line + 1; line <= document.line_count(); ++line) {
        if (header_number(document.line(line), schema_header_prefix)) {
            limit = line - 1;
            break;
        }
    }
    section.last_line = limit;
    int first = section.header_line + 1;
    // Blank lines between the header and "{" are passed over. When the first other line is not
    // "{", the section keeps limit as its last line.
    while (first <= limit && trimmed(document.line(first)).empty())
        ++first;
    if (first > limit || trimmed(document.line(first)) != "{")
        return;
    int depth = 0;
    for (int line = first; line <= limit; ++line) {
        const std::string_view brace = trimmed(document.line(line));
        depth += brace == "{" ? 1 : brace == "}" ? -1 : 0;
        if (depth == 0) {
            section.last_line = line;
            return;
        }
    }
    // An unclosed section keeps limit as its last line, and the message says where the search
    // stopped.
    const std::string where =
        limit < document.line_count() ? "before line " + std::to_string(limit + 1) : "at all";
    section.irregularities.push_back({Irregularity::Kind::unclosed_section, section.header_line,
                                      "The " + section.difficulty + " section (line " +
                                          std::to_string(section.header_line) +
                                          ") opens a \"{\" at line " + std::to_string(first) +
                                          " that is not closed " + where + "."});
}

// The units' blocks, and the "{" line of the group each stands in (0 for none).
std::vector<int> find_blocks(const MissionDocument& document, UnitSection& section) {
    std::vector<int> groups;
    std::vector<int> open_braces;
    // Set while a block is open, to the number of braces open at its header; a larger count later
    // means the block opened a brace of its own.
    std::optional<std::size_t> block_depth; // of the block still open, its header's depth
    const auto close_block = [&](int last_line) {
        if (!block_depth)
            return;
        UnitBlock& block = section.units.back();
        block.last_line = last_line;
        // open_braces[*block_depth] is the first "{" opened inside the block, the one the message
        // names.
        if (open_braces.size() > *block_depth)
            section.irregularities.push_back(
                {Irregularity::Kind::unbalanced_block, block.header_line,
                 "The block of " + unit_named(section, block) + " opens a \"{\" at line " +
                     std::to_string(open_braces[*block_depth]) +
                     " that it does not close before line " + std::to_string(last_line + 1) + "."});
        block_depth.reset();
    };
    for (int line = section.header_line + 1; line <= section.last_line; ++line) {
        const std::string_view text = document.line(line);
        if (const auto number = header_number(text, unit_header_prefix)) {
            close_block(line - 1);
            section.units.push_back({line, line, std::string(*number)});
            groups.push_back(open_braces.empty() ? 0 : open_braces.back());
            block_depth = open_braces.size();
            continue;
        }
        // A "}" met while the open braces equal the block's depth closes the group around the
        // header, so the block ends on the line before it. The section's own closing "}" ends the
        // last block this way, just inside the section.
        const std::string_view brace = trimmed(text);
        if (brace == "{") {
            open_braces.push_back(line);
        } else if (brace == "}") {
            // The brace that closes the group the block stands in is not the block's.
            if (block_depth && open_braces.size() == *block_depth)
                close_block(line - 1);
            if (!open_braces.empty())
                open_braces.pop_back();
        }
    }
    close_block(section.last_line);
    return groups;
}

void check_groups(UnitSection& section, const std::vector<int>& groups) {
    // groups holds one entry for each unit, in the same order, so groups[at] belongs to units[at].
    // Each unit is compared with the first unit, not with its neighbour.
    for (std::size_t at = 1; at < groups.size(); ++at) {
        if (groups[at] == groups[0])
            continue;
        const UnitBlock& block = section.units[at];
        section.irregularities.push_back(
            {Irregularity::Kind::units_apart, block.header_line,
             "The header of " + unit_named(section, block) +
                 " stands in another group of braces than the section's first unit (line " +
                 std::to_string(section.units[0].header_line) + ")."});
    }
}

UnitSection section_at(const MissionDocument& document, int header_line,
                       std::string_view schema_number) {
    UnitSection section;
    section.difficulty = difficulty_of_schema(schema_number);
    section.header_line = header_line;
    // The order matters: find_blocks reads last_line, and the checks read the units find_blocks
    // filled. stable_sort keeps the irregularities of one line in the order the checks found them.
    find_section_end(document, section);
    const std::vector<int> groups = find_blocks(document, section);
    check_groups(section, groups);
    check_blocks(document, section);
    check_numbering(section);
    find_count_line(document, section);
    std::stable_sort(section.irregularities.begin(), section.irregularities.end(),
                     [](const Irregularity& a, const Irregularity& b) { return a.line < b.line; });
    return section;
}

void note_repeat(UnitSection& section, int other_header_line) {
    const auto [first, second] = std::minmax(section.header_line, other_header_line);
    // Inserted at the front after the sort, so it is the first message refusal gives.
    section.irregularities.insert(section.irregularities.begin(),
                                  {Irregularity::Kind::repeated_section, section.header_line,
                                   "The header of the " + section.difficulty +
                                       " section stands twice, at line " + std::to_string(first) +
                                       " and at line " + std::to_string(second) + "."});
}

} // namespace

std::optional<int> UnitSection::next_number() const {
    if (units.empty())
        return std::nullopt;
    const std::string& last = units.back().number;
    int number = 0;
    // The whole text must parse as an int. "12" gives 13, while the int maximum gives nothing,
    // since one more would overflow.
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), number);
    if (error != std::errc{} || end != last.data() + last.size() ||
        number == std::numeric_limits<int>::max())
        return std::nullopt;
    return number + 1;
}

const UnitBlock* UnitSection::unit_at(int header_line) const {
    // lower_bound needs the units in file order, which find_blocks keeps by appending each header
    // as it meets it.
    const auto found =
        std::lower_bound(units.begin(), units.end(), header_line,
                         [](const UnitBlock& block, int line) { return block.header_line < line; });
    return found != units.end() && found->header_line == header_line ? &*found : nullptr;
}

std::string UnitSection::refusal() const {
    constexpr std::size_t most_told = 3;
    std::string message;
    // Example: five irregularities give the first three messages, joined by blanks, then " (2 more
    // irregularities in the section.)".
    for (std::size_t at = 0; at < irregularities.size() && at < most_told; ++at)
        message += (at ? " " : "") + irregularities[at].message;
    if (irregularities.size() > most_told)
        message += " (" + std::to_string(irregularities.size() - most_told) +
                   " more irregularities in the section.)";
    return message;
}

std::optional<UnitSection> unit_section(const MissionDocument& document,
                                        std::string_view difficulty_text) {
    const std::string header = schema_header_for(difficulty_text);
    const ScanResult found = scan(document, header, 1);
    if (!found.found)
        return std::nullopt;
    // The found line ends with the schema header, so header_number has digits to give here.
    UnitSection section = section_at(
        document, found.index, *header_number(document.line(found.index), schema_header_prefix));
    // A later line ending with the same header is only noted; the section stays the one at the
    // first line.
    if (const ScanResult again = scan(document, header, found.index + 1); again.found)
        note_repeat(section, again.index);
    return section;
}

std::vector<UnitSection> unit_sections(const MissionDocument& document) {
    std::vector<std::pair<int, std::string_view>> headers;
    for (int line = 1; line <= document.line_count(); ++line)
        if (const auto number = header_number(document.line(line), schema_header_prefix))
            headers.emplace_back(line, *number);
    std::vector<UnitSection> sections;
    for (const auto& header : headers) {
        sections.push_back(section_at(document, header.first, header.second));
        // Each section whose schema number also stands on another header line is marked, with the
        // first such other line. The numbers are compared as texts.
        const auto other = std::find_if(headers.begin(), headers.end(), [&](const auto& another) {
            return another.second == header.second && another.first != header.first;
        });
        if (other != headers.end())
            note_repeat(sections.back(), other->first);
    }
    return sections;
}

} // namespace kestrel
