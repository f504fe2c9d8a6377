#include "open_mission.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::OpenMission;
using tests::read_bytes;
using Lines = std::vector<std::string>;

std::string repeated(std::string_view piece, int times) {
    std::string bytes;
    for (int count = 0; count < times; ++count)
        bytes += piece;
    return bytes;
}

std::string every_byte_value() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Bytes in a mission file, and the lines they give; no lines at all when the file is refused.
struct HostileFile {
    const char* name;
    std::string bytes;
    Lines lines;
    bool refused = false;
};

class HostileLoad : public OpenMission, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileLoad, GivesTheLinesOrARefusalAndWritesBackExactly) {
    const HostileFile& file = GetParam();
    const std::string path = prefix_.put_mission("Cc01.ota", file.bytes);
    const Status loaded = mission_.load(path);
    const MissionDocument& document = mission_.document();
    if (file.refused) {
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.message().find((prefix_.maps_folder() / "Cc01.ota").string()),
                  std::string::npos)
            << loaded.message();
        EXPECT_NE(loaded.message().find("more than 10000 lines"), std::string::npos)
            << loaded.message();
        EXPECT_EQ(mission_.mission_path(), previous_path_);
        EXPECT_EQ(document.line_count(), 50);
        EXPECT_EQ(document.line(50), "line50");
        return;
    }
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_EQ(document.line_count(), static_cast<int>(file.lines.size()));
    for (int index = 1; index <= document.line_count(); ++index)
        ASSERT_EQ(document.line(index), file.lines[static_cast<std::size_t>(index - 1)])
            << "line " << index;
    EXPECT_EQ(document.line(0), "");
    EXPECT_EQ(document.line(document.line_count() + 1), "") << "left over from the last mission";

    const std::string copy_path = "c:\\cavedog\\totala\\maps\\Cc03.ota";
    ASSERT_TRUE(mission_.write(copy_path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc03.ota"), file.bytes);

    MissionFile reloaded;
    ASSERT_TRUE(reloaded.load(copy_path).ok());
    const MissionDocument& reloaded_document = reloaded.document();
    ASSERT_EQ(reloaded_document.line_count(), document.line_count());
    for (int index = 1; index <= reloaded_document.line_count(); ++index)
        ASSERT_EQ(reloaded_document.line(index), document.line(index)) << "line " << index;
}

const std::string several_megabytes(6 * 1024 * 1024, '7');
const std::string byte_values = every_byte_value();

INSTANTIATE_TEST_SUITE_P(
    Files, HostileLoad,
    ::testing::Values(
        HostileFile{"OneLineOfSeveralMegabytes", several_megabytes, {several_megabytes}},
        // A carriage return (13) ends a line; a line feed (10) in a file that holds one is text.
        HostileFile{"EveryByteValue",
                    byte_values + byte_values,
                    {byte_values.substr(0, 13), byte_values.substr(14) + byte_values.substr(0, 13),
                     byte_values.substr(14)}},
        HostileFile{"OnlyNuls", std::string(5, '\0'), {std::string(5, '\0')}},
        HostileFile{"LoneCarriageReturnAtTheEnd", "a=1;\r\nb=2;\r", {"a=1;", "b=2;"}},
        HostileFile{"TwoCarriageReturnsAtTheEnd", "a=1;\r\r", {"a=1;", ""}},
        HostileFile{"CarriageReturnCarriageReturnLineFeed", "a\r\r\nb\r\r\n", {"a", "", "b", ""}},
        HostileFile{"Empty", "", {}}, HostileFile{"OnlyLineFeeds", "\n\n\n", {"", "", ""}},
        HostileFile{"FullTableAndAnExtraLineFeed", repeated("x\r\n", 10000) + "\n", {}, true},
        HostileFile{"FullTableAndAnExtraCarriageReturn", repeated("x\r", 10000) + "\r", {}, true},
        HostileFile{"FullTableOfEmptyLinesAndOneMore", std::string(10001, '\r'), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenMission, AFolderIsRefusedAndTheTableKept) {
    fs::create_directory(prefix_.maps_folder() / "Cc01.ota");
    expect_refused_and_kept("Cc01.ota", "Is a directory");
}

} // namespace
} // namespace kestrel
