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

// The lines as views into bytes, to compare with the lines expected. The line ends found in the
// same pass are those that line_end_after tells, and the lines those found without them.
Lines split_lines(std::string_view bytes, int max_lines = max_mission_lines) {
    std::vector<LineEnd> ends;
    const std::vector<LineSpan> spans = line_spans(bytes, ends, max_lines);
    EXPECT_EQ(spans.size(), ends.size());
    EXPECT_EQ(spans.size(), line_spans(bytes, max_lines).size());
    Lines lines;
    for (std::size_t at = 0; at < spans.size() && at < ends.size(); ++at) {
        lines.push_back(bytes.substr(spans[at].start, spans[at].length));
        EXPECT_EQ(ends[at], line_end_after(bytes, spans[at])) << "line " << at + 1;
    }
    return lines;
}

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << ::testing::PrintToString(split.bytes);
}

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsLinesAtEachKindOfLineEnd) {
    const std::vector<std::string>& expected = GetParam().lines;
    EXPECT_EQ(split_lines(GetParam().bytes), Lines(expected.begin(), expected.end()));
}

// A line ends at CR, and an LF right after it belongs to the line end; an LF ends a line only in
// bytes that hold no CR at all, and is elsewhere part of its line.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLines,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                      SplitCase{"a\r\nb", {"a", "b"}}, SplitCase{"a\rb\r", {"a", "b"}},
                      SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r", {""}},
                      SplitCase{"\r\n", {""}}, SplitCase{"a\r\r\n", {"a", ""}},
                      SplitCase{"\n", {""}}, SplitCase{"a\nb", {"a", "b"}},
                      SplitCase{"a\nb\n\n", {"a", "b", ""}}, SplitCase{"a\n\rb", {"a\n", "b"}},
                      SplitCase{"a\nb\r\n", {"a\nb"}}, SplitCase{"a\r\n\n", {"a", "\n"}},
                      SplitCase{"\n\n\r", {"\n\n"}},
                      SplitCase{"a=1;\r\nb\n=2;\r\nc", {"a=1;", "b\n=2;", "c"}},
                      SplitCase{"a\rb\nc\n", {"a", "b\nc\n"}},
                      SplitCase{std::string("\0\xff\x80\r\n", 5), {std::string("\0\xff\x80", 3)}}));

// A text pasted from anywhere ends its lines at every kind of line end, mixed as they come.
TEST(SplitLines, EndsTheLinesOfAPastedTextAtEveryLineEnd) {
    const std::string_view text = "a\nb\r\nc\rd\n\ne";
    Lines lines;
    for (const LineSpan& span : text_line_spans(text))
        lines.push_back(text.substr(span.start, span.length));
    EXPECT_EQ(lines, (Lines{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(text_line_spans("a\nb\nc\n", 1).size(), 2U);
}

TEST(SplitLines, StopsOneLinePastTheLimit) {
    EXPECT_EQ(split_lines("a\r\nb\r\nc\r\nd\r\n", 2), (Lines{"a", "b", "c"}));
    EXPECT_EQ(split_lines("a\r\nb\r\n", 2), (Lines{"a", "b"}));
}

// Line ends found a block at a time must not depend on where the blocks fall: every place of a
// line end in and around the first blocks, and more line ends than a byte can count.
TEST(SplitLines, FindsLineEndsWhereverTheyFall) {
    const auto one_at_a_time = [](std::string_view bytes) {
        const char line_break = bytes.find('\r') == bytes.npos ? '\n' : '\r';
        Lines lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = std::min(bytes.find(line_break, start), bytes.size());
            lines.push_back(bytes.substr(start, end - start));
            start = end + 1;
            if (line_break == '\r' && start < bytes.size() && bytes[start] == '\n')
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
    const std::string returns = "a\r\nb\rc\nd";
    const std::vector<LineSpan> spans = line_spans(returns);
    ASSERT_EQ(spans.size(), 3U);
    EXPECT_EQ(line_end_after(returns, spans[0]), LineEnd::cr_lf);
    EXPECT_EQ(line_end_after(returns, spans[1]), LineEnd::cr);
    EXPECT_EQ(line_end_after(returns, spans[2]), LineEnd::none);

    const std::string feeds = "a\nb";
    EXPECT_EQ(line_end_after(feeds, line_spans(feeds)[0]), LineEnd::lf);
}

// The table made from lines ends each in CR LF, so an LF in one is text of its line.
TEST(JoinLines, WritesCarriageReturnLineFeedAfterEveryLineMadeFromLines) {
    EXPECT_EQ(MissionDocument::from_lines({"a", "", "b\n", "c\rd"})->bytes(),
              "a\r\n\r\nb\n\r\ncd\r\n");
    EXPECT_EQ(MissionDocument::from_lines({})->bytes(), "");
}

} // namespace
} // namespace kestrel
