#include "document/mission_document.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    EXPECT_EQ(edits[1].kind, TableEdit::Kind::table_replaced);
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

struct LinesCase {
    const char* name;
    std::string start;
    std::function<TableEdit(const MissionDocument&)> edit;
    std::string expected;
};

const std::vector<LinesCase> lines_cases{
    {"insert_crlf", "a\r\nb\r\n",
     [](const auto& d) {
         return d.insertion(2, {"x", "y"});
     },
     "a\r\nx\r\ny\r\nb\r\n"},
    {"insert_lf", "a\nb", [](const auto& d) { return d.insertion(1, {"x"}); }, "x\na\nb"},
    {"insert_cr", "a\rb\r", [](const auto& d) { return d.insertion(3, {"x"}); }, "a\rb\rx\r"},
    {"insert_takes_the_most_lines_end", "a\rb\rc\r\nd",
     [](const auto& d) { return d.insertion(4, {"x"}); }, "a\rb\rc\r\nx\rd"},
    {"insert_on_a_tie_takes_cr_lf", "a\nb\r\nc",
     [](const auto& d) { return d.insertion(1, {"x"}); }, "x\r\na\nb\r\nc"},
    {"insert_drops_line_breaks_in_texts", "a\n",
     [](const auto& d) { return d.insertion(2, {"x\ry"}); }, "a\nxy\n"},
    {"append_keeps_an_open_end", "a\r\nb",
     [](const auto& d) {
         return d.insertion(3, {"x", "y"});
     },
     "a\r\nb\r\nx\r\ny"},
    {"append_into_an_empty_table", "", [](const auto& d) { return d.insertion(1, {"x"}); },
     "x\r\n"},
    {"remove_between", "a\nb\nc\nd\n", [](const auto& d) { return d.removal(2, 2); }, "a\nd\n"},
    {"remove_the_open_end", "a\r\nb\r\nc", [](const auto& d) { return d.removal(2, 2); }, "a"},
    {"remove_the_last_lines", "a\rb\rc\r", [](const auto& d) { return d.removal(3, 1); }, "a\rb\r"},
    {"remove_everything", "a\r\nb", [](const auto& d) { return d.removal(1, 2); }, ""},
};

class LinesEdit : public ::testing::TestWithParam<LinesCase> {};

