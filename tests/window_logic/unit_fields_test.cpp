#include "window_logic/unit_fields.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

using namespace testing::samples;

MissionDocument unit_mission() {
    return *MissionDocument::from_lines(unit_mission_lines());
}

std::vector<std::string> table_lines(const MissionDocument& document) {
    std::vector<std::string> lines;
    for (int index = 1; index <= document.line_count(); ++index)
        lines.emplace_back(document.line(index));
    return lines;
}

const UnitFields edited{.unit_type = "CORAK ",
                        .x_position = "600",
                        .height = "41",
                        .y_position = "300",
                        .owner = "1",
                        .health = 75,
                        .angle = 180,
                        .kills = "4"};

TEST(UnitFields, FillReadsEachValueAtItsOffset) {
    UnitFields fields;
    fill_unit_fields(unit_mission(), standard::easy_unit1, fields);
    EXPECT_EQ(fields, (UnitFields{.unit_type = "CORAK",
                                  .x_position = "1000",
                                  .height = "40",
                                  .y_position = "500",
                                  .owner = "2",
                                  .health = 88,
                                  .angle = 90,
                                  .kills = "3"}));
}

struct KeptFieldsCase {
    const char* name;
    double base_line;
    std::string unit_type;
};

class FillWithMissingLines : public ::testing::TestWithParam<KeptFieldsCase> {};

TEST_P(FillWithMissingLines, KeepsFieldsWhoseLinesDoNotExist) {
    UnitFields fields = edited;
    fields.unit_type = "kept";
    UnitFields expected = fields;
    expected.unit_type = GetParam().unit_type;
    fill_unit_fields(unit_mission(), GetParam().base_line, fields);
    EXPECT_EQ(fields, expected);
}

INSTANTIATE_TEST_SUITE_P(
    BaseLines, FillWithMissingLines,
    ::testing::Values(KeptFieldsCase{"NoUnitShown", 0.0, "kept"},
                      KeptFieldsCase{"Negative", -4.0, "kept"},
                      KeptFieldsCase{"PastTheEnd", double(standard::line_count + 1), "kept"},
                      KeptFieldsCase{"HeaderNearTheEndOnlyOffset2Exists",
                                     double(standard::hard_unit3), "CORGATOR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitFields, SaveWritesEachFieldAtItsOffset) {
    MissionDocument document = unit_mission();
    std::vector<std::string> expected = table_lines(document);
    const auto at = [&](int offset) -> std::string& {
        return expected[static_cast<std::size_t>(standard::easy_unit1 + offset - 1)];
    };
    at(2) = "\t\t\ttype=CORAK ;";
    at(4) = "\t\t\tx=600;";
    at(5) = "\t\t\theight=41;";
    at(6) = "\t\t\ty=300;";
    at(7) = "\t\t\towner=1;";
    at(8) = "\t\t\thealth=75;";
    at(9) = "\t\t\tangle=180;";
    at(10) = "\t\t\tkills=4;";

    save_unit_fields(
        document, [] { return double(standard::easy_unit1); }, edited);

    EXPECT_EQ(table_lines(document), expected);
}

TEST(UnitFields, SaveLeavesLinesPastTheEndAlone) {
    MissionDocument document = unit_mission();
    std::vector<std::string> expected = table_lines(document);
    expected[standard::hard_unit3 + 2 - 1] = "\t\t\ttype=CORAK ;";

    save_unit_fields(
        document, [] { return double(standard::hard_unit3); }, edited);

    EXPECT_EQ(table_lines(document), expected);
}

struct NoRoomCase {
    const char* name;
    Lines mission;
    double base_line;
};

class SaveWithoutRoom : public ::testing::TestWithParam<NoRoomCase> {};

TEST_P(SaveWithoutRoom, ChangesNothing) {
    MissionDocument document = *MissionDocument::from_lines(GetParam().mission);
    const std::vector<std::string> before = table_lines(document);

    save_unit_fields(
        document, [] { return GetParam().base_line; }, edited);

    EXPECT_EQ(table_lines(document), before);
    EXPECT_FALSE(document.has_unsaved_changes());
}

INSTANTIATE_TEST_SUITE_P(
    BaseLines, SaveWithoutRoom,
    ::testing::Values(NoRoomCase{"NoUnitShown", unit_mission_lines(), 0.0},
                      NoRoomCase{"HeaderIsTheLastLine", {"[Schema 0]", "\t[unit1]"}, 2.0},
                      NoRoomCase{"FarPastTheEnd", unit_mission_lines(), 1e300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitFields, SaveAsksForTheBaseLineBeforeEachLine) {
    MissionDocument document = unit_mission();
    int asked = 0;
    // Gone after the first line: only the unit type is written.
    save_unit_fields(
        document, [&] { return asked++ == 0 ? double(standard::easy_unit1) : 0.0; }, edited);

    EXPECT_EQ(asked, 8);
    EXPECT_EQ(document.line(standard::easy_unit1 + 2), "\t\t\ttype=CORAK ;");
    EXPECT_EQ(document.line(standard::easy_unit1 + 4), "\t\t\tx=1000;");
}

} // namespace
} // namespace kestrel
