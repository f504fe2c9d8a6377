/*
 * Checks unit_value_finding and map_setting_finding, which turn one field's value into at most one
 * finding with a rule, a severity and a sentence. Each row gives a field and a value and, when a
 * finding is expected, its rule, its severity and a piece of its text. Unit types are checked
 * against a catalogue listing CORAK and ARMCOM, and map settings are looked up by line in
 * map_setting_places. The last test checks how a long value, or one that is not UTF-8, is quoted.
 */
#include "check_samples.hpp"

#include "checks/value_findings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace kestrel::tests {
namespace {

// The severity is error unless a row gives another, and said is a piece the finding's text must
// contain.
struct ValueCase {
    const char* name;
    UnitField field;
    std::string value;
    std::optional<Rule> rule; // none: the value is right
    Severity severity = Severity::error;
    const char* said = ""; // a part of the sentence
};

class UnitValueFindings : public testing::TestWithParam<ValueCase> {};

TEST_P(UnitValueFindings, TellWhatIsWrongWithAUnitsValue) {
    const ValueCase& row = GetParam();
    UnitTypeCatalogue catalogue;
    catalogue.add_listed("CORAK");
    catalogue.add_listed("ARMCOM");
    const KnownUnitTypes known = catalogue.known();
    // A fresh catalogue is built for each row, so rows do not share state.
    const auto found = unit_value_finding(row.field, row.value, &known);
    // On a mismatch this prints the finding's text, or "nothing", so a failing row shows what was
    // said.
    ASSERT_EQ(found.has_value(), row.rule.has_value()) << (found ? found->text : "nothing");
    if (!found)
        return;
    EXPECT_EQ(found->rule, *row.rule);
    EXPECT_EQ(found->severity, row.severity);
    EXPECT_NE(found->text.find(row.said), std::string::npos) << found->text;
}

// misread_value covers text where a number belongs and values the game cuts at a ";". Its findings
// are errors, while range and type findings are warnings.
const Rule misread = Rule::misread_value;
const Severity warning = Severity::warning;

// The range rows show worked numbers. Health runs from 0 to 100, so 100.5 is out. Angle runs from
// 0 to 360, so 450 suggests 450 - 360 = 90 and -20 suggests -20 + 360 = 340. x runs from 0 to 5550
// and y from 0 to 4830, both ends included. A value that is not a number is quoted with what it
// reads as: "12,5" as 12 and "lots" as 0. A type one letter off, or with a trailing blank, gets a
// suggestion.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnitValueFindings,
    testing::Values(
        // Numbers in every form the files and the editor write them.
        ValueCase{"whole", UnitField::height, "12", std::nullopt},
        ValueCase{"fraction_and_blanks", UnitField::height, " 12.5 ", std::nullopt},
        ValueCase{"negative", UnitField::kills, "-4", std::nullopt},
        ValueCase{"exponent", UnitField::owner, "1E0", std::nullopt},
        ValueCase{"hexadecimal", UnitField::kills, "&H10", std::nullopt},
        // Text where the game expects a number.
        ValueCase{"comma_for_a_fraction", UnitField::height, "12,5", misread, Severity::error,
                  "Height \"12,5\". It is not a number: it reads as 12."},
        ValueCase{"a_word", UnitField::kills, "lots", misread, Severity::error, "it reads as 0"},
        ValueCase{"a_word_for_the_owner", UnitField::owner, "two", misread},
        ValueCase{"empty", UnitField::x_position, "", misread},
        ValueCase{"semicolon", UnitField::health, "50;", misread, Severity::error,
                  "the game ends the value there. Take the \";\" out."},
        ValueCase{"semicolon_and_equals", UnitField::unit_type, "CORAK;Player=2", misread,
                  Severity::error, "more than one setting"},
        // The ranges: the ends are in, a step past them is out.
        ValueCase{"health_0", UnitField::health, "0", std::nullopt},
        ValueCase{"health_100", UnitField::health, "100", std::nullopt},
        ValueCase{"health_above", UnitField::health, "100.5", Rule::health_range, warning,
                  "Health 100.5 is outside 0 to 100"},
        ValueCase{"health_below", UnitField::health, "-1", Rule::health_range, warning},
        ValueCase{"angle_360", UnitField::angle, "360", std::nullopt},
        ValueCase{"angle_above", UnitField::angle, "450", Rule::angle_range, warning,
                  "Write 90, which faces the same way."},
        ValueCase{"angle_below", UnitField::angle, "-20", Rule::angle_range, warning, "Write 340"},
        ValueCase{"x_at_the_edge", UnitField::x_position, "5550", std::nullopt},
        ValueCase{"x_past_the_edge", UnitField::x_position, "5551", Rule::off_the_map, warning,
                  "X position 5551 is off the placement map, which runs from 0 to 5550"},
        ValueCase{"x_negative", UnitField::x_position, "-1", Rule::off_the_map, warning},
        ValueCase{"y_at_the_edge", UnitField::y_position, "4830", std::nullopt},
        ValueCase{"y_past_the_edge", UnitField::y_position, "4830.5", Rule::off_the_map, warning,
                  "0 to 4830"},
        // Kills, owner and height have no range.
        ValueCase{"many_kills", UnitField::kills, "99999", std::nullopt},
        // Unit types, compared without regard to case.
        ValueCase{"known_type", UnitField::unit_type, "CORAK", std::nullopt},
        ValueCase{"known_type_in_lower_case", UnitField::unit_type, "corak", std::nullopt},
        ValueCase{"misspelt_type", UnitField::unit_type, "CORAKK", Rule::unknown_unit_type, warning,
                  "did you mean \"CORAK\"?"},
        ValueCase{"type_with_a_blank", UnitField::unit_type, "ARMCOM ", Rule::unknown_unit_type,
                  warning, "did you mean \"ARMCOM\"?"},
        ValueCase{"unknown_type", UnitField::unit_type, "ZEPPELIN", Rule::unknown_unit_type,
                  warning, "add it to unit-types.txt if it is right"}),
    [](const auto& info) { return std::string(info.param.name); });

