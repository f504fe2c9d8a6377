/*
 * Tests of saving with a backup: each save keeps the file's previous bytes as a backup, only the
 * newest five stay, a save refused because the disk changed keeps no backup, a change the user
 * chose to overwrite is what gets kept, and a backup that cannot be kept does not stop the save.
 * The fixture writes a one-line mission and loads it before each test.
 */
#include "backups/save_with_backup.hpp"
#include "storage/disk_change.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::tests {
namespace {
namespace fs = std::filesystem;

constexpr std::int64_t morning = 1797240605;

class SaveWithBackup : public ::testing::Test {
  protected:
    SaveWithBackup() {
        prefix.put_mission("Cc01.ota", "a=1;\r\n");
        // Loading records what is on disk, so that a later outside change to the file can be
        // noticed.
        EXPECT_TRUE(mission.load_file(file).ok());
    }

    BackedUpSave save_with(const std::string& line, std::int64_t at) {
        mission.document().set_line(1, line);
        return save_keeping_backup(mission, folder, at);
    }

    // Index 0 is the newest backup; at() throws when there are fewer backups than that.
    [[nodiscard]] std::string backup_bytes(std::size_t newest_first) const {
        std::string bytes;
        EXPECT_TRUE(read_backup(list_backups(folder, file).at(newest_first), bytes).ok());
        return bytes;
    }

    TemporaryWinePrefix prefix;
    fs::path file = prefix.file("Cc01.ota");
    fs::path folder = prefix.root() / "kestrel-backups";
    MissionFile mission;
};

TEST_F(SaveWithBackup, KeepsTheFileEachSaveReplacesTheLastFive) {
    // Six saves, a=2 to a=7 at morning+2 to +7, each back up the previous bytes, a=1 to a=6; of
    // those six only five stay, a=6 newest and a=2 oldest.
    for (int save = 2; save <= 7; ++save) {
        const BackedUpSave saved = save_with("a=" + std::to_string(save) + ";", morning + save);
        ASSERT_TRUE(saved.save.ok()) << saved.save.message();
        ASSERT_TRUE(saved.backup.ok()) << saved.backup.message();
    }
    EXPECT_EQ(prefix.contents("Cc01.ota"), "a=7;\r\n");
    ASSERT_EQ(list_backups(folder, file).size(), 5U);
    EXPECT_EQ(backup_bytes(0), "a=6;\r\n");
    EXPECT_EQ(backup_bytes(4), "a=2;\r\n") << "a=1; was the sixth";
}

// A save that writes nothing leaves the backups as they were.
TEST_F(SaveWithBackup, KeepsNoBackupWhenTheSaveFails) {
    // Another program rewrites the file after it was loaded, so the save must stop with
    // changed-on-disk.
    prefix.put_mission("Cc01.ota", "b=2;\r\n");
    const BackedUpSave saved = save_with("a=2;", morning);
    EXPECT_TRUE(saved.save.is_changed_on_disk()) << saved.save.message();
    EXPECT_TRUE(list_backups(folder, file).empty());
    EXPECT_EQ(prefix.contents("Cc01.ota"), "b=2;\r\n");
}

// After the user chose to overwrite another program's change, that change is what is kept.
TEST_F(SaveWithBackup, KeepsWhatAnotherProgramWroteWhenTheUserOverwritesIt) {
    prefix.put_mission("Cc01.ota", "b=2;\r\n");
    // Accepting what is on disk as expected lets the next save overwrite it, with b=2 going into
    // the backup.
    const DiskLook look = look_at_disk(mission);
    mission.expect_disk_as(look.found, look.holds);
    const BackedUpSave saved = save_with("a=2;", morning);
    ASSERT_TRUE(saved.save.ok()) << saved.save.message();
    EXPECT_EQ(backup_bytes(0), "b=2;\r\n");
    EXPECT_EQ(prefix.contents("Cc01.ota"), "a=2;\r\n");
}

TEST_F(SaveWithBackup, SavesEvenWhenNoBackupCanBeKept) {
    // A file where the backup folder should be makes the backup fail but not the save.
    write_bytes(folder, "a file where the folder would be");
    const BackedUpSave saved = save_with("a=2;", morning);
    EXPECT_TRUE(saved.save.ok()) << saved.save.message();
    EXPECT_FALSE(saved.backup.ok());
    EXPECT_EQ(prefix.contents("Cc01.ota"), "a=2;\r\n");
}

} // namespace
} // namespace kestrel::tests
