#include "window_logic/undo_history.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

UndoStep step(int line) {
    UndoStep made;
    made.table = {{line, "before", "after"}};
    return made;
}

int line_of(const UndoStep* taken) {
    return taken ? taken->table.front().line : 0;
}

TEST(UndoHistory, TakesBackAndMakesAgainInOrder) {
    UndoHistory history;
    EXPECT_EQ(history.undo(), nullptr);
    history.push(step(1));
    history.push(step(2));
    EXPECT_EQ(line_of(history.undo()), 2);
    EXPECT_EQ(line_of(history.undo()), 1);
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(line_of(history.redo()), 1);
    EXPECT_EQ(line_of(history.redo()), 2);
    EXPECT_EQ(history.redo(), nullptr);
}

TEST(UndoHistory, ANewStepEndsWhatCouldBeMadeAgain) {
    UndoHistory history;
    history.push(step(1));
    history.push(step(2));
    (void)history.undo();
    history.push(step(3));
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(line_of(history.undo()), 3);
    EXPECT_EQ(line_of(history.undo()), 1);
}

// Typed edits that Undo drops are made again by the next Redo, before anything taken back.
TEST(UndoHistory, AStepAlreadyTakenBackIsMadeAgainFirst) {
    UndoHistory history;
    history.push(step(1));
    (void)history.undo();
    history.push_undone(step(2));
    EXPECT_EQ(line_of(history.redo()), 2);
    EXPECT_EQ(line_of(history.redo()), 1);
}

TEST(UndoHistory, KeepsTheLatestStepsAndTheirMemory) {
    UndoHistory history;
    for (int line = 1; line <= static_cast<int>(UndoHistory::most_steps) + 5; ++line)
        history.push(step(line));
    EXPECT_EQ(history.done_steps(), UndoHistory::most_steps);
    EXPECT_GE(history.memory(), UndoHistory::most_steps * sizeof(UndoStep));
    for (std::size_t count = 0; count < UndoHistory::most_steps; ++count)
        (void)history.undo();
    EXPECT_EQ(line_of(history.undo()), 0);
    EXPECT_EQ(line_of(history.redo()), 6);
}

} // namespace
} // namespace kestrel
