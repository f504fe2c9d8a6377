#pragma once

#include "document/mission_document.hpp"
#include "window_logic/editor_choice.hpp"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// What an editor showed where a change was made, so that taking the change back or making it
// again can show it again.
struct EditorPlace {
    Editor editor = Editor::units;
    int base_line = 0;       // the unit shown, 0 for none
    std::string unit_number; // as it was typed
    std::string difficulty;  // as it was chosen

    bool operator==(const EditorPlace&) const = default;
};

// Texts typed into an editor's fields that did not reach the table, in the editor's own order of
// fields.
struct TypedEdits {
    EditorPlace place;
    std::vector<std::string> texts;

    bool operator==(const TypedEdits&) const = default;
};

// One step of the history: a change of the table, or typed edits that were dropped without
// reaching it (another unit typed over them, or Undo taking them back).
struct UndoStep {
    TableEdits table;
    EditorPlace place;
    // For dropped typed edits: what they were, and where the editor went when it dropped them.
    std::optional<TypedEdits> typed;
    std::optional<EditorPlace> place_after;

    [[nodiscard]] std::size_t memory() const;
};

// The changes of one mission, to be taken back and made again in order. It keeps the latest
// most_steps of them; a step costs memory in proportion to what it changed.
class UndoHistory {
  public:
    static constexpr std::size_t most_steps = 10000;

    // A step just done: the steps that were taken back can no longer be made again.
    void push(UndoStep step);
    // A step already taken back, to be made again by redo: typed edits that Undo dropped.
    void push_undone(UndoStep step);

    [[nodiscard]] bool can_undo() const { return !done_.empty(); }
    [[nodiscard]] bool can_redo() const { return !undone_.empty(); }
    [[nodiscard]] std::size_t done_steps() const { return done_.size(); }

    // The step to take back, now on the side of those to make again; nothing when there is none.
    // The reference lasts until the history changes again.
    [[nodiscard]] const UndoStep* undo();
    // The step to make again, now on the side of those done.
    [[nodiscard]] const UndoStep* redo();
    // The last step done goes: typed edits made again are in the fields, where the next undo
    // takes them back as a step of its own.
    void forget_last_done() {
        if (!done_.empty())
            done_.pop_back();
    }

    // The memory the steps take, roughly, in bytes.
    [[nodiscard]] std::size_t memory() const;

  private:
    std::deque<UndoStep> done_;
    std::vector<UndoStep> undone_;
};

} // namespace kestrel
