#pragma once

#include "document/mission_document.hpp"
#include "document/mission_layout.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The lines a unit's fields are read from: its header line and the ten below it.
inline constexpr int unit_lines_read = last_unit_offset + 1;

// One unit of a section: its header line, which ends with [unitN], and the lines after it up to
// the next unit header, the "}" that closes the group of units it stands in, or the section's end.
struct UnitBlock {
    int header_line = 0;
    int last_line = 0;
    std::string number; // the digits N of [unitN], as the header writes them

    [[nodiscard]] int line_count() const { return last_line - header_line + 1; }
    bool operator==(const UnitBlock&) const = default;
};

// Something in a section that the editor will not change its units past.
struct Irregularity {
    enum class Kind {
        repeated_section, // a second line with the same schema header
        unclosed_section, // the section's "{" is not closed before the next section
        units_apart,      // units stand in more than one group of braces
        unbalanced_block, // a block opens a "{" that it does not close
        short_block,      // a block has fewer lines than the editor reads
        block_shape,      // a block's keys differ from the section's first block's
        numbering_form,   // a number with leading zeros, or too large
        numbering_gap,    // numbers missing between two units
        numbering_repeat, // a number that stands twice
        numbering_order,  // a number smaller than the one before it
        count_mismatch,   // the section's count of units is not the number of blocks
        count_ambiguous,  // more than one line could be the count of units
    };

    Kind kind;
    int line = 0;        // where it is
    std::string message; // a sentence for the user saying what is irregular and where

    bool operator==(const Irregularity&) const = default;
};

// A section of units as the file lays it out. It starts at a line ending with [Schema N]. When
// the first line after it that is not blank is "{", it ends at the "}" that closes that brace
// (only lines holding nothing but a brace, blanks and tabs aside, count as braces); otherwise at
// the line before the next schema header, or at the file's last line.
//
// Its units are numbered regularly when, in file order, each is numbered one more than the unit
// before it, from whatever number the first one has, each written without leading zeros. Its count
// line is the one setting line before its first unit whose key, blanks and tabs aside and without
// regard to case, holds "unit" and either "count" or "num" (UnitCount=5;, NumUnits=5;); its value
// must be the number of blocks. Two such lines, or one with another value, make the section
// irregular: the editor would not know which to keep right.
struct UnitSection {
    std::string difficulty; // "Easy", "Medium", "Hard" for schemas 0, 1, 2, else "Schema N"
    int header_line = 0;
    int last_line = 0;
    std::optional<int> count_line;
    std::vector<UnitBlock> units; // in file order
    std::vector<Irregularity> irregularities;

    [[nodiscard]] bool is_regular() const { return irregularities.empty(); }
    // The number the next unit takes: one more than the last unit's, the section being regular.
    // Nothing when the section holds no units (or its last number cannot be read).
    [[nodiscard]] std::optional<int> next_number() const;
    // The block whose header is at the line; nothing when no unit of the section has it.
    [[nodiscard]] const UnitBlock* unit_at(int header_line) const;
    // Why its units cannot be changed: its first irregularities, each saying what and where, as
    // one message. Empty when the section is regular.
    [[nodiscard]] std::string refusal() const;

    bool operator==(const UnitSection&) const = default;
};

// The section of the difficulty, the one the unit lookup searches: it starts at the first line
// that ends with the difficulty's schema header. Nothing when no line does.
[[nodiscard]] std::optional<UnitSection> unit_section(const MissionDocument& document,
                                                      std::string_view difficulty_text);

// Every section of the mission, in file order, those of schemas other than 0, 1 and 2 included.
[[nodiscard]] std::vector<UnitSection> unit_sections(const MissionDocument& document);

} // namespace kestrel
