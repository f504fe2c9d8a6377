#include "document/line_codec.hpp"
#include "document/mission_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using Lines = std::vector<std::string_view>;

// The lines as views into bytes, to compare with the lines expected.
Lines split_lines(std::string_view bytes, int max_lines = max_mission_lines) {
    Lines lines;
    for (const LineSpan& span : line_spans(bytes, max_lines))
        lines.push_back(bytes.substr(span.start, span.length));
    return lines;
}

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsLinesAtEachKindOfLineEnd) {
    const std::vector<std::string>& expected = GetParam().lines;
    EXPECT_EQ(split_lines(GetParam().bytes), Lines(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLines,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                      SplitCase{"a\r\nb", {"a", "b"}}, SplitCase{"a\rb\r", {"a", "b"}},
                      SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r", {""}},
                      SplitCase{"\r\n", {""}}, SplitCase{"a\r\r\n", {"a", ""}},
                      SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\nb\r\n", {"a", "b"}},
                      SplitCase{"\n", {""}}, SplitCase{"a\r\n\n", {"a", ""}},
                      SplitCase{"a\nb", {"a", "b"}}, SplitCase{"\n\n\r", {"", "", ""}},
                      SplitCase{std::string("\0\xff\x80\r\n", 5), {std::string("\0\xff\x80", 3)}}));

TEST(SplitLines, StopsOneLinePastTheLimit) {
    EXPECT_EQ(split_lines("a\r\nb\r\nc\r\nd\r\n", 2), (Lines{"a", "b", "c"}));
    EXPECT_EQ(split_lines("a\r\nb\r\n", 2), (Lines{"a", "b"}));
}

// Line ends found a block at a time must not depend on where the blocks fall: every place of a
// line end in and around the first blocks, and more line ends than a byte can count.
TEST(SplitLines, FindsLineEndsWhereverTheyFall) {
    const auto one_at_a_time = [](std::string_view bytes) {
        Lines lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
            lines.push_back(bytes.substr(start, end - start));
            start = end + 1;
            if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
                bytes[start] == '\n')
                ++start;
        }
        return lines;
    };
    for (std::size_t size = 0; size <= 200; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (const char* line_end : {"\r", "\r\n", "\n", "\n\r"}) {
                std::string bytes(size, 'x');
                bytes.replace(at, std::min(std::strlen(line_end), size - at), line_end);
                bytes[size / 2] = size % 3 == 0 ? '\r' : bytes[size / 2];
                ASSERT_EQ(split_lines(bytes), one_at_a_time(bytes))
                    << "size " << size << " at " << at;
            }
        }
    }
    for (const char* line_end : {"\r", "\n", "\r\n"}) {
        std::string only_line_ends;
        for (int count = 0; count < 9000; ++count)
            only_line_ends += line_end;
        EXPECT_EQ(split_lines(only_line_ends).size(), 9000U) << "after " << line_end[0];
        EXPECT_EQ(split_lines(only_line_ends, 5000).size(), 5001U);
    }
}

TEST(LineEndAfter, TellsEachKindAndNoneAtTheEnd) {
    const std::string bytes = "a\r\nb\rc\nd";
    const std::vector<LineSpan> spans = line_spans(bytes);
    ASSERT_EQ(spans.size(), 4U);
    EXPECT_EQ(line_end_after(bytes, spans[0]), LineEnd::cr_lf);
    EXPECT_EQ(line_end_after(bytes, spans[1]), LineEnd::cr);
    EXPECT_EQ(line_end_after(bytes, spans[2]), LineEnd::lf);
    EXPECT_EQ(line_end_after(bytes, spans[3]), LineEnd::none);
}

TEST(JoinLines, WritesCarriageReturnLineFeedAfterEveryLineMadeFromLines) {
    EXPECT_EQ(MissionDocument::from_lines({"a", "", "b\n", "c"})->bytes(), "a\r\n\r\nb\r\nc\r\n");
    EXPECT_EQ(MissionDocument::from_lines({})->bytes(), "");
}

} // namespace
} // namespace kestrel
