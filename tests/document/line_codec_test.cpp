#include "document/line_codec.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

using Lines = std::vector<std::string_view>;

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsLinesAtCarriageReturns) {
    const std::vector<std::string>& expected = GetParam().lines;
    EXPECT_EQ(split_lines(GetParam().bytes), Lines(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLines,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                      SplitCase{"a\r\nb", {"a", "b"}}, SplitCase{"a\rb\r", {"a", "b"}},
                      SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r", {""}},
                      SplitCase{"\r\n", {""}}, SplitCase{"a\r\r\n", {"a", ""}},
                      SplitCase{"a\n\rb", {"a\n", "b"}}, SplitCase{"a\nb\r\n", {"a\nb"}},
                      SplitCase{"\n", {"\n"}}, SplitCase{"a\r\n\n", {"a", "\n"}},
                      SplitCase{std::string("\0\xff\x80\r\n", 5), {std::string("\0\xff\x80", 3)}}));

TEST(SplitLines, StopsOneLinePastTheLimit) {
    EXPECT_EQ(split_lines("a\r\nb\r\nc\r\nd\r\n", 2), (Lines{"a", "b", "c"}));
    EXPECT_EQ(split_lines("a\r\nb\r\n", 2), (Lines{"a", "b"}));
}

TEST(JoinLines, WritesCarriageReturnLineFeedAfterEveryLine) {
    EXPECT_EQ(join_lines({"a", "", "b\n", "c"}), "a\r\n\r\nb\n\r\nc\r\n");
    EXPECT_EQ(join_lines({}), "");
}

} // namespace
} // namespace kestrel
