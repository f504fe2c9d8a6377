#include "child_process.hpp"
#include "temporary_missions.hpp"

#include "document/mission_document.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/resource.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using testing::read_bytes;
using Lines = std::vector<std::string>;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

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

// A mission already open, whose table a refused file must leave as it is and an accepted one must
// replace entirely.
class OpenMission : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_path_ = prefix_.put_mission("Cc02.ota", testing::numbered_lines(50));
        ASSERT_TRUE(document_.load(previous_path_).ok());
    }

    testing::TemporaryWinePrefix prefix_;
    MissionDocument document_;
    std::string previous_path_;
};

class HostileLoad : public OpenMission, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileLoad, GivesTheLinesOrARefusalAndWritesBackExactly) {
    const HostileFile& file = GetParam();
    const std::string path = prefix_.put_mission("Cc01.ota", file.bytes);
    const Status loaded = document_.load(path);
    if (file.refused) {
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.message().find((prefix_.maps_folder() / "Cc01.ota").string()),
                  std::string::npos)
            << loaded.message();
        EXPECT_NE(loaded.message().find("more than 10000 lines"), std::string::npos)
            << loaded.message();
        EXPECT_EQ(document_.mission_path(), previous_path_);
        EXPECT_EQ(document_.line_count(), 50);
        EXPECT_EQ(document_.line(50), "line50");
        return;
    }
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_EQ(document_.line_count(), static_cast<int>(file.lines.size()));
    for (int index = 1; index <= document_.line_count(); ++index)
        ASSERT_EQ(document_.line(index), file.lines[static_cast<std::size_t>(index - 1)])
            << "line " << index;
    EXPECT_EQ(document_.line(0), "");
    EXPECT_EQ(document_.line(document_.line_count() + 1), "") << "left over from the last mission";

    std::string expected;
    for (const std::string& line : file.lines)
        expected += line + "\r\n";
    const std::string copy_path = "c:\\cavedog\\totala\\maps\\Cc03.ota";
    ASSERT_TRUE(document_.write(copy_path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc03.ota"), expected);

    MissionDocument reloaded;
    ASSERT_TRUE(reloaded.load(copy_path).ok());
    ASSERT_EQ(reloaded.line_count(), document_.line_count());
    for (int index = 1; index <= reloaded.line_count(); ++index)
        ASSERT_EQ(reloaded.line(index), document_.line(index)) << "line " << index;
}

const std::string several_megabytes(6 * 1024 * 1024, '7');
const std::string byte_values = every_byte_value();

INSTANTIATE_TEST_SUITE_P(
    Files, HostileLoad,
    ::testing::Values(
        HostileFile{"OneLineOfSeveralMegabytes", several_megabytes, {several_megabytes}},
        HostileFile{"EveryByteValue",
                    byte_values + byte_values,
                    {byte_values.substr(0, 13), byte_values.substr(14) + byte_values.substr(0, 13),
                     byte_values.substr(14)}},
        HostileFile{"OnlyNuls", std::string(5, '\0'), {std::string(5, '\0')}},
        HostileFile{"LoneCarriageReturnAtTheEnd", "a=1;\r\nb=2;\r", {"a=1;", "b=2;"}},
        HostileFile{"TwoCarriageReturnsAtTheEnd", "a=1;\r\r", {"a=1;", ""}},
        HostileFile{"CarriageReturnCarriageReturnLineFeed", "a\r\r\nb\r\r\n", {"a", "", "b", ""}},
        HostileFile{"Empty", "", {}}, HostileFile{"OnlyLineFeeds", "\n\n\n", {"\n\n\n"}},
        HostileFile{"FullTableAndAnExtraLineFeed", repeated("x\r\n", 10000) + "\n", {}, true},
        HostileFile{"FullTableAndAnExtraCarriageReturn", repeated("x\r", 10000) + "\r", {}, true},
        HostileFile{"FullTableOfEmptyLinesAndOneMore", std::string(10001, '\r'), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenMission, AFolderOrALinkLoopIsRefusedAndTheTableKept) {
    const fs::path folder = prefix_.maps_folder() / "Cc01.ota";
    fs::create_directory(folder);
    const fs::path loop = prefix_.maps_folder() / "Cc04.ota";
    fs::create_symlink("Cc04.ota", loop);
    for (const auto& [name, reason] :
         {std::pair{"Cc01.ota", "Is a directory"},
          std::pair{"Cc04.ota", "Too many levels of symbolic links"}}) {
        const Status loaded = document_.load(std::string("c:\\cavedog\\totala\\maps\\") + name);
        ASSERT_FALSE(loaded.ok()) << name;
        EXPECT_NE(loaded.message().find((prefix_.maps_folder() / name).string()), std::string::npos)
            << loaded.message();
        EXPECT_NE(loaded.message().find(reason), std::string::npos) << loaded.message();
        EXPECT_EQ(document_.mission_path(), previous_path_);
        EXPECT_EQ(document_.line_count(), 50);
        EXPECT_EQ(document_.line(1), "line1");
    }
}

TEST_F(OpenMission, AFileTooLargeForMemoryIsRefusedAndTheTableKept) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "AddressSanitizer stops an allocation this large by itself";
    // Sparse: it takes no room on the disk, but says it holds a terabyte.
    const fs::path file = prefix_.maps_folder() / "Cc01.ota";
    testing::write_bytes(file, "a=1;\r\n");
    std::error_code error;
    fs::resize_file(file, std::uintmax_t{1} << 40, error);
    if (error)
        GTEST_SKIP() << "no sparse file of a terabyte here: " << error.message();
    const testing::ChildEnd end = testing::run_in_child([this]() -> testing::Texts {
        // However much memory this machine promises, the child gets little.
        const rlimit little{rlim_t{4} << 30, rlim_t{4} << 30};
        ::setrlimit(RLIMIT_AS, &little);
        const Status loaded = document_.load("c:\\cavedog\\totala\\maps\\Cc01.ota");
        return {loaded.message(), document_.mission_path(), std::to_string(document_.line_count()),
                std::string(document_.line(1))};
    });
    ASSERT_EQ(end.texts.size(), 4u) << "the load crashed, signal " << end.signal;
    EXPECT_NE(end.texts[0].find(file.string()), std::string::npos) << end.texts[0];
    EXPECT_NE(end.texts[0].find("too large"), std::string::npos) << end.texts[0];
    EXPECT_EQ(end.texts[1], previous_path_);
    EXPECT_EQ(end.texts[2], "50");
    EXPECT_EQ(end.texts[3], "line1");
}

} // namespace
} // namespace kestrel
