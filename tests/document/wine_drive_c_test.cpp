#include "document/mission_document.hpp"
#include "document/mission_path.hpp"

#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using testing::read_bytes;

TEST(LocalFileFor, MatchesFoldersAndFileWithoutRegardToCase) {
    const testing::TemporaryWinePrefix prefix;
    fs::remove_all(prefix.root() / "drive_c" / "cavedog");
    const fs::path folder = prefix.root() / "drive_c" / "CaveDog" / "TotalA" / "MAPS";
    fs::create_directories(folder);
    testing::write_bytes(folder / "CC05.OTA", "x\r\n");
    testing::write_bytes(folder / "cc06.ota", "y\r\n");
    testing::write_bytes(folder / "Cc06.ota", "z\r\n");
    fs::path file;
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc05.ota", file).ok());
    EXPECT_EQ(file, folder / "CC05.OTA");
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc06.ota", file).ok());
    EXPECT_EQ(file, folder / "Cc06.ota") << "the exact spelling wins";
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc07.ota", file).ok());
    EXPECT_EQ(file, folder / "Cc07.ota") << "a missing file keeps the folder's spelling";
}

TEST(LocalFileFor, UsesHomesWineFolderWithoutPrefix) {
    const testing::TemporaryWinePrefix prefix;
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
TEST(MissionDocument, SavesTheFileThatWasRead) {
    const testing::TemporaryWinePrefix prefix;
    MissionDocument document;
    testing::write_bytes(prefix.maps_folder() / "CC05.OTA", "a=1;\r\n");
    ASSERT_TRUE(document.load("c:\\cavedog\\totala\\maps\\Cc05.ota").ok());
    EXPECT_EQ(document.file(), prefix.maps_folder() / "CC05.OTA");
    testing::write_bytes(prefix.maps_folder() / "Cc05.ota", "other=1;\r\n");
    document.set_line(1, "a=2;");

    ASSERT_TRUE(document.save().ok());
    EXPECT_FALSE(document.has_unsaved_changes());
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "CC05.OTA"), "a=2;\r\n");
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "Cc05.ota"), "other=1;\r\n");
}

} // namespace
} // namespace kestrel
