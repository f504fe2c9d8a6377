#pragma once

#include "document/mission_document.hpp"
#include "window_logic/editor_choice.hpp"

#include <string>
#include <vector>

namespace kestrel {

// What an editor showed where a change was made, so that taking the change back or making it
// again can show it again.
struct EditorPlace {
    Editor editor = Editor::units;
    int header_line = 0;     // the header line of the unit shown, 0 for none
    std::string unit_number; // as it was typed
    std::string difficulty;  // as it was chosen

    bool operator==(const EditorPlace&) const = default;
};

// Whether the unit editor's place still names the unit it showed in the mission: its number, looked
// up in its difficulty, finds that header line, or the difficulty's list of units has the unit of
// that number there ("[unit04]", chosen from the list). A mission read again from disk may hold
// other lines.
[[nodiscard]] bool names_its_unit(const MissionDocument& document, const EditorPlace& place);

// Texts typed into an editor's fields that are not in the table, in the editor's own order of
// fields, and where they were typed: for fields that stood for several units at once, the header
// lines of all of them (empty for one unit, that of place).
struct TypedEdits {
    EditorPlace place;
    std::vector<std::string> texts;
    std::vector<int> units{};

    bool operator==(const TypedEdits&) const = default;
};

} // namespace kestrel
