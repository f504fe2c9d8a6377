#include "window_logic/map_settings_fields.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace kestrel {
namespace {

using tests::Lines;
using tests::map_settings_lines;

using Fields = std::array<std::string, setting_field_lines.size()>;
using Conditions = std::array<EndCondition, end_condition_lines.size()>;

MissionDocument mission_of(const Lines& lines) {
    return *MissionDocument::from_lines(lines);
}

Lines first_sample_lines(int count) {
    Lines lines = map_settings_lines();
    lines.resize(static_cast<std::size_t>(count));
    return lines;
}

struct ReadCase {
    const char* name;
    int line_count;
    std::optional<std::string> planet_type;
    Fields fields;
    Conditions conditions;
};

constexpr Conditions off{EndCondition::off, EndCondition::off};

class ReadMapSettings : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMapSettings, ReadsTheLinesTheMissionHas) {
    const MissionDocument document = mission_of(first_sample_lines(GetParam().line_count));
    ASSERT_EQ(document.line_count(), GetParam().line_count);

    const MapSettings settings = read_map_settings(document);
    EXPECT_EQ(settings.planet_type, GetParam().planet_type);
    EXPECT_EQ(settings.fields, GetParam().fields);
    EXPECT_EQ(settings.end_conditions, GetParam().conditions);
}

