#pragma once

#include "document/mission_document.hpp"
#include "window_logic/editor_place.hpp"

#include <QUndoCommand>

#include <cstddef>
#include <memory>

namespace kestrel {

// What the steps of the undo history do to the mission and to the editors' fields; the editing
// session does it and tells the editors.
class StepTarget {
  public:
    virtual void take_back_table_edits(const TableEdits& edits, const EditorPlace& place) = 0;
    virtual void make_table_edits_again(const TableEdits& edits, const EditorPlace& place) = 0;
    virtual void leave_typed_edits(const TypedEdits& typed, const EditorPlace& went_to) = 0;
    virtual void bring_back_typed_edits(const TypedEdits& typed) = 0;
    virtual void take_out_typed_edits(const TypedEdits& typed) = 0;

  protected:
    ~StepTarget() = default;
};

// A step of the undo history, pushed once it is done: its first redo does nothing. A copy stands
// in for it when a step is put under it (QUndoStack::push would drop it).
class SessionStep : public QUndoCommand {
  public:
    void redo() final;
    void undo() final;

    // The copy is pushed as done although it is not: its first redo and its first undo do
    // nothing.
    [[nodiscard]] std::unique_ptr<SessionStep> stand_in() const;

    // The memory the step takes, roughly, in bytes.
    [[nodiscard]] virtual std::size_t memory() const;

  protected:
    SessionStep(StepTarget& target, const QString& name);

    [[nodiscard]] StepTarget& target() const { return target_; }

  private:
    virtual void make() = 0;
    virtual void take_back() = 0;
    [[nodiscard]] virtual std::unique_ptr<SessionStep> copy() const = 0;

    StepTarget& target_;
    bool pass_redo_ = true;
    bool pass_undo_ = false;
};

// A change of the table: Save Changes, auto save, a map settings change, a restore.
class TableChangeStep final : public SessionStep {
  public:
    TableChangeStep(StepTarget& target, const QString& name, TableEdits edits, EditorPlace place);
    [[nodiscard]] std::size_t memory() const override;

  private:
    void make() override;
    void take_back() override;
    [[nodiscard]] std::unique_ptr<SessionStep> copy() const override;

    TableEdits edits_;
    EditorPlace place_;
};

// Typed edits left behind when their editor went to another unit without saving them: undone,
// the editor shows them again where they were typed.
class TypedEditsDroppedStep final : public SessionStep {
  public:
    TypedEditsDroppedStep(StepTarget& target, const QString& name, TypedEdits typed,
                          EditorPlace went_to);
    [[nodiscard]] std::size_t memory() const override;

  private:
    void make() override;
    void take_back() override;
    [[nodiscard]] std::unique_ptr<SessionStep> copy() const override;

    TypedEdits typed_;
    EditorPlace went_to_;
};

// Typed edits that Undo took out of their editor's fields before they reached the table. Redo
// brings them back into the fields, where they are typed edits again and no step: the next Undo
// takes out what the fields then hold.
class TypedEditsTakenBackStep final : public SessionStep {
  public:
    TypedEditsTakenBackStep(StepTarget& target, const QString& name, TypedEdits typed);
    [[nodiscard]] std::size_t memory() const override;

  private:
    void make() override;
    void take_back() override;
    [[nodiscard]] std::unique_ptr<SessionStep> copy() const override;

    TypedEdits typed_;
};

} // namespace kestrel
