/*
 * Pastes units' blocks from a text into a difficulty's section of units. paste_units first gets
 * the section from changeable_section, and blocks_of then cuts the text into blocks at lines
 * ending with [unitN]. A text holding a section header, stray lines before the first unit, short
 * blocks or unbalanced braces is refused. Each block is then compared with the section's first
 * unit before appended_blocks receives them all. A refusal starts with not_done, and
 * appended_blocks is reached only when every block passes.
 */
#include "document/unit_block_parts.hpp"
#include "document/unit_blocks.hpp"
#include "document/unit_lookup.hpp"
#include "document/unit_section_checks.hpp"

namespace kestrel {
namespace {

// Opens every refusal paste_units returns, and is also handed to changeable_section and
// appended_blocks.
constexpr std::string_view not_done = "Nothing was pasted.";

// A unit's block found in a pasted text, and the line of the text it starts at.
struct TextBlock {
    // One-based line of the pasted text that holds the block's header.
    int first_line = 0;
    BlockLines lines;
};

std::string of_the_text(int line) {
    return "line " + std::to_string(line) + " of the text";
}

// Why the block cannot be pasted as a unit's block: too short, or braces that do not balance.
std::string block_fault(const TextBlock& block) {
    const std::string unit = "The unit at " + of_the_text(block.first_line);
    if (block.lines.size() < static_cast<std::size_t>(unit_lines_read))
        return unit + " has " + std::to_string(block.lines.size()) +
               " lines where the editor reads " + std::to_string(unit_lines_read) +
               " from a unit's header line.";
    // Only lines holding nothing but one brace count, from the line after the header. The first
    // "}" with nothing open is reported at once; an unclosed "{" is named by its earliest line.
    std::vector<int> open_braces;
    for (std::size_t at = 1; at < block.lines.size(); ++at) {
        const std::string_view brace = trimmed(block.lines[at]);
        const int line = block.first_line + static_cast<int>(at);
        if (brace == "{")
            open_braces.push_back(line);
        else if (brace == "}" && open_braces.empty())
            return "The \"}\" at " + of_the_text(line) + " closes no \"{\" of its unit's block.";
        else if (brace == "}")
            open_braces.pop_back();
    }
    if (!open_braces.empty())
        return unit + " opens a \"{\" at " + of_the_text(open_braces.front()) +
               " that its block does not close.";
    // An empty message means the block can be pasted.
    return {};
}

// The units' blocks of the text: each from its header line to the line before the next one,
// blank lines after it left out. Nothing, with why, when the text holds anything else.
std::vector<TextBlock> blocks_of(std::string_view text, std::string& refusal) {
    // The byte limit is checked before the text is split into lines, the line limit right after.
    if (text.size() > max_mission_bytes) {
        refusal = "The text is larger than a mission can be.";
        return {};
    }
    const std::vector<LineSpan> spans = text_line_spans(text);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines)) {
        refusal = "The text has more lines than a mission can hold.";
        return {};
    }
    std::vector<TextBlock> blocks;
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const std::string_view line = text.substr(spans[at].start, spans[at].length);
        // The text's lines are numbered from one, as the messages show them.
        const int number = static_cast<int>(at) + 1;
        if (header_number(line, schema_header_prefix)) {
            refusal = "The text holds a section's header at " + of_the_text(number) +
                      ": only units' blocks can be pasted.";
            return {};
        }
        // Every line from a header on joins the latest block, blank ones included; blank lines
        // before the first header are passed over.
        if (header_number(line, unit_header_prefix))
            blocks.push_back({number, {}});
        else if (blocks.empty() && !trimmed(line).empty()) {
            refusal = "The text does not start with a unit's header line (one that ends with "
                      "[unitN]): " +
                      of_the_text(number) + " comes first.";
            return {};
        }
        if (!blocks.empty())
            blocks.back().lines.emplace_back(line);
    }
    if (blocks.empty()) {
        refusal = "The text holds no unit's block: no line of it ends with [unitN].";
        return {};
    }
    for (TextBlock& block : blocks) {
        while (trimmed(block.lines.back()).empty())
            block.lines.pop_back();
        // The first faulty block ends the whole paste.
        if (std::string fault = block_fault(block); !fault.empty()) {
            refusal = std::move(fault);
            return {};
        }
    }
    return blocks;
}

} // namespace

UnitsChange paste_units(const MissionDocument& document, std::string_view difficulty_text,
                        std::string_view text) {
    const ChangeableSection changeable = changeable_section(document, difficulty_text, not_done);
    if (!changeable.section)
        return refused_change(changeable.refusal);
    const UnitSection& section = *changeable.section;
    std::string refusal;
    std::vector<TextBlock> blocks = blocks_of(text, refusal);
    if (!refusal.empty())
        return refused_change(std::string(not_done) + " " + refusal);
    std::vector<BlockLines> pasted;
    // A section with no units gives no model, and its pasted blocks are then taken without a shape
    // check.
    const BlockLines model_lines =
        section.units.empty() ? BlockLines{} : lines_of(document, section.units.front());
    for (TextBlock& block : blocks) {
        if (!model_lines.empty()) {
            const UnitBlock& model = section.units.front();
            // Each block is compared with the section's first unit. offset counts lines from the
            // header, so the message names line first_line + offset of the text and line
            // header_line + offset of the document.
            if (const auto offset = shape_difference(block.lines, model_lines)) {
                const auto at = static_cast<std::size_t>(*offset);
                return refused_change(
                    std::string(not_done) + " The unit at " + of_the_text(block.first_line) +
                    " has \"" + std::string(key_of(block.lines[at])) + "\" at " +
                    of_the_text(block.first_line + *offset) + " where the " + section.difficulty +
                    " units' blocks have \"" + std::string(key_of(model_lines[at])) + "\" (line " +
                    std::to_string(model.header_line + *offset) + ").");
            }
        }
        // The lines are moved out of blocks, which is not read again.
        pasted.push_back(std::move(block.lines));
    }
    return appended_blocks(document, section, std::move(pasted), not_done);
}

} // namespace kestrel
