#include "window_logic/undo_history.hpp"

#include <numeric>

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

} // namespace

std::size_t UndoStep::memory() const {
    std::size_t bytes = sizeof(UndoStep) - sizeof(EditorPlace) + place_memory(place);
    for (const TableEdit& edit : table)
        bytes += sizeof(TableEdit) - 2 * sizeof(std::string) + text_memory(edit.before) +
                 text_memory(edit.after);
    if (typed) {
        bytes += place_memory(typed->place);
        for (const std::string& text : typed->texts)
            bytes += text_memory(text);
    }
    if (place_after)
        bytes += place_memory(*place_after);
    return bytes;
}

void UndoHistory::push(UndoStep step) {
    undone_.clear();
    done_.push_back(std::move(step));
    if (done_.size() > most_steps)
        done_.pop_front();
}

void UndoHistory::push_undone(UndoStep step) {
    undone_.push_back(std::move(step));
}

const UndoStep* UndoHistory::undo() {
    if (done_.empty())
        return nullptr;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return &undone_.back();
}

const UndoStep* UndoHistory::redo() {
    if (undone_.empty())
        return nullptr;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    if (done_.size() > most_steps)
        done_.pop_front();
    return &done_.back();
}

std::size_t UndoHistory::memory() const {
    const auto add = [](std::size_t sum, const UndoStep& step) { return sum + step.memory(); };
    return std::accumulate(done_.begin(), done_.end(), std::size_t{0}, add) +
           std::accumulate(undone_.begin(), undone_.end(), std::size_t{0}, add);
}

} // namespace kestrel
