#pragma once

#include "window_logic/editor_place.hpp"

#include <algorithm>
#include <vector>

namespace kestrel {

// One change of the mission, or of what an editor's fields hold, as the editors follow it: the
// editing session makes each change and then tells it once.
struct MissionChange {
    enum class Kind {
        // The table took a change: an editor's Save Changes, a restore, any other edit.
        made,
        // The file was written, after the table took the editors' pending edits, if there were
        // any.
        written,
        // A change of the table was undone, or redone: the editors show its place again.
        taken_back,
        made_again,
        // The editor of typed went to went_to, leaving the edits typed there behind.
        typed_edits_dropped,
        // Typed edits are back in the fields of their editor, at their place.
        typed_edits_brought_back,
        // Typed edits were taken out of their editor's fields, which show the table again.
        typed_edits_taken_back,
    };

    Kind kind = Kind::made;
    // Whether the table's lines changed.
    bool table_changed = false;
    // Where the change was made.
    EditorPlace place{};
    // The editors whose pending edits the table took in this change.
    std::vector<Editor> pending_edits_taken{};
    // For the kinds of typed edits: what they are, and where they were typed.
    TypedEdits typed{};
    EditorPlace went_to{};

    [[nodiscard]] bool took_pending_edits_of(Editor editor) const {
        return std::find(pending_edits_taken.begin(), pending_edits_taken.end(), editor) !=
               pending_edits_taken.end();
    }
};

} // namespace kestrel
