#include "document/unit_blocks.hpp"

#include "document/unit_block_parts.hpp"
#include "document/unit_lookup.hpp"
#include "document/unit_section_checks.hpp"

#include <algorithm>

namespace kestrel {
namespace {

std::string refused(std::string_view not_done, std::string_view why) {
    return std::string(not_done) + " " + std::string(why);
}

// The count line saying count instead, all else of it as it stood: its value is a number.
std::string with_count(std::string_view line, std::size_t count) {
    const std::size_t value_start = line.find('=') + 1;
    const std::string_view value = line.substr(value_start, line.size() - 1 - value_start);
    const std::size_t number_start = value_start + value.find_first_not_of(" \t");
    const std::size_t number_end = value_start + value.find_last_not_of(" \t") + 1;
    return std::string(line.substr(0, number_start)) + std::to_string(count) +
           std::string(line.substr(number_end));
}

// The change as planned, with the section's count line (where it has one) set to the units it
// will hold, when the section comes out of it regular and holding as many units as it should: a
// last look at the outcome, so that a file the rules above did not foresee is refused rather than
// changed into one they would refuse.
UnitsChange counted_and_checked(const MissionDocument& document, const UnitSection& section,
                                UnitsChange change, std::size_t units_after,
                                std::string_view not_done) {
    if (section.count_line) {
        const std::string_view count_line = document.line(*section.count_line);
        change.edits.push_back(
            {*section.count_line, std::string(count_line), with_count(count_line, units_after)});
    }
    MissionDocument changed = document;
    changed.make_again(change.edits);
    const std::optional<UnitSection> after = unit_section(changed, section.difficulty);
    if (after && after->is_regular() && after->units.size() == units_after)
        return change;
    const std::string why = after && !after->is_regular()
                                ? after->refusal()
                                : "The " + section.difficulty + " section would not hold " +
                                      std::to_string(units_after) + " units.";
    return refused_change(refused(not_done, "Afterwards: " + why));
}

} // namespace

UnitsChange refused_change(std::string refusal) {
    UnitsChange change;
    change.refusal = std::move(refusal);
    return change;
}

ChangeableSection changeable_section(const MissionDocument& document,
                                     std::string_view difficulty_text, std::string_view not_done) {
    std::optional<UnitSection> section = unit_section(document, difficulty_text);
    if (!section)
        return {std::nullopt, refused(not_done, "The mission has no line that ends with " +
                                                    schema_header_for(difficulty_text) + ".")};
    if (!section->is_regular())
        return {std::nullopt, refused(not_done, section->refusal())};
    return {std::move(section), {}};
}

std::vector<const UnitBlock*> chosen_blocks(const UnitSection& section,
                                            const std::vector<int>& header_lines,
                                            std::string_view not_done, std::string& refusal) {
    std::vector<int> lines = header_lines;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    if (lines.empty()) {
        refusal = refused(not_done, "No unit was chosen.");
        return {};
    }
    std::vector<const UnitBlock*> blocks;
    for (const int line : lines) {
        const UnitBlock* block = section.unit_at(line);
        if (!block) {
            refusal = refused(not_done, "Line " + std::to_string(line) +
                                            " is not the header of one of the " +
                                            section.difficulty + " units.");
            return {};
        }
        blocks.push_back(block);
    }
    return blocks;
}

BlockLines lines_of(const MissionDocument& document, const UnitBlock& block) {
    BlockLines lines;
    lines.reserve(static_cast<std::size_t>(block.line_count()));
    for (int line = block.header_line; line <= block.last_line; ++line)
        lines.emplace_back(document.line(line));
    return lines;
}

std::string renumbered(std::string_view header_line, long long number) {
    const std::size_t digits = header_number(header_line, unit_header_prefix)->size();
    return std::string(header_line.substr(0, header_line.size() - digits - 1)) +
           std::to_string(number) + "]";
}

std::optional<int> shape_difference(const BlockLines& block, const BlockLines& model) {
    for (int offset = 1; offset < unit_lines_read; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (!same_key(key_of(block[at]), key_of(model[at])))
            return offset;
    }
    return std::nullopt;
}

UnitsChange appended_blocks(const MissionDocument& document, const UnitSection& section,
                            std::vector<BlockLines> blocks, std::string_view not_done) {
    const std::optional<int> next = section.next_number();
    if (!next)
        return refused_change(refused(not_done, "The " + section.difficulty + " section (line " +
                                                    std::to_string(section.header_line) +
                                                    ") holds no units: the editor cannot tell "
                                                    "where units go in it or how they are "
                                                    "numbered."));
    const long long last_number = *next + static_cast<long long>(blocks.size()) - 1;
    if (last_number > max_unit_number)
        return refused_change(refused(not_done, "The units would be numbered up to " +
                                                    std::to_string(last_number) +
                                                    ", past the nine digits the editor numbers "
                                                    "units with."));
    std::size_t added_lines = 0;
    for (const BlockLines& block : blocks)
        added_lines += block.size();
    const std::size_t line_count = static_cast<std::size_t>(document.line_count()) + added_lines;
    if (line_count > static_cast<std::size_t>(max_mission_lines))
        return refused_change(refused(not_done, "The mission would have " +
                                                    std::to_string(line_count) +
                                                    " lines; the editor holds at most " +
                                                    std::to_string(max_mission_lines) + "."));
    UnitsChange change;
    const int at = section.units.back().last_line + 1;
    std::vector<std::string> lines;
    lines.reserve(added_lines);
    for (std::size_t number = 0; number < blocks.size(); ++number) {
        BlockLines& block = blocks[number];
        block[0] = renumbered(block[0], *next + static_cast<long long>(number));
        change.added_units.push_back(at + static_cast<int>(lines.size()));
        std::move(block.begin(), block.end(), std::back_inserter(lines));
    }
    change.edits.push_back(document.insertion(at, lines));
    const std::size_t units_after = section.units.size() + blocks.size();
    return counted_and_checked(document, section, std::move(change), units_after, not_done);
}

UnitsChange duplicate_units(const MissionDocument& document, std::string_view difficulty_text,
                            const std::vector<int>& header_lines, const BlockAdjustment& adjust) {
    constexpr std::string_view not_done = "Nothing was duplicated.";
    const ChangeableSection section = changeable_section(document, difficulty_text, not_done);
    if (!section.section)
        return refused_change(section.refusal);
    std::string refusal;
    const auto blocks = chosen_blocks(*section.section, header_lines, not_done, refusal);
    if (!refusal.empty())
        return refused_change(refusal);
    std::vector<BlockLines> copies;
    for (const UnitBlock* block : blocks) {
        BlockLines lines = lines_of(document, *block);
        if (adjust) {
            if (const std::string why = adjust(*block, lines); !why.empty())
                return refused_change(refused(not_done, why));
        }
        copies.push_back(std::move(lines));
    }
    return appended_blocks(document, *section.section, std::move(copies), not_done);
}

UnitsChange delete_units(const MissionDocument& document, std::string_view difficulty_text,
                         const std::vector<int>& header_lines) {
    constexpr std::string_view not_done = "Nothing was deleted.";
    const ChangeableSection changeable = changeable_section(document, difficulty_text, not_done);
    if (!changeable.section)
        return refused_change(changeable.refusal);
    const UnitSection& section = *changeable.section;
    std::string refusal;
    const auto blocks = chosen_blocks(section, header_lines, not_done, refusal);
    if (!refusal.empty())
        return refused_change(refusal);
    std::vector<bool> removed(section.units.size());
    for (const UnitBlock* block : blocks)
        removed[static_cast<std::size_t>(block - section.units.data())] = true;
    // Regular numbering: each unit is the first one's number and its place among those kept.
    long long number = std::stoll(section.units.front().number);
    std::vector<long long> numbers;
    for (std::size_t at = 0; at < section.units.size(); ++at)
        numbers.push_back(removed[at] ? -1 : number++);
    UnitsChange change;
    // From the last unit up, so that each edit leaves the lines above it where they were.
    for (std::size_t at = section.units.size(); at-- > 0;) {
        const UnitBlock& unit = section.units[at];
        const std::string_view header = document.line(unit.header_line);
        if (numbers[at] < 0)
            change.edits.push_back(document.removal(unit.header_line, unit.line_count()));
        else if (std::to_string(numbers[at]) != unit.number)
            change.edits.push_back(
                {unit.header_line, std::string(header), renumbered(header, numbers[at])});
    }
    const std::size_t units_after = section.units.size() - blocks.size();
    return counted_and_checked(document, section, std::move(change), units_after, not_done);
}

UnitsChange copy_units_to(const MissionDocument& document, std::string_view from_difficulty_text,
                          const std::vector<int>& header_lines,
                          std::string_view to_difficulty_text) {
    constexpr std::string_view not_done = "Nothing was copied.";
    const ChangeableSection from = changeable_section(document, from_difficulty_text, not_done);
    if (!from.section)
        return refused_change(from.refusal);
    if (schema_header_for(from_difficulty_text) == schema_header_for(to_difficulty_text))
        return refused_change(refused(not_done, "The units are " + from.section->difficulty +
                                                    " units already: choose another difficulty."));
    std::string refusal;
    const auto blocks = chosen_blocks(*from.section, header_lines, not_done, refusal);
    if (!refusal.empty())
        return refused_change(refusal);
    const ChangeableSection to = changeable_section(document, to_difficulty_text, not_done);
    if (!to.section)
        return refused_change(to.refusal);
    std::vector<BlockLines> copies;
    for (const UnitBlock* block : blocks)
        copies.push_back(lines_of(document, *block));
    if (!to.section->units.empty()) {
        const UnitBlock& model = to.section->units.front();
        if (const auto offset = shape_difference(copies.front(), lines_of(document, model))) {
            const int line = blocks.front()->header_line + *offset;
            return refused_change(refused(
                not_done, "The block of " + unit_named(*from.section, *blocks.front()) + " has \"" +
                              std::string(key_of(document.line(line))) + "\" at line " +
                              std::to_string(line) + " where the " + to.section->difficulty +
                              " units' blocks have \"" +
                              std::string(key_of(document.line(model.header_line + *offset))) +
                              "\" (line " + std::to_string(model.header_line + *offset) + ")."));
        }
    }
    return appended_blocks(document, *to.section, std::move(copies), not_done);
}

UnitsText units_text(const MissionDocument& document, std::string_view difficulty_text,
                     const std::vector<int>& header_lines) {
    constexpr std::string_view not_done = "Nothing was copied.";
    const ChangeableSection section = changeable_section(document, difficulty_text, not_done);
    if (!section.section)
        return {{}, section.refusal};
    std::string refusal;
    const auto blocks = chosen_blocks(*section.section, header_lines, not_done, refusal);
    if (!refusal.empty())
        return {{}, refusal};
    std::string text;
    for (const UnitBlock* block : blocks)
        for (int line = block->header_line; line <= block->last_line; ++line)
            text.append(document.line(line)).append("\n");
    return {std::move(text), {}};
}

} // namespace kestrel
