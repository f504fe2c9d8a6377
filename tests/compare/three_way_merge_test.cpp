/*
 * Checks merge_missions on a base and two edited versions, ours and theirs, each parsed from
 * bytes. The merge holds the conflicts it found, pieces of unchanged or conflicting lines, and
 * bytes made by choosing one side for each conflict in order; bytes_taking_all chooses one side
 * for every conflict. A table of cases resolves every conflict as ours and counts the conflicts.
 * Other tests look at a conflict's versions, choosing side by side, a block conflict, and random
 * sequences.
 */
#include "compare/three_way_merge.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kestrel::tests {
namespace {

// The lines, CR LF after each.
std::string lines(std::initializer_list<const char*> texts) {
    // Every line, the last too, gets CR LF, so a document made here never ends without a line end.
    std::string bytes;
    for (const char* text : texts)
        bytes += std::string(text) + "\r\n";
    return bytes;
}

MissionMerge merged(const std::string& base, const std::string& ours, const std::string& theirs) {
    // Each from_bytes result is dereferenced without a check, as the inputs are expected to parse.
    return merge_missions(*MissionDocument::from_bytes(base), *MissionDocument::from_bytes(ours),
                          *MissionDocument::from_bytes(theirs));
}

struct MergeCase {
    const char* name;
    std::string base;
    std::string ours;
    std::string theirs;
    std::string merged; // every conflict resolved as ours
    // Defaults to 0, so a case that gives no count expects a merge without conflicts.
    std::size_t conflicts = 0;
};

// Eight lines, "1" to "8", shared as base by the table and the conflict tests.
const std::string base = lines({"1", "2", "3", "4", "5", "6", "7", "8"});

TEST(MergeMissions, TakesEachSidesChangesAndFindsConflicts) {
    const std::vector<MergeCase> cases{
        {"nothing changed", base, base, base, base},
        {"ours only", base, lines({"1", "2", "3o", "4", "5", "6", "7", "8"}), base,
         lines({"1", "2", "3o", "4", "5", "6", "7", "8"})},
        {"theirs only", base, base, lines({"1", "2", "3", "4", "5t", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "5t", "6", "7", "8"})},
        {"both changed a line alike", base, lines({"1", "2", "3x", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3x", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3x", "4", "5", "6", "7", "8"})},
        {"each changed a line of its own", base, lines({"1", "2o", "3", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "5", "6", "7t", "8"}),
         lines({"1", "2o", "3", "4", "5", "6", "7t", "8"})},
        {"neighbouring lines", base, lines({"1", "2", "3o", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4t", "5", "6", "7", "8"}),
         lines({"1", "2", "3o", "4t", "5", "6", "7", "8"})},
        {"one line changed differently", base, lines({"1", "2", "3", "4o", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4t", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4o", "5", "6", "7", "8"}), 1},
        {"theirs inserted lines above ours' edit", base,
         lines({"1", "2", "3", "4", "5", "6o", "7", "8"}),
         lines({"1", "x", "y", "2", "3", "4", "5", "6", "7", "8"}),
         lines({"1", "x", "y", "2", "3", "4", "5", "6o", "7", "8"})},
        {"theirs removed lines above ours' edit", base,
         lines({"1", "2", "3", "4", "5", "6o", "7", "8"}), lines({"1", "4", "5", "6", "7", "8"}),
         lines({"1", "4", "5", "6o", "7", "8"})},
        {"theirs inserted right after the line ours changed", base,
         lines({"1", "2", "3", "4o", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "x", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4o", "x", "5", "6", "7", "8"})},
        {"theirs inserted right before the line ours changed", base,
         lines({"1", "2", "3", "4o", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "x", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "x", "4o", "5", "6", "7", "8"})},
        {"ours inserted, theirs removed elsewhere", base,
         lines({"1", "2", "o", "3", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "5", "6", "8"}),
         lines({"1", "2", "o", "3", "4", "5", "6", "8"})},
        {"ours removed the line theirs changed", base, lines({"1", "2", "3", "4", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "5t", "6", "7", "8"}),
         lines({"1", "2", "3", "4", "6", "7", "8"}), 1},
        {"both inserted other lines at one place", base,
         lines({"1", "2", "3", "4", "5", "6", "7", "8", "o"}),
         lines({"1", "2", "3", "4", "5", "6", "7", "8", "t"}),
         lines({"1", "2", "3", "4", "5", "6", "7", "8", "o"}), 1},
        {"both inserted the same lines", base,
         lines({"1", "2", "n", "m", "3", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "n", "m", "3", "4", "5", "6", "7", "8"}),
         lines({"1", "2", "n", "m", "3", "4", "5", "6", "7", "8"})},
        {"theirs rewrote every line end", base, lines({"1", "2", "3o", "4", "5", "6", "7", "8"}),
         "1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3o\n4\n5\n6\n7\n8\n"},
        {"each line keeps its own end", "1\r\n2\n3\r4\r\n", "1\r\n2\n3\r4o\r\n",
         "1\r\n2t\n3\r4\r\n", "1\r\n2t\n3\r4o\r\n"},
        {"a last line without an end, lines added after it", "1\r\n2", "1o\r\n2", "1\r\n2\r\n3",
         "1o\r\n2\r\n3"},
        {"a line left last by ours, with lines of theirs after it", "a\nb\nc", "a\nb", "a\nb\nc\nd",
         "a\nb\nd"},
    };
    for (const MergeCase& each : cases) {
        const MissionMerge merge = merged(each.base, each.ours, each.theirs);
        EXPECT_EQ(merge.bytes_taking_all(MergeSide::ours), each.merged) << each.name;
        EXPECT_EQ(merge.conflicts.size(), each.conflicts) << each.name;
    }
}

TEST(MergeMissions, GivesEachConflictsVersionsToChooseFromOneByOne) {
    const MissionMerge merge = merged(base, lines({"1", "2o", "3", "4", "5", "6o", "7", "8"}),
                                      lines({"1", "2t", "3", "4", "5", "6t", "7", "8"}));
    ASSERT_EQ(merge.conflicts.size(), 2U);
    // A conflict gives its first base line counted from 1, how many base lines it covers, and the
    // base, ours and theirs versions with their line ends.
    EXPECT_EQ(
        merge.conflicts[0],
        (MergeConflict{
            2, 1, {{"2", LineEnd::cr_lf}}, {{"2o", LineEnd::cr_lf}}, {{"2t", LineEnd::cr_lf}}}));
    EXPECT_EQ(merge.bytes({MergeSide::ours, MergeSide::theirs}),
              lines({"1", "2o", "3", "4", "5", "6t", "7", "8"}));
    EXPECT_EQ(merge.bytes_taking_all(MergeSide::theirs),
              lines({"1", "2t", "3", "4", "5", "6t", "7", "8"}));
    // A list of choices shorter than the list of conflicts gives no bytes.
    EXPECT_FALSE(merge.bytes({MergeSide::ours})) << "one choice for two conflicts";

    ASSERT_EQ(merge.pieces.size(), 5U);
    EXPECT_EQ(merge.pieces[0].origin, MergeOrigin::unchanged);
    EXPECT_EQ(merge.pieces[1], (MergePiece{MergeOrigin::conflict, {}, 0}));
    EXPECT_EQ(merge.pieces[2].lines.size(), 3U);
    EXPECT_EQ(merge.pieces[3].conflict, 1);
}

// Lines that one side replaced by a different number of lines conflict with the other side's
// edits among them as one block, each version whole.
TEST(MergeMissions, GivesABlockConflictWithEachSidesWholeVersion) {
    const MissionMerge merge = merged(base, lines({"1", "2", "x", "5", "6", "7", "8"}),
                                      lines({"1", "2", "3", "4t", "5", "6", "7", "8"}));
    ASSERT_EQ(merge.conflicts.size(), 1U);
    const MergeConflict& conflict = merge.conflicts[0];
    EXPECT_EQ(conflict.base_line, 3);
    EXPECT_EQ(conflict.base_count, 2);
    EXPECT_EQ(conflict.ours, (MergedLines{{"x", LineEnd::cr_lf}}));
    EXPECT_EQ(conflict.theirs, (MergedLines{{"3", LineEnd::cr_lf}, {"4t", LineEnd::cr_lf}}));
}

// Whatever the lines: a side unchanged gives the other side exactly, and two sides changed
// alike give that change, without conflicts.
TEST(MergeMissions, GivesTheOnlyChangeOrTheSameChangeExactly) {
    std::mt19937 random(23);
    // Up to 29 lines drawn from four letters, each ending in CR LF, so lines repeat often; the
    // fixed seed gives every run the same sequences.
    const auto sequence = [&random] {
        std::string bytes;
        for (auto count = random() % 30; count > 0; --count)
            bytes += std::string(1, static_cast<char>('a' + random() % 4)) + "\r\n";
        return bytes;
    };
    for (int round = 0; round < 300; ++round) {
        const std::string old_lines = sequence();
        const std::string changed = sequence();
        // Taking theirs still gives ours' change, since the unchanged side leaves no conflict to
        // choose.
        EXPECT_EQ(merged(old_lines, changed, old_lines).bytes_taking_all(MergeSide::theirs),
                  changed);
        EXPECT_EQ(merged(old_lines, old_lines, changed).bytes_taking_all(MergeSide::ours), changed);
        const MissionMerge alike = merged(old_lines, changed, changed);
        EXPECT_TRUE(alike.conflicts.empty()) << "round " << round;
        EXPECT_EQ(alike.bytes_taking_all(MergeSide::ours), changed);
    }
}

} // namespace
} // namespace kestrel::tests
