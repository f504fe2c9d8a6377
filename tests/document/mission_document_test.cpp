#include "document/mission_document.hpp"
#include "document/setting_value.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {
namespace {

using tests::numbered_lines;

TEST(MissionDocument, StartsEmpty) {
    const MissionDocument document;
    EXPECT_EQ(document.line_count(), 0);
    EXPECT_EQ(document.line(0), "");
    EXPECT_EQ(document.line(max_mission_lines), "");
    EXPECT_EQ(document.bytes(), "");
    EXPECT_FALSE(document.has_unsaved_changes());
}

// Each line keeps its own line end, and the last line none when it had none. An LF is a line end
// only in bytes without a CR.
TEST(MissionDocument, IsMadeFromBytesOrLinesAsALoadWouldMakeIt) {
    const std::string mixed = "a=1;\r\nb\n=2;\rc=3;";
    const std::optional<MissionDocument> from_bytes = MissionDocument::from_bytes(mixed);
    ASSERT_TRUE(from_bytes);
    EXPECT_EQ(from_bytes->line_count(), 3);
    EXPECT_EQ(from_bytes->line(0), "");
    EXPECT_EQ(from_bytes->line(1), "a=1;");
    EXPECT_EQ(from_bytes->line(2), "b\n=2;");
    EXPECT_EQ(from_bytes->line(3), "c=3;");
    EXPECT_EQ(from_bytes->line(4), "");
    EXPECT_EQ(from_bytes->bytes(), mixed);
    EXPECT_EQ(from_bytes->source_bytes(), mixed);
    EXPECT_FALSE(from_bytes->has_unsaved_changes());

    EXPECT_EQ(MissionDocument::from_bytes("a=1;\nb\n=2;")->line_count(), 3);

    const std::optional<MissionDocument> from_lines =
        MissionDocument::from_lines({"a=1;", "", "x\ry\nz"});
    ASSERT_TRUE(from_lines);
    EXPECT_EQ(from_lines->line_count(), 3);
    EXPECT_EQ(from_lines->line(3), "xy\nz");
    EXPECT_EQ(from_lines->bytes(), "a=1;\r\n\r\nxy\nz\r\n");
}

// An LF inside a line of a CR LF mission is text of that line: a change of that line or of any
// other keeps it where the file had it, and every line after it keeps its number.
TEST(MissionDocument, KeepsALineFeedInsideALineAsTheFileHadIt) {
    const std::string mission = "a=1;\r\n\tkey\n=2;\r\nc=3;\r\n";
    MissionDocument document = *MissionDocument::from_bytes(mission);
    ASSERT_EQ(document.line_count(), 3);
    document.set_line(3, replace_value(document.line(3), "4"));
    EXPECT_EQ(document.bytes(), "a=1;\r\n\tkey\n=2;\r\nc=4;\r\n");
    document.set_line(2, replace_value(document.line(2), "5"));
    EXPECT_EQ(document.line(2), "\tkey\n=5;");
    EXPECT_EQ(document.bytes(), "a=1;\r\n\tkey\n=5;\r\nc=4;\r\n");
    document.set_line(2, "\tkey\n=2;");
    document.set_line(3, "c=3;");
    EXPECT_FALSE(document.has_unsaved_changes());
}

// A change of one value rewrites that line and nothing else: a file of CR or LF line ends keeps
// them all.
TEST(MissionDocument, AChangedLineKeepsItsOwnLineEnd) {
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        MissionDocument document =
            *MissionDocument::from_bytes("a=1;" + end + "b=2;" + end + "c=3;");
        document.set_line(2, "b=22;");
        document.set_line(3, "c=33;");
        EXPECT_EQ(document.bytes(), "a=1;" + end + "b=22;" + end + "c=33;");
        EXPECT_EQ(bytes_of(document.line_end(2)), end);
        EXPECT_EQ(document.line_end(3), LineEnd::none) << "the last line had none";
        EXPECT_EQ(document.line_end(4), LineEnd::none) << "past the line count";
    }
}

TEST(MissionDocument, HoldsTenThousandLinesAndRefusesMore) {
    const std::string full = numbered_lines(max_mission_lines);
    const std::optional<MissionDocument> document = MissionDocument::from_bytes(full);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->line_count(), max_mission_lines);
    EXPECT_EQ(document->line(max_mission_lines), "line10000");
    EXPECT_EQ(document->bytes(), full);

    EXPECT_FALSE(MissionDocument::from_bytes(numbered_lines(max_mission_lines + 1)));
}

