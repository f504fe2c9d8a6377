#include "compare/line_diff.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kestrel::tests {
namespace {

using Ids = std::vector<LineId>;

// The new lines made from the old ones and the hunks; fails the test where a line outside the
// hunks is not matched with an equal one.
Ids applied(const Ids& old_lines, const Ids& new_lines, const std::vector<LineHunk>& hunks) {
    Ids made;
    int old_at = 0;
    for (const LineHunk& hunk : hunks) {
        EXPECT_GE(hunk.old_start, old_at) << "hunks in order, apart";
        EXPECT_EQ(hunk.new_start - static_cast<int>(made.size()), hunk.old_start - old_at)
            << "the lines between hunks are matched one for one";
        made.insert(made.end(), old_lines.begin() + old_at, old_lines.begin() + hunk.old_start);
        made.insert(made.end(), new_lines.begin() + hunk.new_start,
                    new_lines.begin() + hunk.new_start + hunk.new_count);
        old_at = hunk.old_start + hunk.old_count;
    }
    made.insert(made.end(), old_lines.begin() + old_at, old_lines.end());
    return made;
}

// Lines removed and added by the shortest edit: those of both outside a longest common
// subsequence.
int shortest_edit(const Ids& a, const Ids& b) {
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    return static_cast<int>(a.size() + b.size()) - 2 * common[0][0];
}

int edit_size(const std::vector<LineHunk>& hunks) {
    int size = 0;
    for (const LineHunk& hunk : hunks)
        size += hunk.old_count + hunk.new_count;
    return size;
}

struct HunkCase {
    const char* name;
    Ids old_lines;
    Ids new_lines;
    std::vector<LineHunk> hunks;
};

TEST(LineHunks, FindLinesAddedRemovedAndReplacedWhereverTheyStand) {
    const std::vector<HunkCase> cases{
        {"equal", {1, 2, 3}, {1, 2, 3}, {}},
        {"both empty", {}, {}, {}},
        {"all added", {}, {1, 2}, {{0, 0, 0, 2}}},
        {"all removed", {1, 2}, {}, {{0, 2, 0, 0}}},
        {"added first", {1, 2}, {9, 1, 2}, {{0, 0, 0, 1}}},
        {"added in the middle", {1, 2, 3}, {1, 2, 9, 9, 3}, {{2, 0, 2, 2}}},
        {"added last", {1, 2}, {1, 2, 9}, {{2, 0, 2, 1}}},
        {"removed in the middle", {1, 2, 3, 4}, {1, 4}, {{1, 2, 1, 0}}},
        {"replaced", {1, 2, 3}, {1, 9, 3}, {{1, 1, 1, 1}}},
        {"removed above, replaced below",
         {1, 2, 3, 4, 5},
         {1, 3, 4, 9},
         {{1, 1, 1, 0}, {4, 1, 3, 1}}},
    };
    for (const HunkCase& each : cases)
        EXPECT_EQ(line_hunks(each.old_lines, each.new_lines), each.hunks) << each.name;
}

// Random sequences over a few lines, so that lines repeat as a mission's "{" and "}" do: the
// hunks make the new lines from the old ones, and are as small as an edit can be.
TEST(LineHunks, AreAShortestEditOfAnySequences) {
    std::mt19937 random(27);
    for (int round = 0; round < 400; ++round) {
        const auto sequence = [&random] {
            Ids ids(random() % 40);
            for (LineId& id : ids)
                id = static_cast<LineId>(random() % 5);
            return ids;
        };
        const Ids a = sequence();
        const Ids b = round % 4 == 0 ? a : sequence();
        const std::vector<LineHunk> hunks = line_hunks(a, b);
        ASSERT_EQ(applied(a, b, hunks), b) << "round " << round;
        ASSERT_EQ(edit_size(hunks), shortest_edit(a, b)) << "round " << round;
    }
}

// Two long sequences with little in common take the library's way for edits too long to search
// whole, by parts: the hunks still make the new lines.
TEST(LineHunks, MakeTheNewLinesOfTwoLongSequencesWithLittleInCommon) {
    Ids a(10000);
    Ids b(9000);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<LineId>(i);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<LineId>(i % 3 == 0 ? i : 20000 + i);
    EXPECT_EQ(applied(a, b, line_hunks(a, b)), b);
}

// Lines 1 2 3 added after 1 2 can as well be 2 3 1 or 3 1 2: each is one hunk, moved to where
// its first line starts well; lines removed alike.
TEST(SlideHunks, MovesAHunkToTheNearestPlaceWhereItStartsWell) {
    const Ids shorter{7, 1, 2, 8};
    const Ids longer{7, 1, 2, 3, 1, 2, 8};
    const auto slid = [](const Ids& old_lines, const Ids& new_lines, LineId first) {
        std::vector<LineHunk> hunks = line_hunks(old_lines, new_lines);
        const Ids& lines = old_lines.size() > new_lines.size() ? old_lines : new_lines;
        slide_hunks(hunks, old_lines, new_lines,
                    [&](bool, int line) { return lines[static_cast<std::size_t>(line)] == first; });
        return hunks;
    };
    EXPECT_EQ(slid(shorter, longer, 3), (std::vector<LineHunk>{{3, 0, 3, 3}}));
    EXPECT_EQ(slid(shorter, longer, 1), (std::vector<LineHunk>{{1, 0, 1, 3}}));
    EXPECT_EQ(slid(longer, shorter, 3), (std::vector<LineHunk>{{3, 3, 3, 0}}));
    EXPECT_EQ(slid(longer, shorter, 2), (std::vector<LineHunk>{{2, 3, 2, 0}}));
    EXPECT_EQ(slid(shorter, longer, 9), line_hunks(shorter, longer)) << "nowhere starts well";
    EXPECT_EQ(slid({1, 2}, {1, 9, 2}, 2), (std::vector<LineHunk>{{1, 0, 1, 1}}))
        << "a hunk with nowhere else to go stays";
}

TEST(LineIds, TellLinesApartByTheirEndOnlyWhereEndsAreCompared) {
    const MissionDocument first = *MissionDocument::from_bytes("a=1;\r\nb=2;\r\nc");
    const MissionDocument second = *MissionDocument::from_bytes("a=1;\rb=2;\r\nc\r\n");
    const auto compared = line_ids({&first, &second}, LineEnds::compared);
    EXPECT_NE(compared[0][0], compared[1][0]);
    EXPECT_EQ(compared[0][1], compared[1][1]);
    EXPECT_NE(compared[0][2], compared[1][2]);
    const auto ignored = line_ids({&first, &second}, LineEnds::ignored);
    EXPECT_EQ(ignored[0], ignored[1]);
    EXPECT_NE(ignored[0][0], ignored[0][1]);
}

} // namespace
} // namespace kestrel::tests
