/*
 * Checks whether a difficulty's section of units is regular, and holds the text helpers those
 * checks share. check_blocks reports blocks shorter than the lines the editor reads, and compares
 * the keys of each later block with those of a model block. check_numbering follows the header
 * numbers in file order for their form, repeats, gaps and order. find_count_line looks before the
 * first unit for the line that states the count. Each check adds messages to the section's
 * irregularities and leaves the units as they are.
 */
#include "document/unit_section_checks.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"

#include <algorithm>
#include <map>

namespace kestrel {
namespace {

// Only the ASCII letters A to Z are lowered; every other byte, including those of UTF-8 text,
// stays as it is.
std::string lower_case(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::string line_named(int line) {
    return "line " + std::to_string(line);
}

// Compares offsets 1 to unit_lines_read - 1, since offset 0 is the header, whose number differs
// from unit to unit. Only the first differing line is reported, so a block gets one block_shape
// irregularity at most.
void check_shape(const MissionDocument& document, UnitSection& section, const UnitBlock& model,
                 const UnitBlock& block) {
    for (int offset = 1; offset < unit_lines_read; ++offset) {
        const std::string_view key = key_of(document.line(block.header_line + offset));
        const std::string_view model_key = key_of(document.line(model.header_line + offset));
        if (same_key(key, model_key))
            continue;
        section.irregularities.push_back(
            {Irregularity::Kind::block_shape, block.header_line + offset,
             "The block of " + unit_named(section, block) + " has \"" + std::string(key) +
                 "\" at " + line_named(block.header_line + offset) + " where the block of unit " +
                 model.number + " has \"" + std::string(model_key) + "\" (" +
                 line_named(model.header_line + offset) + ")."});
        return;
    }
}

// "unit 4" or "units 4 to 6".
std::string units_between(long long first, long long last) {
    // Both ends are included: 5 and 6 give "units 5 to 6", and 5 and 5 give "unit 5".
    return first == last ? "unit " + std::to_string(first)
                         : "units " + std::to_string(first) + " to " + std::to_string(last);
}

} // namespace

std::string_view trimmed(std::string_view line) {
    // Only blanks and tabs are trimmed; a line of nothing but them gives an empty view.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return line.substr(start, line.find_last_not_of(" \t") - start + 1);
}

std::string_view key_of(std::string_view line) {
    // Example: "  Health = 50;" gives "Health", and a line without "=", such as "{", is its own
    // key.
    const std::size_t equals = line.find('=');
    return trimmed(equals == std::string_view::npos ? line : line.substr(0, equals));
}

bool same_key(std::string_view key, std::string_view other) {
    // Both keys are copied and lowered, so "unitcount" and "UnitCount" count as the same key.
    return lower_case(key) == lower_case(other);
}

std::string unit_named(const UnitSection& section, const UnitBlock& block) {
    return "unit " + block.number + " of the " + section.difficulty + " units (" +
           line_named(block.header_line) + ")";
}

void check_blocks(const MissionDocument& document, UnitSection& section) {
    // The model is the first block long enough to compare. A short block is reported but is
    // neither compared nor made the model, so when the first unit is short, the next one that is
    // long enough becomes the model.
    const UnitBlock* model = nullptr;
    for (const UnitBlock& block : section.units) {
        if (block.line_count() < unit_lines_read) {
            section.irregularities.push_back(
                {Irregularity::Kind::short_block, block.header_line,
                 "The block of " + unit_named(section, block) + " ends at " +
                     line_named(block.last_line) + ": it has " +
                     std::to_string(block.line_count()) + " lines where the editor reads " +
                     std::to_string(unit_lines_read) + " from a unit's header line."});
            continue;
        }
        if (model)
            check_shape(document, section, *model, block);
        else
            model = &block;
    }
}

void check_numbering(UnitSection& section) {
    std::map<long long, int> seen; // number, header line
    // The unit before, when its number could be read.
    const UnitBlock* block_before = nullptr;
    long long before = 0;
    for (const UnitBlock& block : section.units) {
        const std::string& digits = block.number;
        // A header needs at least one digit, so digits[0] exists. Nine digits at most keeps the
        // number within an int, as next_number reads it.
        if ((digits.size() > 1 && digits[0] == '0') || digits.size() > 9) {
            section.irregularities.push_back(
                {Irregularity::Kind::numbering_form, block.header_line,
                 "The header at " + line_named(block.header_line) + " numbers its unit \"" +
                     digits + "\": " +
                     (digits[0] == '0' ? "with leading zeros." : "more than nine digits.")});
            // A badly written number breaks the chain. The next unit is not checked for a gap or
            // for order against it, and the number is not recorded in seen.
            block_before = nullptr;
            continue;
        }
        const long long number = std::stoll(digits);
        // A repeat is reported in place of a gap or an order check. Example: units 4 then 7 give a
        // gap of "units 5 to 6"; 4 then 3 give numbering_order; 4 then 4 give a repeat that names
        // both header lines.
        if (const auto first = seen.find(number); first != seen.end()) {
            section.irregularities.push_back(
                {Irregularity::Kind::numbering_repeat, block.header_line,
                 "Unit " + digits + " of the " + section.difficulty + " units stands twice, at " +
                     line_named(first->second) + " and at " + line_named(block.header_line) + "."});
        } else if (block_before && number > before + 1) {
            section.irregularities.push_back(
                {Irregularity::Kind::numbering_gap, block.header_line,
                 "The " + section.difficulty + " units have no " +
                     units_between(before + 1, number - 1) + ": unit " + block_before->number +
                     " (" + line_named(block_before->header_line) + ") is followed by unit " +
                     digits + " (" + line_named(block.header_line) + ")."});
        } else if (block_before && number < before + 1) {
            section.irregularities.push_back(
                {Irregularity::Kind::numbering_order, block.header_line,
                 "Unit " + digits + " of the " + section.difficulty + " units (" +
                     line_named(block.header_line) + ") comes after unit " + block_before->number +
                     " (" + line_named(block_before->header_line) + ")."});
        }
        // emplace keeps a number's first header line, so every later repeat is paired with that
        // first one.
        seen.emplace(number, block.header_line);
        before = number;
        block_before = &block;
    }
}

void find_count_line(const MissionDocument& document, UnitSection& section) {
    // Only the lines between the section header and its first unit are searched; with no units,
    // the search runs to the section's end.
    const int end =
        section.units.empty() ? section.last_line : section.units.front().header_line - 1;
    std::vector<int> candidates;
    for (int line = section.header_line + 1; line <= end; ++line) {
        const std::string_view text = document.line(line);
        if (!holds_setting(text))
            continue;
        const std::string key = lower_case(key_of(text));
        // "num" also matches keys such as "UnitNumber". Example: "NumUnits=5;" and "UnitCount =
        // 5;" qualify, but "Units=5;" does not.
        const bool names_a_count =
            key.find("unit") != std::string::npos &&
            (key.find("count") != std::string::npos || key.find("num") != std::string::npos);
        if (names_a_count)
            candidates.push_back(line);
    }
    // With two or more candidates, the irregularity points at the second one, and no count line is
    // kept.
    if (candidates.size() > 1) {
        section.irregularities.push_back(
            {Irregularity::Kind::count_ambiguous, candidates[1],
             "Both " + line_named(candidates[0]) + " and " + line_named(candidates[1]) +
                 " state a count of the " + section.difficulty +
                 " units: the editor cannot tell which one to keep right."});
        return;
    }
    if (candidates.empty())
        return;
    const int line = candidates.front();
    const std::string value = read_value(document.line(line));
    // Example: "NumUnits=5;" with five blocks becomes count_line. A value of 4, or one that is not
    // a number, gives count_mismatch.
    if (is_number(value) && numeric_value(value) == static_cast<double>(section.units.size())) {
        section.count_line = line;
        return;
    }
    section.irregularities.push_back(
        {Irregularity::Kind::count_mismatch, line,
         "The count of the " + section.difficulty + " units at " + line_named(line) + " (" +
             std::string(trimmed(document.line(line))) + ") is not the " +
             std::to_string(section.units.size()) + " units the section holds."});
}

} // namespace kestrel
