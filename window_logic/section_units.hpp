#pragma once

#include "document/mission_document.hpp"
#include "window_logic/editor_place.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// A unit of a difficulty's section, with the values a list of units shows; a value whose line
// lies past the line count is empty.
struct SectionUnit {
    int header_line = 0;
    std::string number; // N of its header line's [unitN]
    std::string type;
    std::string x_position;
    std::string y_position;
    std::string owner;
    std::string health;
    bool has_position = false; // its X and Y lines lie within the table

    bool operator==(const SectionUnit&) const = default;
};

// The units of the difficulty's section, in file order. The section runs from the first line
// ending with the difficulty's schema header (as the unit lookup finds it) to the next line
// ending with any schema header; a unit is a line ending with [unitN] for a whole number N.
[[nodiscard]] std::vector<SectionUnit> section_units(const MissionDocument& document,
                                                     std::string_view difficulty_text);

// The difficulty whose section holds the line: "Easy", "Medium" or "Hard" for the schema headers
// 0, 1 and 2, "Schema N" for any other; nothing when no schema header stands before it.
[[nodiscard]] std::optional<std::string> section_of(const MissionDocument& document, int line);

// What to say of the unit shown when it is not one of the chosen difficulty's units: the lookup
// went on past the end of the chosen section, or the difficulty text is not one of the three.
// Nothing when it is one of them.
[[nodiscard]] std::optional<std::string> shown_unit_note(const MissionDocument& document,
                                                         std::string_view difficulty_text,
                                                         std::string_view unit_number_text,
                                                         int header_line);

// Where the unit shown stands once lines of the mission came or went: where the lookup of its
// number in its difficulty finds it now (its own header line when it did not move); else the first
// unit of the chosen difficulty; nothing when that has none.
[[nodiscard]] std::optional<EditorPlace>
place_after_lines_moved(const MissionDocument& document, const EditorPlace& shown,
                        std::string_view chosen_difficulty);

} // namespace kestrel
