#include "document/setting_value.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct ReadCase {
    std::string line;
    std::string value;
};

class ReadValue : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadValue, TakesWhatFollowsTheFirstEqualsWithoutTheLastCharacter) {
    EXPECT_EQ(read_value(GetParam().line), GetParam().value) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadValue,
    ::testing::Values(ReadCase{"key=1234;", "1234"}, ReadCase{"key=5;", "5"},
                      ReadCase{"\tkey=5;", "5"}, ReadCase{"key=5; ", "5;"},
                      ReadCase{"a=b=c;", "b=c"}, ReadCase{"nokey;", "nokey"}, ReadCase{"key=", ""},
                      ReadCase{"key=;", ""}, ReadCase{"", ""}, ReadCase{"x", ""}, ReadCase{"=", ""},
                      ReadCase{"key=5", ""}, ReadCase{"key=a\xe9\xff;", "a\xe9\xff"},
                      ReadCase{std::string("k=\0v;", 5), std::string("\0v", 2)}));

struct ReplaceCase {
    std::string line;
    std::string value;
    std::string result;
};

class ReplaceValue : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceValue, KeepsTheKeyAndEqualsThenWritesValueAndSemicolon) {
    EXPECT_EQ(replace_value(GetParam().line, GetParam().value), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReplaceValue,
    ::testing::Values(ReplaceCase{"key=5;", "77", "key=77;"}, ReplaceCase{"key=77;", "3", "key=3;"},
                      ReplaceCase{"key=1;", "2", "key=2;"},
                      ReplaceCase{"key=x; trailing", "y", "key=y;"},
                      ReplaceCase{"a=b=c;", "d", "a=d;"}, ReplaceCase{"nokey", "9", "9;"},
                      ReplaceCase{"", "9", "9;"}, ReplaceCase{"key=1;", "arm ", "key=arm ;"},
                      ReplaceCase{"key=1;", "", "key=;"},
                      ReplaceCase{"\t\tHealth=100;", "75", "\t\tHealth=75;"}));

TEST(ReplaceValue, ReadsBackTheNewValueWhereTheLineHasEquals) {
    for (const char* line : {"key=5;", "a=b=c;", "=", "key=", "k=v; x"})
        for (const char* value : {"", "1", "a=b", ";;", " x "})
            EXPECT_EQ(read_value(replace_value(line, value)), value) << line << " / " << value;
}

TEST(ReplaceValue, ABlankAfterTheSemicolonDoublesTheSemicolonOnWriteBack) {
    const std::string line = "key=5; ";
    EXPECT_EQ(replace_value(line, read_value(line)), "key=5;;");
}

} // namespace
} // namespace kestrel
