#include "document/mission_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

const std::string mission = "a=1;\r\nb=2;\rc=3;";

MissionDocument made() {
    return *MissionDocument::from_bytes(mission);
}

TEST(TableEdits, RecordEachChangeInOrderAndNothingElse) {
    MissionDocument document = made();
    document.set_line(2, "b=4;");
    document.start_recording();
    document.set_line(1, "a=5;");
    document.set_line(1, "a=5;"); // no change
    document.set_line(9, "x");    // outside the table
    document.set_line(1, "a=6;");
    EXPECT_EQ(document.stop_recording(), (TableEdits{{1, "a=1;", "a=5;"}, {1, "a=5;", "a=6;"}}));
    document.set_line(3, "c=7;");
    EXPECT_TRUE(document.stop_recording().empty());
}

// Taking changes back and making them again goes through the same states, whole restores
// included, and a table back at its source's bytes has no unsaved changes.
TEST(TableEdits, AreTakenBackAndMadeAgain) {
    MissionDocument document = made();
    document.start_recording();
    document.set_line(1, "a=5;");
    ASSERT_TRUE(document.restore_lines("x=1;\r\ny=2;\r\nz=3;\r\nw=4;\r\n"));
    document.set_line(4, "w=5;");
    const TableEdits edits = document.stop_recording();
    const std::string changed = document.bytes();
    ASSERT_EQ(edits.size(), 3U);
    EXPECT_EQ(edits[1].line, 0);

    document.take_back(edits);
    EXPECT_EQ(document.bytes(), mission);
    EXPECT_FALSE(document.has_unsaved_changes());
    document.make_again(edits);
    EXPECT_EQ(document.bytes(), changed);
    EXPECT_TRUE(document.has_unsaved_changes());
}

// The mark follows what the table holds, not how it got there.
TEST(TableEdits, UnsavedChangesAreWhatDiffersFromTheSource) {
    MissionDocument document = made();
    document.set_line(2, "b=9;");
    EXPECT_TRUE(document.has_unsaved_changes());
    document.set_line(2, "b=2;");
    EXPECT_FALSE(document.has_unsaved_changes()) << "typed back as it was";

    document.set_line(1, "a=8;");
    document.mark_saved(document.bytes());
    EXPECT_FALSE(document.has_unsaved_changes());
    EXPECT_EQ(document.source_bytes(), "a=8;\r\nb=2;\rc=3;");
    document.set_line(1, "a=1;");
    EXPECT_TRUE(document.has_unsaved_changes()) << "the file now holds a=8";

    ASSERT_TRUE(document.restore_lines("a=8;\r\nb=2;\rc=3;\r\n"));
    EXPECT_TRUE(document.has_unsaved_changes()) << "the last line gained a line end";
    ASSERT_TRUE(document.restore_lines("a=8;\r\nb=2;\rc=3;"));
    EXPECT_FALSE(document.has_unsaved_changes());
}

// Bytes cannot show an empty last line without a line end: the table keeps it through a save and
// through a restore taken back, so that undo still reaches that line.
TEST(TableEdits, KeepAnEmptyLastLineWithoutLineEnd) {
    MissionDocument document = *MissionDocument::from_bytes("a=1;\r\nb");
    document.start_recording();
    document.set_line(2, "");
    const TableEdits emptied = document.stop_recording();
    document.mark_saved(document.bytes());
    EXPECT_EQ(document.source_bytes(), "a=1;\r\n");
    EXPECT_EQ(document.line_count(), 2);
    EXPECT_FALSE(document.has_unsaved_changes());

    document.take_back(emptied);
    EXPECT_EQ(document.bytes(), "a=1;\r\nb");
    EXPECT_TRUE(document.has_unsaved_changes());
    document.make_again(emptied);
    EXPECT_FALSE(document.has_unsaved_changes());

    document.start_recording();
    ASSERT_TRUE(document.restore_lines("x=1;\r\n"));
    const TableEdits restored = document.stop_recording();
    EXPECT_EQ(document.line_count(), 1);
    document.take_back(restored);
    EXPECT_EQ(document.line_count(), 2);
    EXPECT_FALSE(document.has_unsaved_changes());
    document.take_back(emptied);
    EXPECT_EQ(document.bytes(), "a=1;\r\nb");
}

// A saved table is the table as it was, even where its bytes would read otherwise: an LF that
// starts a line after a lone CR.
TEST(TableEdits, ASavedTableIsTheTableAsItWas) {
    MissionDocument document = *MissionDocument::from_bytes("a=1;\rb=2;");
    document.set_line(2, "\nb=3;");
    document.mark_saved(document.bytes());
    EXPECT_EQ(document.source_bytes(), "a=1;\r\nb=3;");
    EXPECT_EQ(document.line(2), "\nb=3;");
    EXPECT_FALSE(document.has_unsaved_changes());
}

} // namespace
} // namespace kestrel
