/*
 * Checks compare_missions on a 70-line mission made of map settings and two difficulty sections of
 * unit blocks. Each case edits a fresh copy of those lines and makes CR LF documents of the old
 * and the edited lines. It then checks either the text describe gives for each difference or the
 * fields of the differences themselves. Units are matched by section and number rather than by
 * line, so lines inserted or removed above a unit still leave it compared with itself.
 */
#include "compare/change_text.hpp"
#include "compare/mission_comparison.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrel::tests {
namespace {

// A unit's block as the game's files hold it: the lines the editor reads, then two more.
Lines block(int number, const UnitValues& values) {
    Lines lines = unit_block(number, values);
    lines.push_back("\t\t\tmission=patrol;");
    lines.push_back("\t\t\t}");
    return lines;
}

void append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// Map settings on lines 1 to 25; Easy units 0 (line 28) and 1 (line 41); Medium unit 1 (line
// 57). 70 lines.
Lines mission_lines() {
    Lines lines = map_settings_lines();
    lines.resize(25);
    append(lines, {"\t[Schema 0]", "\t{"});
    append(lines, block(0, {"ARMCOM", "200", "10", "100", "1", "100", "0", "0"}));
    append(lines, block(1, {"CORAK", "1000", "40", "500", "2", "87", "90", "3"}));
    append(lines, {"\t}", "\t[Schema 1]", "\t{"});
    append(lines, block(1, {"ARMPW", "64", "0", "32", "1", "50", "360", "1"}));
    append(lines, {"\t}"});
    return lines;
}

constexpr int medium_unit1 = 57;

MissionDocument mission_of(const Lines& lines) {
    // The result is dereferenced without a check: every mission these tests build is expected to
    // parse.
    return *MissionDocument::from_bytes(crlf_lines(lines));
}

// One describe text per difference, in the order compare_missions returns them, so a case can list
// what it expects as plain strings.
std::vector<std::string> described(const std::vector<MissionDifference>& changes) {
    std::vector<std::string> lines;
    for (const MissionDifference& change : changes)
        lines.push_back(describe(change));
    return lines;
}

struct ComparisonCase {
    const char* name;
    std::function<void(Lines&)> edit;
    std::vector<std::string> expected;
};

TEST(CompareMissions, SaysWhatChangedByUnitAndSettingAndOtherwiseByLine) {
    const std::vector<ComparisonCase> cases{
        {"nothing", [](Lines&) {}, {}},
        {"a unit's value",
         [](Lines& lines) { lines[medium_unit1 + 8 - 1] = "\t\t\thealth=60;"; },
         {"Medium unit 1: Health 50 \u2192 60"}},
        {"a map setting",
         [](Lines& lines) { lines[19 - 1] = "\tgravity=120;"; },
         {"Map settings: Gravity 112 \u2192 120"}},
        {"a unit added, its lines not listed one by one",
         [](Lines& lines) {
             const Lines unit = block(2, {"CORAK", "5", "0", "5", "2", "100", "0", "0"});
             lines.insert(lines.begin() + 53, unit.begin(), unit.end());
         },
         {"Easy unit 2 added (CORAK)"}},
        {"a unit removed, the units after it matched by their numbers",
         [](Lines& lines) { lines.erase(lines.begin() + 27, lines.begin() + 40); },
         {"Easy unit 0 removed (ARMCOM)"}},
        {"lines inserted, the units below them matched where they moved",
         [](Lines& lines) {
             lines[medium_unit1 + 8 - 1] = "\t\t\thealth=60;";
             // Two lines before [Schema 0] push every unit down by 2, yet the health change is
             // still reported by unit, and the added lines by their numbers in the new mission, 26
             // and 27.
             lines.insert(lines.begin() + 25, {"\t// placed", "\t// by hand"});
         },
         {"Medium unit 1: Health 50 \u2192 60", "Line 26 added: \"// placed\"",
          "Line 27 added: \"// by hand\""}},
        {"a line of a unit's block past the lines the editor reads",
         [](Lines& lines) { lines[41 + 11 - 1] = "\t\t\tmission=guard;"; },
         {"Easy unit 1, line 52: \"mission=patrol;\" \u2192 \"mission=guard;\""}},
        {"a header indented otherwise: its tabs shown",
         [](Lines& lines) { lines[41 - 1] = "\t[unit1]"; },
         {"Easy unit 1: header \"\\t\\t[unit1]\" \u2192 \"\\t[unit1]\""}},
        {"a blank after the ;, read as the editor reads the value",
         [](Lines& lines) { lines[medium_unit1 + 8 - 1] = "\t\t\thealth=50; "; },
         {"Medium unit 1: Health 50 \u2192 50;"}},
        {"a value emptied",
         [](Lines& lines) { lines[medium_unit1 + 2 - 1] = "\t\t\ttype=;"; },
         {"Medium unit 1: Unit type ARMPW \u2192 \"\""}},
        {"a unit's block cut short: the next unit's lines are not its values",
         [](Lines& lines) { lines.erase(lines.begin() + 28 + 9 - 1, lines.begin() + 41 - 1); },
         {"Easy unit 0: Angle \"angle=0;\" \u2192 (no line)",
          "Easy unit 0: Kills \"kills=0;\" \u2192 (no line)",
          "Easy unit 0, line 39 removed: \"mission=patrol;\"",
          "Easy unit 0, line 40 removed: \"}\""}},
        {"a line that is not a value",
         [](Lines& lines) { lines[3 - 1] = "\tmissionname=Other;"; },
         {"Line 3: \"missionname=Fixture;\" \u2192 \"missionname=Other;\""}},
        {"a line removed",
         [](Lines& lines) { lines.erase(lines.begin() + 69); },
         {"Line 70 removed: \"}\""}},
        {"8-bit text shown in UTF-8",
         [](Lines& lines) { lines[28 + 2 - 1] = "\t\t\ttype=ARMC\xD6M;"; },
         {"Easy unit 0: Unit type ARMCOM \u2192 ARMC\u00D6M"}},
    };
    const MissionDocument old_mission = mission_of(mission_lines());
    for (const ComparisonCase& each : cases) {
        // Each case starts from the unedited lines, so no edit carries into the next case.
        Lines lines = mission_lines();
        each.edit(lines);
        EXPECT_EQ(described(compare_missions(old_mission, mission_of(lines))), each.expected)
            << each.name;
    }
}

TEST(CompareMissions, CountsALineEndAsAChange) {
    std::string bytes = crlf_lines(mission_lines());
    const MissionDocument old_mission = *MissionDocument::from_bytes(bytes);
    bytes.erase(bytes.find("\r\n") + 1, 1);
    bytes.pop_back();
    bytes.pop_back();
    EXPECT_EQ(described(compare_missions(old_mission, *MissionDocument::from_bytes(bytes))),
              (std::vector<std::string>{"Line 1: line end CR LF \u2192 CR",
                                        "Line 70: line end CR LF \u2192 no line end"}));
}

// What a window needs to show the unit of a change: its difficulty, number and header lines.
TEST(CompareMissions, NamesTheUnitAndWhereEachMissionHoldsIt) {
    Lines lines = mission_lines();
    lines[medium_unit1 + 8 - 1] = "\t\t\thealth=60;";
    lines.erase(lines.begin() + 27, lines.begin() + 40);
    const std::vector<MissionDifference> changes =
        compare_missions(mission_of(mission_lines()), mission_of(lines));
    // Easy's removal comes first, then Medium's health change; the size is asserted before
    // indexing.
    ASSERT_EQ(changes.size(), 2U);

    EXPECT_EQ(changes[0].kind, ChangeKind::unit_removed);
    EXPECT_EQ(changes[0].unit, (ChangedUnit{"Easy", "0", 28, 0}));
    EXPECT_EQ(changes[0].old_line, 28);

    EXPECT_EQ(changes[1].kind, ChangeKind::unit_line_changed);
    EXPECT_EQ(changes[1].unit, (ChangedUnit{"Medium", "1", medium_unit1, medium_unit1 - 13}));
    EXPECT_EQ(changes[1].field, UnitField::health);
    EXPECT_EQ(changes[1].offset, 8);
    EXPECT_EQ(changes[1].old_line, medium_unit1 + 8);
    EXPECT_EQ(changes[1].new_line, medium_unit1 - 13 + 8);
    EXPECT_EQ(changes[1].before, (ComparedLine{"\t\t\thealth=50;", LineEnd::cr_lf}));
    EXPECT_EQ(changes[1].after, (ComparedLine{"\t\t\thealth=60;", LineEnd::cr_lf}));
}

// Sections in the order of their difficulty, units in the order of their numbers, whatever
// the file's order; another section by its number.
TEST(CompareMissions, ListsUnitsByDifficultyAndNumber) {
    const auto unit = [](int number, const char* type) {
        // Every value of a unit is its number times 100, so two blocks with the same number differ
        // only by type.
        const std::string value = std::to_string(number * 100);
        return block(number, {type, value, value, value, "1", value, value, value});
    };
    Lines old_lines = map_settings_lines();
    old_lines.resize(25);
    Lines new_lines = old_lines;
    // Old: Schema 1 holds unit 10 (A), Schema 0 holds 9 (B) and 3 (E), and Schema 7 is empty. New:
    // unit 9 moves into Schema 1 as D, 10 is retyped AA and 1 (C) is added to Schema 7. Easy
    // (Schema 0) is listed before Medium (Schema 1) though the file has Schema 1 first, unit 3
    // gives nothing, and Schema 7 is named by its number.
    for (const Lines& part : {Lines{"\t[Schema 1]"}, unit(10, "A"), Lines{"\t[Schema 0]"},
                              unit(9, "B"), unit(3, "E"), Lines{"\t[Schema 7]"}})
        append(old_lines, part);
    for (const Lines& part :
         {Lines{"\t[Schema 1]"}, unit(9, "D"), unit(10, "AA"), Lines{"\t[Schema 0]"}, unit(3, "E"),
          Lines{"\t[Schema 7]"}, unit(1, "C")})
        append(new_lines, part);
    EXPECT_EQ(described(compare_missions(mission_of(old_lines), mission_of(new_lines))),
              (std::vector<std::string>{"Easy unit 9 removed (B)", "Medium unit 9 added (D)",
                                        "Medium unit 10: Unit type A \u2192 AA",
                                        "Schema 7 unit 1 added (C)"}));
}

} // namespace
} // namespace kestrel::tests
