#include "document/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kestrel {
namespace {

struct NumericCase {
    std::string text;
    double value;
};

class NumericValue : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericValue, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(numeric_value(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NumericValue,
    ::testing::Values(NumericCase{"12", 12}, NumericCase{" 1 2", 12}, NumericCase{"\t1\n2 ", 12},
                      NumericCase{"3abc", 3}, NumericCase{"1,5", 1}, NumericCase{"-4", -4},
                      NumericCase{"+4", 4}, NumericCase{"2.5", 2.5}, NumericCase{".5", 0.5},
                      NumericCase{"-.5", -0.5}, NumericCase{"7.", 7}, NumericCase{"", 0},
                      NumericCase{"abc", 0}, NumericCase{"-", 0}, NumericCase{".", 0},
                      NumericCase{"1e3", 1000}, NumericCase{"1E+3", 1000},
                      NumericCase{"2.5e-1", 0.25}, NumericCase{"1e", 1}, NumericCase{"1e+", 1},
                      NumericCase{"1 e 3", 1000}, NumericCase{"04", 4}, NumericCase{"1..2", 1},
                      NumericCase{"--1", 0}, NumericCase{"1;", 1}, NumericCase{"&H1F", 31},
                      NumericCase{"&hff", 255}, NumericCase{"&H 1 0", 16}, NumericCase{"&HG", 0},
                      NumericCase{"&O17", 15}, NumericCase{"&o78", 7}, NumericCase{"&", 0},
                      NumericCase{"&X1", 0}, NumericCase{"-&H1", 0}, NumericCase{"1e-400", 0}));

TEST(NumericValue, SaturatesInsteadOfOverflowing) {
    constexpr double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(numeric_value("1e400"), largest);
    EXPECT_EQ(numeric_value("-1e400"), -largest);
    EXPECT_EQ(numeric_value("0.00001e400"), largest);
    EXPECT_EQ(numeric_value(std::string(400, '9')), largest);
    EXPECT_EQ(numeric_value("1e99999999999999999999999"), largest);
    EXPECT_EQ(numeric_value("&H" + std::string(300, 'F')), largest);
    EXPECT_EQ(numeric_value("0." + std::string(400, '0') + "1"), 0.0);
}

// A number of more than 53 bits is rounded once, to the nearest double, ties to the even one;
// rounding after each digit rounded the ones below wrongly.
TEST(NumericValue, RoundsLongHexadecimalAndOctalNumbersOnce) {
    struct Case {
        std::string text;
        double value;
    };
    const double two_to_53 = 9007199254740992.0;
    const Case cases[] = {
        {"&H20000000000001", two_to_53},             // halfway: to the even one below
        {"&H20000000000003", two_to_53 + 4},         // halfway: to the even one above
        {"&H200000000000011", (two_to_53 + 2) * 16}, // past halfway only in the last digit
        {"&O400000000000000001", two_to_53},         // 2^53 + 1 in octal
        {"&O400000000000000003", two_to_53 + 4},
        {"&HFFFFFFFFFFFFFFFFF", 295147905179352825856.0}, // 2^68 - 1 rounds up to 2^68
    };
    for (const Case& each : cases)
        EXPECT_EQ(numeric_value(each.text), each.value) << each.text;
}

TEST(IsNumber, OnlyAWholeTextThatIsOneNumber) {
    for (const char* number : {"12", " 1 2 ", "-4", "+4", "87.5", ".5", "7.", "1e3", "1E+3", "&H1F",
                               "&o17", "150", "-20"})
        EXPECT_TRUE(is_number(number)) << number;
    for (const char* other : {"", " ", "abc", "3abc", "1,5", "1e", "1e+", "-", ".", "&", "&H",
                              "&HG", "&o78", "&X1", "1..2", "--1", "1;", "}", "[unit2"})
        EXPECT_FALSE(is_number(other)) << other;
}

struct DecimalCase {
    double value;
    std::string text;
};

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, WritesDoublesWithFifteenDigits) {
    EXPECT_EQ(decimal_text(GetParam().value, Precision::double_precision), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DecimalText,
    ::testing::Values(DecimalCase{7, "7"}, DecimalCase{-3, "-3"}, DecimalCase{0, "0"},
                      DecimalCase{-0.0, "0"}, DecimalCase{1.5, "1.5"}, DecimalCase{-0.25, "-0.25"},
                      DecimalCase{10000, "10000"}, DecimalCase{123456789012345, "123456789012345"},
                      DecimalCase{1.0 / 3, "0.333333333333333"}, DecimalCase{0.1 + 0.2, "0.3"},
                      DecimalCase{1e15, "1E+15"}, DecimalCase{1.5e-7, "1.5E-07"},
                      DecimalCase{-2e20, "-2E+20"}));

TEST(DecimalText, WritesSinglesWithSevenDigits) {
    EXPECT_EQ(decimal_text(600.0f, Precision::single_precision), "600");
    EXPECT_EQ(decimal_text(1.0f / 3, Precision::single_precision), "0.3333333");
    EXPECT_EQ(decimal_text(2.5f, Precision::single_precision), "2.5");
    EXPECT_EQ(decimal_text(12345678.0f, Precision::single_precision), "1.234568E+07");
}

TEST(DecimalText, IsReadBackAsTheSameNumber) {
    for (double value : {0.1, -17.25, 98765.4321, 5550.0, 1e-5})
        EXPECT_DOUBLE_EQ(numeric_value(decimal_text(value, Precision::double_precision)), value);
}

TEST(IntegerOf, RoundsToTheNearestIntegerHalvesAwayFromZero) {
    EXPECT_EQ(integer_of("75"), 75);
    EXPECT_EQ(integer_of("74.6"), 75);
    EXPECT_EQ(integer_of("74.4"), 74);
    EXPECT_EQ(integer_of("2.5"), 3);
    EXPECT_EQ(integer_of("-2.5"), -3);
    EXPECT_EQ(integer_of("abc"), 0);
    EXPECT_EQ(integer_of("1e400"), std::numeric_limits<int>::max());
    EXPECT_EQ(integer_of("-1e400"), std::numeric_limits<int>::min());
}

} // namespace
} // namespace kestrel