TEST(MissionDocument, SetsOnlyLinesWithinTheLineCount) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;"});
    for (int outside : {-1, 0, 2, max_mission_lines, max_mission_lines + 1})
        EXPECT_EQ(document.set_line(outside, "x"), LineChange::outside_table);
    EXPECT_FALSE(document.has_unsaved_changes());
    for (int outside : {-1, 0, 2, max_mission_lines, max_mission_lines + 1})
        EXPECT_EQ(document.line(outside), "");
    EXPECT_EQ(document.set_line(1, "a=1;"), LineChange::unchanged);
    EXPECT_FALSE(document.has_unsaved_changes()) << "the same text is no change";
    EXPECT_EQ(document.set_line(1, "a=2;"), LineChange::changed);
    EXPECT_TRUE(document.has_unsaved_changes());
    EXPECT_EQ(document.bytes(), "a=2;\r\n");
    EXPECT_EQ(document.source_bytes(), "a=1;\r\n");
    document.mark_saved(document.bytes());
    EXPECT_FALSE(document.has_unsaved_changes());
}

struct LineBreakCase {
    const char* name;
    std::string mission;
    std::string text;
    std::string line;
};

class SetLineWithLineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

// A line break set into a line must not end it early in the file: a CR always would, an LF only
// in a table without CR.
TEST_P(SetLineWithLineBreaks, DropsWhatWouldEndTheLine) {
    MissionDocument document = *MissionDocument::from_bytes(GetParam().mission);
    const int lines = document.line_count();
    document.set_line(1, GetParam().text);
    EXPECT_EQ(document.line(1), GetParam().line);
    const MissionDocument reloaded = *MissionDocument::from_bytes(document.bytes());
    EXPECT_EQ(reloaded.line_count(), lines);
    EXPECT_EQ(reloaded.line(1), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    TableKinds, SetLineWithLineBreaks,
    ::testing::Values(LineBreakCase{"CarriageReturnLineFeeds", "a=1;\r\nb=2;\r\n", "a=x\r\ny\r\n;",
                                    "a=x\ny\n;"},
                      LineBreakCase{"CarriageReturns", "a=1;\rb=2;", "a=x\r\ny;", "a=x\ny;"},
                      LineBreakCase{"LineFeeds", "a=1;\nb=2;\n", "a=x\r\ny\n;", "a=xy;"},
                      LineBreakCase{"OneLineWithoutLineEnd", "a=1;", "a=x\ny\r;", "a=xy;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionDocument, SettingALineLeavesTheViewsOfOthersValid) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;", "b=2;"});
    document.set_line(1, "a=3;");
    const std::string_view first = document.line(1);
    for (int round = 0; round < 100; ++round)
        document.set_line(2, "b=" + std::to_string(round) + ";");
    EXPECT_EQ(first, "a=3;");
    EXPECT_EQ(document.bytes(), "a=3;\r\nb=99;\r\n");
}

// A restore puts recovered lines in place of the table's as changes, and keeps the bytes the
// table was made from: they are still what its file holds.
TEST(MissionDocument, RestoresLinesAsUnsavedChanges) {
    MissionDocument document = *MissionDocument::from_bytes("a=1;\r\nb=2;\r\n");
    const std::uint64_t made = document.revision();

    ASSERT_TRUE(document.restore_lines("a=1;\r\nb=3;\n\r\n\rc=4;"));
    EXPECT_EQ(document.line_count(), 4);
    EXPECT_EQ(document.line(2), "b=3;\n");
    EXPECT_EQ(document.line(3), "");
    EXPECT_TRUE(document.has_unsaved_changes());
    EXPECT_GT(document.revision(), made);
    EXPECT_EQ(document.source_bytes(), "a=1;\r\nb=2;\r\n");
    EXPECT_EQ(document.bytes(), "a=1;\r\nb=3;\n\r\n\rc=4;");

    EXPECT_FALSE(document.restore_lines(numbered_lines(max_mission_lines + 1)));
    EXPECT_EQ(document.line_count(), 4);
}

TEST(MissionDocument, TheRevisionGrowsWithEveryChangeOnly) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;"});
    const std::uint64_t first = document.revision();
    document.set_line(1, "a=1;");
    document.set_line(2, "b=1;");
    document.mark_saved(document.bytes());
    EXPECT_EQ(document.revision(), first);
    document.set_line(1, "a=2;");
    const std::uint64_t changed = document.revision();
    EXPECT_GT(changed, first);

    // A replacement's table has a revision of its own that may be lower.
    document.replace_with(*MissionDocument::from_lines({"b=1;"}));
    EXPECT_GT(document.revision(), changed);
    EXPECT_EQ(document.line(1), "b=1;");
    EXPECT_FALSE(document.has_unsaved_changes());
}

} // namespace
} // namespace kestrel
