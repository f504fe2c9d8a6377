#include "window_support/session_steps.hpp"

#include <utility>

namespace kestrel {
namespace {

std::size_t text_memory(const std::string& text) {
    // Short texts live inside the string itself.
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() + 1 : 0);
}

std::size_t place_memory(const EditorPlace& place) {
    return sizeof(EditorPlace) - 2 * sizeof(std::string) + text_memory(place.unit_number) +
           text_memory(place.difficulty);
}

std::size_t typed_memory(const TypedEdits& typed) {
    std::size_t bytes = place_memory(typed.place);
    for (const std::string& text : typed.texts)
        bytes += text_memory(text);
    return bytes + typed.units.capacity() * sizeof(int);
}

} // namespace

SessionStep::SessionStep(StepTarget& target, const QString& name) : target_(target) {
    setText(name);
}

void SessionStep::redo() {
    if (std::exchange(pass_redo_, false))
        return;
    make();
}

void SessionStep::undo() {
    if (std::exchange(pass_undo_, false))
        return;
    take_back();
}

std::unique_ptr<SessionStep> SessionStep::stand_in() const {
    std::unique_ptr<SessionStep> copied = copy();
    copied->pass_redo_ = true;
    copied->pass_undo_ = true;
    return copied;
}

// The command's own data, held apart from it by Qt: its children, its text twice, its id.
std::size_t SessionStep::memory() const {
    constexpr std::size_t held_by_qt = 96;
    return held_by_qt + 2 * static_cast<std::size_t>(text().capacity()) * sizeof(QChar);
}

TableChangeStep::TableChangeStep(StepTarget& target, const QString& name, TableEdits edits,
                                 EditorPlace place)
    : SessionStep(target, name), edits_(std::move(edits)), place_(std::move(place)) {}

void TableChangeStep::make() {
    target().make_table_edits_again(edits_, place_);
}

void TableChangeStep::take_back() {
    target().take_back_table_edits(edits_, place_);
}

std::unique_ptr<SessionStep> TableChangeStep::copy() const {
    return std::make_unique<TableChangeStep>(target(), text(), edits_, place_);
}

std::size_t TableChangeStep::memory() const {
    std::size_t bytes = SessionStep::memory() + sizeof(*this) - sizeof(EditorPlace) +
                        place_memory(place_) + edits_.capacity() * sizeof(TableEdit);
    for (const TableEdit& edit : edits_)
        bytes += text_memory(edit.before) + text_memory(edit.after) - 2 * sizeof(std::string) +
                 (edit.lines_before.capacity() + edit.lines_after.capacity()) * sizeof(LineLayout);
    return bytes;
}

TypedEditsDroppedStep::TypedEditsDroppedStep(StepTarget& target, const QString& name,
                                             TypedEdits typed, EditorPlace went_to)
    : SessionStep(target, name), typed_(std::move(typed)), went_to_(std::move(went_to)) {}

void TypedEditsDroppedStep::make() {
    target().leave_typed_edits(typed_, went_to_);
}

void TypedEditsDroppedStep::take_back() {
    target().bring_back_typed_edits(typed_);
}

std::unique_ptr<SessionStep> TypedEditsDroppedStep::copy() const {
    return std::make_unique<TypedEditsDroppedStep>(target(), text(), typed_, went_to_);
}

std::size_t TypedEditsDroppedStep::memory() const {
    return SessionStep::memory() + sizeof(*this) + typed_memory(typed_) + place_memory(went_to_);
}

TypedEditsTakenBackStep::TypedEditsTakenBackStep(StepTarget& target, const QString& name,
                                                 TypedEdits typed)
    : SessionStep(target, name), typed_(std::move(typed)) {}

void TypedEditsTakenBackStep::make() {
    target().bring_back_typed_edits(typed_);
    // Back in the fields they are typed edits again, taken out by the next undo as they then
    // stand.
    setObsolete(true);
}

void TypedEditsTakenBackStep::take_back() {
    target().take_out_typed_edits(typed_);
}

std::unique_ptr<SessionStep> TypedEditsTakenBackStep::copy() const {
    return std::make_unique<TypedEditsTakenBackStep>(target(), text(), typed_);
}

std::size_t TypedEditsTakenBackStep::memory() const {
    return SessionStep::memory() + sizeof(*this) + typed_memory(typed_);
}

} // namespace kestrel
