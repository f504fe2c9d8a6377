#include "storage/mission_path.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const tests::TemporaryWinePrefix prefix;
    fs::path file;
    ASSERT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\Cc01.ota", file).ok());
    EXPECT_EQ(file, prefix.maps_folder() / "Cc01.ota");
    ASSERT_TRUE(local_file_for("C:\\cavedog\\\\totala\\maps\\Cc01.ota", file).ok());
    EXPECT_EQ(file, prefix.maps_folder() / "Cc01.ota");
}

TEST(LocalFileFor, RefusesNamesThatLeadOutOfTheirFolder) {
    const tests::TemporaryWinePrefix prefix;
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

// Windows takes "Cc0:1.ota" for a stream of the file Cc0, drops a final dot or space so that
// another file is written, and opens a device for NUL or COM1 in any folder.
TEST(LocalFileFor, RefusesNamesThatWindowsDoesNotAllow) {
    const tests::TemporaryWinePrefix prefix;
    std::vector<std::string> paths;
    for (const char* number : {"0:1", "0<1", "0>1", "0\"1", "0|1", "0?1", "0*1", "0\t1", "0\x01"})
        paths.push_back(mission_path_for(Side::Core, number));
    for (const char* path :
         {"c:\\cavedog\\totala\\maps\\Cc01.ota.", "c:\\cavedog\\totala\\maps\\Cc01.ota ",
          "c:\\cavedog\\totala\\maps\\NUL", "c:\\cavedog\\totala\\maps\\con.ota",
          "c:\\cavedog\\Com1\\Cc01.ota", "c:\\cavedog\\totala\\maps\\lpt9.txt.ota"})
        paths.emplace_back(path);
    for (const std::string& path : paths) {
        fs::path file;
        const Status located = local_file_for(path, file);
        EXPECT_FALSE(located.ok()) << path;
        EXPECT_NE(located.message().find(path), std::string::npos) << located.message();
        EXPECT_NE(located.message().find("Windows"), std::string::npos) << located.message();
    }
    for (const char* allowed : {"Cc 1.ota", "Cc0.1.ota", "CON1.ota", "NULL.ota", "Cc\xe9.ota"}) {
        fs::path file;
        EXPECT_TRUE(local_file_for("c:\\cavedog\\totala\\maps\\" + std::string(allowed), file).ok())
            << allowed;
    }
}

} // namespace
} // namespace kestrel
