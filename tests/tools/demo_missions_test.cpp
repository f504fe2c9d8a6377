#include "tools/demo_missions.hpp"

#include "document/mission_document.hpp"
#include "document/number_text.hpp"
#include "document/setting_value.hpp"
#include "document/unit_lookup.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

TEST(DemoMissions, WritesBothSidesFrom01To25WithCrLfLineEnds) {
    tests::TemporaryWinePrefix prefix;
    int written = 0;
    ASSERT_TRUE(write_demo_missions(prefix.maps_folder(), written).ok());
    EXPECT_EQ(written, 50);

    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(prefix.maps_folder())) {
        names.insert(entry.path().filename().string());
        const std::string bytes = tests::read_bytes(entry.path());
        ASSERT_GE(bytes.size(), 2U);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << entry.path();
        for (std::size_t at = bytes.find('\n'); at != std::string::npos;
             at = bytes.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << entry.path() << " at byte " << at;
        EXPECT_EQ(bytes.find('\r'), bytes.find("\r\n")) << entry.path();
    }
    EXPECT_EQ(names.size(), 50U);
    EXPECT_TRUE(names.count("Cc01.ota") && names.count("Cc25.ota") && names.count("Ac01.ota") &&
                names.count("Ac25.ota"));
}

TEST(DemoMissions, KeepsFilesThatAreAlreadyThere) {
    tests::TemporaryWinePrefix prefix;
    prefix.put_mission("Cc03.ota", "edited by the user\r\n");
    int written = 0;
    ASSERT_TRUE(write_demo_missions(prefix.maps_folder(), written).ok());
    EXPECT_EQ(written, 49);
    EXPECT_EQ(tests::read_bytes(prefix.maps_folder() / "Cc03.ota"), "edited by the user\r\n");
    ASSERT_TRUE(write_demo_missions(prefix.maps_folder(), written).ok());
    EXPECT_EQ(written, 0);
}

TEST(DemoMissions, AreTheSameOnEveryRunAndDifferBetweenMissions) {
    EXPECT_EQ(demo_mission(Side::Arm, 7), demo_mission(Side::Arm, 7));
    EXPECT_NE(demo_mission(Side::Arm, 7), demo_mission(Side::Core, 7));
    EXPECT_NE(demo_mission(Side::Arm, 7), demo_mission(Side::Arm, 8));
}

// Pins the generator's output, so that the demo set stays the same from one machine to the next.
TEST(DemoMissions, PlaceTheSameUnitOnEveryMachine) {
    const std::optional<MissionDocument> document =
        MissionDocument::from_bytes(demo_mission(Side::Core, 3));
    ASSERT_TRUE(document);
    const std::optional<int> base = find_unit(*document, "Medium", "4");
    ASSERT_TRUE(base);
    std::vector<std::string> values;
    for (const int offset : {2, 4, 5, 6, 7, 8, 9, 10})
        values.push_back(read_value(document->line(*base + offset)));
    EXPECT_EQ(values,
              (std::vector<std::string>{"SPARKER", "5220", "0", "3920", "2", "100", "150", "2"}));
}

// What the editor reads from every demo mission: settings at their line numbers, and units found
// in every section with values in the placement map's range.
TEST(DemoMissions, HoldWhatTheEditorReadsAtItsLines) {
    for (const Side side : {Side::Core, Side::Arm}) {
        for (int number = 1; number <= demo_mission_count; ++number) {
            const std::string name = demo_mission_file_name(side, number);
            SCOPED_TRACE(name);
            const std::optional<MissionDocument> made =
                MissionDocument::from_bytes(demo_mission(side, number));
            ASSERT_TRUE(made);
            const MissionDocument& document = *made;
            EXPECT_FALSE(read_value(document.line(5)).empty());
            for (const int line : {10, 11, 12, 13, 17, 18, 19})
                EXPECT_EQ(decimal_text(numeric_value(read_value(document.line(line))),
                                       Precision::double_precision),
                          read_value(document.line(line)))
                    << "line " << line;
            for (const int line : {24, 25})
                EXPECT_TRUE(read_value(document.line(line)) == "0" ||
                            read_value(document.line(line)) == "1");

            const std::string first_unit = number % 2 ? "1" : "0";
            for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
                const std::optional<int> base = find_unit(document, difficulty, first_unit);
                ASSERT_TRUE(base) << difficulty;
                EXPECT_EQ(read_value(document.line(*base + 7)), "1") << "the player's own unit";
                const double x = numeric_value(read_value(document.line(*base + 4)));
                const double y = numeric_value(read_value(document.line(*base + 6)));
                EXPECT_TRUE(x >= 0 && x <= 5550 && y >= 0 && y <= 4830) << x << ", " << y;
                const double health = numeric_value(read_value(document.line(*base + 8)));
                const double angle = numeric_value(read_value(document.line(*base + 9)));
                EXPECT_TRUE(health >= 0 && health <= 100 && angle >= 0 && angle <= 360);
            }
        }
    }
}

} // namespace
} // namespace kestrel