INSTANTIATE_TEST_SUITE_P(
    LineCounts, ReadMapSettings,
    ::testing::Values(ReadCase{"WholeMission", 30, "Green Planet",
                               Fields{"0", "1", "20", "30", "1000", "3000", "112"},
                               Conditions{EndCondition::on, EndCondition::off}},
                      ReadCase{"FourLinesNoPlanetLine", 4, std::nullopt, Fields{}, off},
                      ReadCase{"FiveLinesPlanetOnly", 5, "Green Planet", Fields{}, off},
                      ReadCase{"EighteenLinesNoGravity", 18, "Green Planet",
                               Fields{"0", "1", "20", "30", "1000", "3000", ""}, off},
                      ReadCase{"TwentyFourLinesNoLoseCondition", 24, "Green Planet",
                               Fields{"0", "1", "20", "30", "1000", "3000", "112"},
                               Conditions{EndCondition::on, EndCondition::off}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConditionCase {
    const char* name;
    std::string value;
    EndCondition condition;
};

class ReadEndCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ReadEndCondition, TakesTheIntegerOfTheValue) {
    Lines lines = first_sample_lines(25);
    lines[23] = "\tDestroyAllUnits=" + GetParam().value + ";";
    EXPECT_EQ(read_map_settings(mission_of(lines)).end_conditions[0], GetParam().condition);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadEndCondition,
    ::testing::Values(ConditionCase{"Zero", "0", EndCondition::off},
                      ConditionCase{"One", "1", EndCondition::on},
                      ConditionCase{"Two", "2", EndCondition::other},
                      ConditionCase{"MinusOne", "-1", EndCondition::other},
                      ConditionCase{"Empty", "", EndCondition::off},
                      ConditionCase{"NoNumber", "yes", EndCondition::off},
                      ConditionCase{"BlanksAroundOne", " 1 ", EndCondition::on},
                      ConditionCase{"OnePointFourRoundsToOne", "1.4", EndCondition::on},
                      ConditionCase{"OnePointFiveRoundsToTwo", "1.5", EndCondition::other}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreMapSettings, StoresIntoTheSettingLines) {
    MissionDocument document = mission_of(map_settings_lines());

    const MapSettings filled = read_map_settings(document);
    MapSettings settings = filled;
    settings.planet_type = "Lava";
    settings.fields = {"1", "0", "", "a=b", "10", "20", "1000"};
    settings.end_conditions = {EndCondition::off, EndCondition::on};
    store_map_settings(document, settings, filled);

    Lines expected = map_settings_lines();
    expected[9] = "\tlineofsight=1;";
    expected[10] = "\tmapping=0;";
    expected[11] = "\ttidalstrength=;";
    expected[12] = "\tsolarstrength=a=b;";
    expected[16] = "\tminwindspeed=10;";
    expected[17] = "\tmaxwindspeed=20;";
    expected[18] = "\tgravity=1000;";
    expected[23] = "\tDestroyAllUnits=0;";
    expected[24] = "\tKillCommander=1;";
    ASSERT_EQ(document.line_count(), static_cast<int>(expected.size()));
    for (int index = 1; index <= document.line_count(); ++index)
        EXPECT_EQ(document.line(index), expected[static_cast<std::size_t>(index - 1)]);
}

TEST(StoreMapSettings, StoresNothingBeyondTheLineCount) {
    MissionDocument document = mission_of(first_sample_lines(12));

    MapSettings settings;
    settings.fields = {"5", "6", "7", "8", "9", "10", "11"};
    settings.end_conditions = {EndCondition::on, EndCondition::on};
    store_map_settings(document, settings, read_map_settings(document));

    EXPECT_EQ(document.line_count(), 12);
    EXPECT_EQ(document.line(12), "\ttidalstrength=7;");
    for (const int line : {13, 17, 19, 24, 25})
        EXPECT_TRUE(document.line(line).empty());
}

// A value the user did not change is not lost to a save.
TEST(StoreMapSettings, LeavesOtherEndConditionsAlone) {
    Lines lines = map_settings_lines();
    lines[23] = "\tDestroyAllUnits=2; ";
    lines[24] = "\tKillCommander=-1;";
    MissionDocument document = mission_of(lines);

    const MapSettings filled = read_map_settings(document);
    MapSettings settings = filled;
    EXPECT_EQ(settings.end_conditions, (Conditions{EndCondition::other, EndCondition::other}));
    settings.end_conditions[1] = EndCondition::off;
    store_map_settings(document, settings, filled);
    EXPECT_EQ(document.line(24), "\tDestroyAllUnits=2; ");
    EXPECT_EQ(document.line(25), "\tKillCommander=0;");
}

// A setting the user did not change keeps its line exactly as it was, however the file spells it.
TEST(StoreMapSettings, LeavesUntouchedSettingsByteForByte) {
    Lines lines = map_settings_lines();
    lines[9] = "\tlineofsight=0; ";
    lines[18] = "\tgravity=112.0;";
    lines[23] = "\tDestroyAllUnits=1.2;";
    MissionDocument document = mission_of(lines);
    const MapSettings filled = read_map_settings(document);
    MapSettings settings = filled;
    settings.fields[1] = "5";
    store_map_settings(document, settings, filled);

    lines[10] = "\tmapping=5;";
    EXPECT_EQ(document.bytes(), tests::crlf_lines(lines));
}

// An LF inside a line of a CR LF mission moves no setting: gravity stays on line 19, and a new
// gravity is written there, the LF kept.
TEST(StoreMapSettings, FindsTheSettingsPastALineFeedInsideALine) {
    Lines lines = map_settings_lines();
    lines[3] = "\tmissiondescription=Test\nmission;";
    MissionDocument document = *MissionDocument::from_bytes(tests::crlf_lines(lines));
    const MapSettings filled = read_map_settings(document);
    EXPECT_EQ(filled.fields, (Fields{"0", "1", "20", "30", "1000", "3000", "112"}));

    MapSettings settings = filled;
    settings.fields[6] = "90";
    store_map_settings(document, settings, filled);
    lines[18] = "\tgravity=90;";
    EXPECT_EQ(document.bytes(), tests::crlf_lines(lines));
}

// A map settings block shorter than usual: a closing brace and a section header stand on lines
// the settings should hold. Save Changes writes the setting lines only.
TEST(StoreMapSettings, LeavesLinesWithoutEqualsAsTheyAre) {
    Lines lines = first_sample_lines(26);
    lines[16] = "\t}";
    lines[17] = "[Schema 0]";
    lines[24] = "\t{";
    MissionDocument document = mission_of(lines);
    for (const int line : {17, 18, 25})
        EXPECT_TRUE(holds_no_setting(document, line)) << line;
    for (const int line : {10, 19, 24, 27})
        EXPECT_FALSE(holds_no_setting(document, line)) << line;

    MapSettings settings;
    settings.fields = {"1", "2", "3", "4", "5", "6", "7"};
    settings.end_conditions = {EndCondition::off, EndCondition::on};
    store_map_settings(document, settings, read_map_settings(document));

    Lines expected = lines;
    expected[9] = "\tlineofsight=1;";
    expected[10] = "\tmapping=2;";
    expected[11] = "\ttidalstrength=3;";
    expected[12] = "\tsolarstrength=4;";
    expected[18] = "\tgravity=7;";
    expected[23] = "\tDestroyAllUnits=0;";
    EXPECT_EQ(document.bytes(), tests::crlf_lines(expected));
}

TEST(SettingEdits, CountOnlyWhereSaveChangesWouldWrite) {
    Lines lines = first_sample_lines(24);
    lines[16] = "\t}";
    const MissionDocument document = mission_of(lines);
    const MapSettings filled = read_map_settings(document);

    const auto edited = [&](const std::function<void(MapSettings&)>& edit) {
        MapSettings shown = filled;
        edit(shown);
        return has_unsaved_setting_edits(document, shown, filled);
    };
    EXPECT_FALSE(edited([](MapSettings&) {}));
    EXPECT_TRUE(edited([](MapSettings& s) { s.fields[6] = "90"; }));
    EXPECT_TRUE(edited([](MapSettings& s) { s.end_conditions[0] = EndCondition::off; }));
    EXPECT_FALSE(edited([](MapSettings& s) { s.fields[4] = "5"; })) << "line 17 is no setting";
    EXPECT_FALSE(edited([](MapSettings& s) { s.end_conditions[1] = EndCondition::on; }))
        << "line 25 is past the end";
}

} // namespace
} // namespace kestrel
