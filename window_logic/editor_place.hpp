#pragma once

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

// Texts typed into an editor's fields that are not in the table, in the editor's own order of
// fields, and where they were typed.
struct TypedEdits {
    EditorPlace place;
    std::vector<std::string> texts;

    bool operator==(const TypedEdits&) const = default;
};

} // namespace kestrel
