#include "document/mission_path.hpp"

#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

TEST(MissionPathFor, BuildsTheGamesNameFromSideAndNumberText) {
    EXPECT_EQ(mission_path_for(Side::Core, "01"), "c:\\cavedog\\totala\\maps\\Cc01.ota");
    EXPECT_EQ(mission_path_for(Side::Arm, "12"), "c:\\cavedog\\totala\\maps\\Ac12.ota");
    EXPECT_EQ(mission_path_for(Side::Core, "7"), "c:\\cavedog\\totala\\maps\\Cc7.ota");
    EXPECT_EQ(mission_path_for(Side::Arm, " 3x"), "c:\\cavedog\\totala\\maps\\Ac 3x.ota");
}

TEST(LocalFileFor, MapsDriveCIntoTheWinePrefix) {
    const testing::TemporaryWinePrefix prefix;
    fs::path file;
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc01.ota", file).ok());
    EXPECT_EQ(file, prefix.maps_folder() / "Cc01.ota");
    ASSERT_TRUE(local_file_for("C:\\cavedog\\\\totala\\maps\\Cc01.ota", file).ok());
    EXPECT_EQ(file, prefix.maps_folder() / "Cc01.ota");
}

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

TEST(LocalFileFor, RefusesNamesThatLeadOutOfTheirFolder) {
    const testing::TemporaryWinePrefix prefix;
    for (const char* path :
         {"c:\\cavedog\\totala\\maps\\Cc..\\..\\..\\x.ota",
          "c:\\cavedog\\totala\\maps\\Cc/../../x.ota", "c:\\cavedog\\totala\\maps\\.\\Cc01.ota",
          "d:\\maps\\Cc01.ota", "Cc01.ota"}) {
        fs::path file;
        const Status located = local_file_for(path, file);
        EXPECT_FALSE(located.ok()) << path;
        EXPECT_NE(located.message().find(path), std::string::npos) << located.message();
    }
}

} // namespace
} // namespace kestrel
