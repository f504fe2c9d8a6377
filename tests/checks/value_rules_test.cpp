/*
 * Checks value_problem, which gives the first problem that a value typed into a field would have,
 * and value_problem_sentence, which explains each problem. A value comes both as the typed UTF-16
 * text and as the bytes that would be written. Some rows give a typed start shorter than the
 * bytes, which shows that semicolons, controls and length are judged on the bytes.
 * game_would_misread sorts the problems into those that need asking before writing and those that
 * do not.
 */
#include "checks/value_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::tests {
namespace {

// typed is the text as shown, bytes is what the mission would hold, and holds says whether the
// field takes a number or text.
struct ValueCase {
    const char* name;
    std::u16string typed;
    std::string bytes;
    FieldHolds holds;
    ValueProblem problem;
};

// A C1 control is a character of Latin-1, the missions' text elsewhere, but not of Windows' code
// page, which cannot write it at all.
#ifdef _WIN32
constexpr ValueProblem c1_control_typed = ValueProblem::characters_not_held;
#else
constexpr ValueProblem c1_control_typed = ValueProblem::control_characters;
#endif

class ValueRules : public ::testing::TestWithParam<ValueCase> {};

// Only one problem comes back. SemicolonBeforeNotANumber shows the order: semicolon wins over
// not_a_number.
TEST_P(ValueRules, GiveTheFirstProblemThatApplies) {
    EXPECT_EQ(value_problem(GetParam().typed, GetParam().bytes, GetParam().holds),
              GetParam().problem);
}

// More of the order, from the rows. A "?" written for a character not held is caught from the
// typed text, before the ";" after it. A control comes before a ";". A ";" followed later by "="
// is semicolon_and_equals, but "=" before it is a plain semicolon. Line breaks pass because they
// are dropped before writing. 4096 bytes is the longest value, and 4097 bytes is too_long whatever
// is typed.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueRules,
    ::testing::Values(
        ValueCase{"PlainText", u"ARMCOM", "ARMCOM", FieldHolds::text, ValueProblem::none},
        ValueCase{"EmptyText", u"", "", FieldHolds::text, ValueProblem::none},
        ValueCase{"Number", u" 12.5", " 12.5", FieldHolds::number, ValueProblem::none},
        ValueCase{"HexNumber", u"&H1F", "&H1F", FieldHolds::number, ValueProblem::none},
        ValueCase{"WordInANumberField", u"lots", "lots", FieldHolds::number,
                  ValueProblem::not_a_number},
        ValueCase{"WordInATextField", u"lots", "lots", FieldHolds::text, ValueProblem::none},
        ValueCase{"Semicolon", u"5;", "5;", FieldHolds::text, ValueProblem::semicolon},
        ValueCase{"SemicolonBeforeNotANumber", u"5;x", "5;x", FieldHolds::number,
                  ValueProblem::semicolon},
        ValueCase{"EqualsBeforeTheSemicolonOnly", u"a=1;", "a=1;", FieldHolds::text,
                  ValueProblem::semicolon},
        ValueCase{"SemicolonThenEquals", u"TANK;Player=1", "TANK;Player=1", FieldHolds::text,
                  ValueProblem::semicolon_and_equals},
        ValueCase{"CharacterNotHeld", u"\u4e00;", "?;", FieldHolds::text,
                  ValueProblem::characters_not_held},
        // A value held whole shows only its start; its bytes are what is written.
        ValueCase{"SemicolonPastTheShownStart", u"abc", "abc;def", FieldHolds::text,
                  ValueProblem::semicolon},
        ValueCase{"Nul", std::u16string(u"TA\0NK", 5), std::string("TA\0NK", 5), FieldHolds::text,
                  ValueProblem::control_characters},
        ValueCase{"EscapeBeforeASemicolon", u"\x1b;", "\x1b;", FieldHolds::text,
                  ValueProblem::control_characters},
        ValueCase{"C1ControlTyped", u"A\u0085", "A\x85", FieldHolds::text, c1_control_typed},
        // In the 8-bit text of a mission, 0x85 is a character ("..." in Windows' code page).
        ValueCase{"ByteOf0x85HeldWhole", u"A",
                  "A\x85"
                  "B",
                  FieldHolds::text, ValueProblem::none},
        // Dropped from the value before it is written.
        ValueCase{"LineBreaks", u"CORE\r\nAK", "CORE\r\nAK", FieldHolds::text, ValueProblem::none},
        ValueCase{"ControlPastTheShownStart", u"abc", "abc\x01", FieldHolds::text,
                  ValueProblem::control_characters},
        ValueCase{"LongestValue", std::u16string(4096, u'A'), std::string(4096, 'A'),
                  FieldHolds::text, ValueProblem::none},
        ValueCase{"LongerThanTheLongest", u"AAAA", std::string(4097, 'A'), FieldHolds::text,
                  ValueProblem::too_long}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the problems shown, all but not_a_number and none would make the game misread a value.
TEST(ValueRules, AskBeforeWritingOnlyWhatTheGameWouldMisread) {
    EXPECT_TRUE(game_would_misread(ValueProblem::characters_not_held));
    EXPECT_TRUE(game_would_misread(ValueProblem::control_characters));
    EXPECT_TRUE(game_would_misread(ValueProblem::too_long));
    EXPECT_TRUE(game_would_misread(ValueProblem::semicolon_and_equals));
    EXPECT_TRUE(game_would_misread(ValueProblem::semicolon));
    EXPECT_FALSE(game_would_misread(ValueProblem::not_a_number));
    EXPECT_FALSE(game_would_misread(ValueProblem::none));
}

// Each character not held is named once, in the order it first appears, in UTF-8. A lone half of a
// UTF-16 pair is shown as U+FFFD, and none gives an empty sentence.
TEST(ValueRules, SentencesNameTheCharactersNotHeldInUtf8) {
    EXPECT_EQ(
        value_problem_sentence(ValueProblem::characters_not_held, u"a\u4e00b\U0001F600\u4e00"),
        "It holds \u4e00\U0001F600, which a mission file cannot hold: it would be written "
        "as \"?\".");
    // Half a pair cannot be shown as it stands.
    EXPECT_EQ(value_problem_sentence(ValueProblem::characters_not_held, u"x\xd800"),
              "It holds \ufffd, which a mission file cannot hold: it would be written as \"?\".");
    EXPECT_EQ(value_problem_sentence(ValueProblem::none, u"x"), "");
}

// The not_a_number sentence says what the game reads instead: for "12,5", the 12 before the comma.
TEST(ValueRules, SentencesSayWhatWouldBeRight) {
    EXPECT_EQ(value_problem_sentence(ValueProblem::not_a_number, u"12,5"),
              "It is not a number: it reads as 12. Write a number, with a full stop before a "
              "fraction.");
    EXPECT_EQ(value_problem_sentence(ValueProblem::semicolon, u"5;"),
              "It holds \";\": the game ends the value there. Take the \";\" out.");
}

// Controls are named as U+ codes, once each, in the order they first appear. Past four, the rest
// are summed up as "and others".
TEST(ValueRules, SentencesNameEachControlCharacterOnceAndAFewAtMost) {
    EXPECT_EQ(
        value_problem_sentence(ValueProblem::control_characters, std::u16string(u"a\0b\x1b\0", 5)),
        "It holds control characters (U+0000, U+001B), which the game does not read as "
        "text. Take them out.");
    EXPECT_EQ(value_problem_sentence(ValueProblem::control_characters, u"\x01\x02\x03\x04\x05"),
              "It holds control characters (U+0001, U+0002, U+0003, U+0004 and others), which "
              "the game does not read as text. Take them out.");
}

} // namespace
} // namespace kestrel::tests
