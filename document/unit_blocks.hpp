#pragma once

#include "document/mission_document.hpp"
#include "document/unit_sections.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// A change of a section's units, planned from the table as it stands: the table edits of one
// undoable step, made with make_again and taken back with take_back, and the header lines, once
// made, of the units it added. When refused, why (saying what is irregular and where) and no
// edits: the table is never changed by planning.
struct UnitsChange {
    TableEdits edits;
    std::vector<int> added_units;
    std::string refusal;

    [[nodiscard]] bool refused() const { return !refusal.empty(); }
};

// The units are given by their header lines; each must be one of the section's units, and the
// section regular (UnitSection). Units added go after the section's last unit, in the order of
// their originals, numbered on from the last unit; their lines take the file's line end. Where the
// section states how many units it holds, that count follows. Every other line stays as it was,
// byte for byte. A change that would make the mission longer than max_mission_lines is refused.

// What a copy of a unit's block becomes before it is added: lines[0] is its header line, already
// numbered. Returns why the copy cannot be made, or empty text.
using BlockAdjustment =
    std::function<std::string(const UnitBlock& original, std::vector<std::string>& lines)>;

// A copy of each unit's whole block, adjusted as given.
[[nodiscard]] UnitsChange duplicate_units(const MissionDocument& document,
                                          std::string_view difficulty_text,
                                          const std::vector<int>& header_lines,
                                          const BlockAdjustment& adjust);

// The units' blocks removed; the units after them numbered on from the unit before them, so the
// numbering stays regular.
[[nodiscard]] UnitsChange delete_units(const MissionDocument& document,
                                       std::string_view difficulty_text,
                                       const std::vector<int>& header_lines);

// A copy of each unit's block, as it stands, added to the section of another difficulty, whose
// units must have blocks of the same shape (UnitSection).
[[nodiscard]] UnitsChange copy_units_to(const MissionDocument& document,
                                        std::string_view from_difficulty_text,
                                        const std::vector<int>& header_lines,
                                        std::string_view to_difficulty_text);

// The unit blocks of a text (from this mission, another one or a text editor; any line ends)
// added to the section, as they stand apart from their numbers: owners and places kept. The text
// is blocks and nothing else: blank lines may stand around them; each block has balanced braces,
// the lines the editor reads and the shape of the section's blocks.
[[nodiscard]] UnitsChange paste_units(const MissionDocument& document,
                                      std::string_view difficulty_text, std::string_view text);

// The text of the units' blocks as they stand in the file, in file order, each line followed by
// a line feed (the clipboard's own line end on every system), for paste_units. Empty, with why,
// when refused.
struct UnitsText {
    std::string text;
    std::string refusal;
};
[[nodiscard]] UnitsText units_text(const MissionDocument& document,
                                   std::string_view difficulty_text,
                                   const std::vector<int>& header_lines);

} // namespace kestrel