// Types are never told unknown when nothing is known, whether the catalogue is empty or no set is
// given.
TEST(UnitTypeFinding, IsLeftOutWhenNoTypeIsKnown) {
    const UnitTypeCatalogue nothing;
    const KnownUnitTypes known = nothing.known();
    EXPECT_EQ(unit_value_finding(UnitField::unit_type, "ZEPPELIN", &known), std::nullopt);
    EXPECT_EQ(unit_value_finding(UnitField::unit_type, "ZEPPELIN", nullptr), std::nullopt);
}

struct SettingCase {
    const char* name;
    // The line picks the setting in map_setting_places, as the clean mission numbers it.
    int line; // the setting's line
    std::string value;
    std::optional<Rule> rule;
};

class MapSettingFindings : public testing::TestWithParam<SettingCase> {};

TEST_P(MapSettingFindings, TellWhatIsWrongWithAMapSetting) {
    const SettingCase& row = GetParam();
    // A row whose line has no place fails the ASSERT below instead of checking nothing.
    const auto place =
        std::find_if(map_setting_places.begin(), map_setting_places.end(),
                     [&row](const MapSettingPlace& p) { return p.line == row.line; });
    ASSERT_NE(place, map_setting_places.end());
    const auto found = map_setting_finding(*place, row.value);
    ASSERT_EQ(found.has_value(), row.rule.has_value()) << (found ? found->text : "nothing");
    if (found) {
        EXPECT_EQ(found->rule, *row.rule);
        // A map setting's finding is an error in every row that has one.
        EXPECT_EQ(found->severity, Severity::error);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MapSettingFindings,
                         testing::Values(SettingCase{"gravity", 19, "112", std::nullopt},
                                         SettingCase{"gravity_in_words", 19, "high", misread},
                                         SettingCase{"wind_with_a_semicolon", 18, "3000;", misread},
                                         SettingCase{"win_on", 24, "1", std::nullopt},
                                         SettingCase{"lose_off", 25, "0", std::nullopt},
                                         SettingCase{"win_two", 24, "2", Rule::end_condition},
                                         SettingCase{"lose_half", 25, "0.5", Rule::end_condition},
                                         SettingCase{"win_in_words", 24, "yes", misread}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 5000-character value is quoted as its first 40 characters and "...", which keeps the sentence
// under 200 bytes. The lone byte 0xE9 comes out as the UTF-8 pair C3 A9, as a Latin-1 byte would.
TEST(ValueFindingText, QuotesALongValueCutShortAndInUtf8) {
    const auto found =
        unit_value_finding(UnitField::kills, std::string(5000, 'x') + "\xe9", nullptr);
    ASSERT_TRUE(found);
    EXPECT_NE(found->text.find("\"" + std::string(40, 'x') + "...\""), std::string::npos);
    EXPECT_LT(found->text.size(), 200U);
    const auto accented = unit_value_finding(UnitField::kills, "caf\xe9", nullptr);
    ASSERT_TRUE(accented);
    EXPECT_NE(accented->text.find("\"caf\xc3\xa9\""), std::string::npos) << accented->text;
}

} // namespace
} // namespace kestrel::tests
