#include "storage/mission_file.hpp"
#include "storage/mission_path.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;

TEST(LocalFileFor, MatchesFoldersAndFileWithoutRegardToCase) {
    const tests::TemporaryWinePrefix prefix;
    fs::remove_all(prefix.root() / "drive_c" / "cavedog");
    const fs::path folder = prefix.root() / "drive_c" / "CaveDog" / "TotalA" / "MAPS";
    fs::create_directories(folder);
    tests::write_bytes(folder / "CC05.OTA", "x\r\n");
    tests::write_bytes(folder / "cc06.ota", "y\r\n");
    tests::write_bytes(folder / "Cc06.ota", "z\r\n");
    fs::path file;
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc05.ota", file).ok());
    EXPECT_EQ(file, folder / "CC05.OTA");
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc06.ota", file).ok());
    EXPECT_EQ(file, folder / "Cc06.ota") << "the exact spelling wins";
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc07.ota", file).ok());
    EXPECT_EQ(file, folder / "Cc07.ota") << "a missing file keeps the folder's spelling";
}

TEST(LocalFileFor, UsesHomesWineFolderWithoutPrefix) {
    const tests::TemporaryWinePrefix prefix;
    const char* home = std::getenv("HOME");
    const std::string previous_home = home ? home : "";
    ::unsetenv("WINEPREFIX");
    ::setenv("HOME", prefix.root().c_str(), 1);
    fs::path file;
    const Status located = local_file_for("c:\\cavedog\\totala\\maps\\Cc01.ota", file);
    ::setenv("HOME", previous_home.c_str(), 1);
    ASSERT_TRUE(located.ok());
    EXPECT_EQ(file,
              prefix.root() / ".wine" / "drive_c" / "cavedog" / "totala" / "maps" / "Cc01.ota");
}

// The case-insensitive lookup runs once: a file with the exact spelling that appears later does
// not take the save away from the file that was read.
TEST(MissionFile, SavesTheFileThatWasRead) {
    const tests::TemporaryWinePrefix prefix;
    MissionFile mission;
    tests::write_bytes(prefix.maps_folder() / "CC05.OTA", "a=1;\r\n");
    ASSERT_TRUE(mission.load("c:\\cavedog\\totala\\maps\\Cc05.ota").ok());
    EXPECT_EQ(mission.file(), prefix.maps_folder() / "CC05.OTA");
    tests::write_bytes(prefix.maps_folder() / "Cc05.ota", "other=1;\r\n");
    mission.document().set_line(1, "a=2;");

    ASSERT_TRUE(mission.save().ok());
    EXPECT_FALSE(mission.document().has_unsaved_changes());
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "CC05.OTA"), "a=2;\r\n");
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "Cc05.ota"), "other=1;\r\n");
}

} // namespace
} // namespace kestrel