// An edit of lines is made, taken back and made again; the table's bytes say whether it has
// unsaved changes, and each change counts in the revision.
TEST_P(LinesEdit, IsMadeTakenBackAndMadeAgain) {
    const LinesCase& lines = GetParam();
    MissionDocument document = *MissionDocument::from_bytes(lines.start);
    const TableEdits edits{lines.edit(document)};
    const std::uint64_t revision = document.revision();
    document.make_again(edits);
    EXPECT_EQ(document.bytes(), lines.expected);
    EXPECT_TRUE(document.has_unsaved_changes());
    EXPECT_GT(document.revision(), revision);
    document.take_back(edits);
    EXPECT_EQ(document.bytes(), lines.start);
    EXPECT_FALSE(document.has_unsaved_changes());
    document.make_again(edits);
    EXPECT_EQ(document.bytes(), lines.expected);
    document.mark_saved(document.bytes());
    EXPECT_FALSE(document.has_unsaved_changes());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinesEdit, ::testing::ValuesIn(lines_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines inserted and removed are recorded among set lines, each edit holding only the lines it
// changed, and taken back in order; lines after them still count as unchanged once back.
TEST(TableEdits, RecordLinesInsertedAndRemovedWithOnlyTheirLines) {
    MissionDocument document = *MissionDocument::from_bytes(tests::numbered_lines(1000));
    const std::string source = document.bytes();
    const std::string_view line_600 = document.line(600);
    document.start_recording();
    ASSERT_TRUE(document.replace_lines(3, 0, "new\r\n"));
    document.set_line(4, "three");
    ASSERT_TRUE(document.replace_lines(500, 2, ""));
    const TableEdits edits = document.stop_recording();
    EXPECT_EQ(edits, (TableEdits{{.line = 3,
                                  .after = "new\r\n",
                                  .kind = TableEdit::Kind::lines_replaced,
                                  .lines_after = {{3, LineEnd::cr_lf}}},
                                 {.line = 4, .before = "line3", .after = "three"},
                                 {.line = 500,
                                  .before = "line499\r\nline500\r\n",
                                  .kind = TableEdit::Kind::lines_replaced,
                                  .lines_before = {{7, LineEnd::cr_lf}, {7, LineEnd::cr_lf}}}}));
    EXPECT_EQ(line_600, "line600") << "a view lasts while its line moves";
    EXPECT_EQ(document.line(500), "line501");

    document.take_back(edits);
    EXPECT_EQ(document.bytes(), source);
    EXPECT_FALSE(document.has_unsaved_changes());
    document.make_again(edits);
    ASSERT_TRUE(document.replace_lines(3, 1, ""));
    document.set_line(3, "line3");
    ASSERT_TRUE(document.replace_lines(499, 0, "line499\r\nline500\r\n"));
    EXPECT_FALSE(document.has_unsaved_changes()) << "the same bytes, whichever way";
}

// Lines taken out and put back are the lines they were: read again from their bytes, a line feed
// in a text would end a line where no carriage return follows, or join the line end before it.
TEST(TableEdits, PutBackLinesAsTheyWereLaidOut) {
    MissionDocument document = *MissionDocument::from_bytes("a\rb\nc\r\nd\ne");
    document.set_line(2, "\nbc");
    const std::string bytes = document.bytes();
    MissionDocument recorded = document;
    recorded.start_recording();
    ASSERT_TRUE(recorded.replace_lines(3, 1, ""));
    ASSERT_TRUE(recorded.replace_lines(2, 0, "x\ny\r\n"));
    const TableEdits changes[] = {{document.removal(3, 1)},
                                  {document.removal(1, 3)},
                                  {document.insertion(4, {"f\ng"})},
                                  recorded.stop_recording()};
    for (const TableEdits& edits : changes) {
        MissionDocument changed = document;
        changed.make_again(edits);
        changed.take_back(edits);
        EXPECT_EQ(changed.bytes(), bytes);
        EXPECT_EQ(changed.line_count(), 3);
        EXPECT_EQ(changed.line_end(1), LineEnd::cr);
        EXPECT_EQ(changed.line(2), "\nbc");
        EXPECT_EQ(changed.line(3), "d\ne");
        EXPECT_TRUE(changed.has_unsaved_changes());
        changed.set_line(2, "b\nc");
        EXPECT_FALSE(changed.has_unsaved_changes());
    }
}

// Nothing changes when lines would stand outside the table, run into each other or overfill it.
TEST(TableEdits, RefuseLinesThatDoNotFit) {
    MissionDocument document = *MissionDocument::from_bytes("a\r\nb");
    const std::uint64_t revision = document.revision();
    EXPECT_FALSE(document.replace_lines(0, 0, "x\r\n"));
    EXPECT_FALSE(document.replace_lines(4, 0, "x\r\n"));
    EXPECT_FALSE(document.replace_lines(2, 2, ""));
    EXPECT_FALSE(document.replace_lines(1, -1, ""));
    EXPECT_FALSE(document.replace_lines(1, 0, "x")) << "x would run into a";
    EXPECT_FALSE(document.replace_lines(3, 0, "x\r\n")) << "b has no line end";
    EXPECT_EQ(document.bytes(), "a\r\nb");
    EXPECT_EQ(document.revision(), revision);

    MissionDocument full = *MissionDocument::from_bytes(tests::numbered_lines(max_mission_lines));
    EXPECT_FALSE(full.replace_lines(1, 0, "x\r\n"));
    EXPECT_TRUE(full.replace_lines(1, 1, "x\r\n"));
    EXPECT_EQ(full.line_count(), max_mission_lines);
}

} // namespace
} // namespace kestrel
