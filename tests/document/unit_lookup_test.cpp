/*
 * Tests how unit headers are found in a mission. It covers how a difficulty name picks its schema
 * header and how a unit's text becomes a [unitN] header. It also covers how a header's number is
 * read back from a line, and how find_unit and scan walk a document. A fixture builds each
 * document from CR LF lines of a filler assignment, except the lines given.
 */
#include "document/unit_lookup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kestrel {
namespace {

// Only the exact names Easy and Medium pick Schema 0 and 1. Any other text, including wrong case,
// empty or a trailing space, falls to Schema 2.
TEST(SchemaHeader, MatchesDifficultyExactlyWithCase) {
    EXPECT_EQ(schema_header_for("Easy"), "[Schema 0]");
    EXPECT_EQ(schema_header_for("Medium"), "[Schema 1]");
    EXPECT_EQ(schema_header_for("Hard"), "[Schema 2]");
    EXPECT_EQ(schema_header_for("easy"), "[Schema 2]");
    EXPECT_EQ(schema_header_for(""), "[Schema 2]");
    EXPECT_EQ(schema_header_for("Easy "), "[Schema 2]");
}

// The number is read from the text's start, skipping leading spaces and zeros, with 0 when no
// digit leads; 1.5 keeps its fraction.
TEST(UnitHeader, UsesTheNumericValueOfTheText) {
    EXPECT_EQ(unit_header_for("4"), "[unit4]");
    EXPECT_EQ(unit_header_for("04"), "[unit4]");
    EXPECT_EQ(unit_header_for(" 4"), "[unit4]");
    EXPECT_EQ(unit_header_for(""), "[unit0]");
    EXPECT_EQ(unit_header_for("x3"), "[unit0]");
    EXPECT_EQ(unit_header_for("1.5"), "[unit1.5]");
    EXPECT_EQ(unit_header_for("12abc"), "[unit12]");
}

// A mission whose lines are "filler" except the given ones.
TEST(HeaderNumber, IsTheDigitsBetweenThePrefixAndTheClosingBracketAtTheLineEnd) {
    // Leading zeros stay in the text returned, and anything may come before the header.
    EXPECT_EQ(header_number("\t[unit04]", unit_header_prefix), "04");
    EXPECT_EQ(header_number("YPos=1;[unit7]", unit_header_prefix), "7");
    EXPECT_EQ(header_number("[Schema 12]", schema_header_prefix), "12");
    // A header needs at least one digit, the prefix in its exact case, and its "]" as the line's
    // last character.
    for (const char* other :
         {"[unit]", "[unit4] ", "[unit4a]", "[Unit4]", "[unit-4]", "unit4]", ""})
        EXPECT_FALSE(header_number(other, unit_header_prefix)) << other;
    EXPECT_FALSE(header_number("[Schema 1]", unit_header_prefix));
}

class UnitLookup : public ::testing::Test {
  protected:
    void load(int line_count, const std::map<int, std::string>& lines) {
        std::string bytes;
        for (int index = 1; index <= line_count; ++index) {
            const auto special = lines.find(index);
            bytes += (special == lines.end() ? "filler=1;" : special->second) + "\r\n";
        }
        std::optional<MissionDocument> made = MissionDocument::from_bytes(std::move(bytes));
        ASSERT_TRUE(made);
        document_ = std::move(*made);
    }

    MissionDocument document_;
};

TEST_F(UnitLookup, FindsTheUnitAfterItsDifficultysHeader) {
    load(60, {{20, "[Schema 0]"}, {22, "\t[unit0]"}, {40, "  [unit1]"}, {50, "[unit11]"}});
    EXPECT_EQ(find_unit(document_, "Easy", "1"), 40);
    EXPECT_EQ(find_unit(document_, "Easy", "0"), 22);
    EXPECT_EQ(find_unit(document_, "Easy", "11"), 50);
    // An empty unit text stands for unit 0, as unit_header_for gives [unit0] for it.
    EXPECT_EQ(find_unit(document_, "Easy", ""), 22);
    EXPECT_EQ(find_unit(document_, "Easy", "1.5"), std::nullopt);
}

TEST_F(UnitLookup, MatchesHeadersAtTheLineEndOnly) {
    load(10,
         {{1, "[Schema 1]"}, {2, "[unit1] "}, {3, "[unit11]"}, {4, "[Unit1]"}, {5, "x[unit1]"}});
    EXPECT_EQ(find_unit(document_, "Medium", "1"), 5);
}

TEST_F(UnitLookup, GoesOnPastTheSectionEndIntoLaterSections) {
    load(40,
         {{5, "[Schema 0]"}, {6, "[unit0]"}, {20, "[Schema 1]"}, {21, "[unit0]"}, {30, "[unit7]"}});
    // The search for Easy unit 7 runs past the Medium header and returns a line inside that
    // section.
    EXPECT_EQ(find_unit(document_, "Easy", "7"), 30);
    EXPECT_EQ(find_unit(document_, "Medium", "0"), 21);
}

TEST_F(UnitLookup, FindsNothingWithoutTheDifficultysHeader) {
    load(20, {{2, "[Schema 0]"}, {3, "[unit1]"}});
    EXPECT_EQ(find_unit(document_, "Hard", "1"), std::nullopt);
    // easy also falls to Schema 2, which this mission lacks.
    EXPECT_EQ(find_unit(document_, "easy", "1"), std::nullopt);
}

TEST_F(UnitLookup, ScanStopsOnePastTheLastLine) {
    load(3, {{2, "[unit2]"}});
    // scan gives 1-based indexes from the start line on. A miss sets index to one past the last
    // line, which is 4 for three lines.
    EXPECT_EQ(scan(document_, "[unit2]", 1).index, 2);
    EXPECT_TRUE(scan(document_, "[unit2]", 2).found);
    const ScanResult missing = scan(document_, "[unit9]", 1);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.index, 4);
    EXPECT_FALSE(scan(document_, "longer than any line in this mission", 1).found);
}

TEST(UnitLookupOnEmptyTable, FindsNothing) {
    const MissionDocument empty;
    EXPECT_EQ(find_unit(empty, "Easy", "0"), std::nullopt);
}

} // namespace
} // namespace kestrel
