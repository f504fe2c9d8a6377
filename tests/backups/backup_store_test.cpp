/*
 * Tests of the backup store: backups are named after the mission and a UTC time, listed newest
 * first, skipped when the newest already holds the same bytes, and pruned to the number kept by
 * default. Listing only counts well-formed names belonging to the same mission path. A missing
 * folder lists nothing, and a file in the folder's place makes adding fail with a message. The
 * fixture gives each test a fresh prefix with its backup folder and mission path.
 */
#include "backups/backup_store.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrel::tests {
namespace {
namespace fs = std::filesystem;

constexpr std::int64_t morning = 1797240605; // 2026-12-14 09:30:05 UTC

class BackupStore : public ::testing::Test {
  protected:
    // Returns a default Backup when nothing was added; a failed status is recorded by the EXPECT,
    // not thrown.
    Backup add(std::string_view bytes, std::int64_t at) {
        std::optional<Backup> added;
        const Status kept = add_backup(folder, mission, bytes, at, added);
        EXPECT_TRUE(kept.ok()) << kept.message();
        return added.value_or(Backup{});
    }

    TemporaryWinePrefix prefix;
    // Initialised from prefix, which is declared earlier and so already exists.
    fs::path folder = prefix.root() / "kestrel-backups";
    fs::path mission = prefix.file("Cc01.ota");
};

TEST_F(BackupStore, KeepsTheBytesNamedAfterTheMissionAndTheTime) {
    const Backup backup = add("a=1;\r\n", morning);
    EXPECT_EQ(backup.kept_at, morning);
    // "a=1;\r\n" is 6 bytes.
    EXPECT_EQ(backup.size, 6U);
    EXPECT_EQ(backup.file.parent_path(), folder);
    const std::string name = backup.file.filename().string();
    EXPECT_TRUE(name.starts_with("Cc01.ota-")) << name;
    // morning written in compact UTC form; the part between the mission name and the time is not
    // checked here.
    EXPECT_TRUE(name.ends_with("-20261214T093005Z.backup")) << name;
    EXPECT_EQ(list_backups(folder, mission), std::vector<Backup>{backup});
    std::string bytes;
    ASSERT_TRUE(read_backup(backup, bytes).ok());
    EXPECT_EQ(bytes, "a=1;\r\n");
}

// Two backups in the same second get different files, the second with sequence 1; newest first
// puts the higher sequence ahead, and the backup an hour older goes last.
TEST_F(BackupStore, ListsNewestFirstAndKeepsTwoOfOneSecondApart) {
    const Backup first = add("1", morning);
    const Backup second = add("2", morning);
    const Backup older = add("0", morning - 3600);
    EXPECT_EQ(second.sequence, 1);
    EXPECT_NE(first.file, second.file);
    EXPECT_EQ(list_backups(folder, mission), (std::vector<Backup>{second, first, older}));
}

TEST_F(BackupStore, AddsNoneWhenTheNewestHoldsTheSameBytes) {
    const Backup first = add("same", morning);
    std::optional<Backup> added;
    // Same bytes as the newest: the status is ok but nothing is added.
    ASSERT_TRUE(add_backup(folder, mission, "same", morning + 60, added).ok());
    EXPECT_FALSE(added);
    add("other", morning + 120);
    // Two backups: "same" and "other".
    EXPECT_EQ(list_backups(folder, mission).size(), 2U);
}

TEST_F(BackupStore, RemovesTheOldestBeyondThoseToKeep) {
    // Seven backups at morning+0 to morning+6; after pruning, the newest remain, from +6 down to
    // +2.
    for (int at = 0; at < 7; ++at)
        add(std::to_string(at), morning + at);
    ASSERT_TRUE(remove_old_backups(folder, mission).ok());
    const std::vector<Backup> kept = list_backups(folder, mission);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(backups_kept_by_default));
    EXPECT_EQ(kept.front().kept_at, morning + 6);
    EXPECT_EQ(kept.back().kept_at, morning + 2);
}

// Cc01.ota of another folder, and files that only look like backups, are not this mission's.
TEST_F(BackupStore, ListsOnlyThisMissionFilesBackups) {
    const Backup own = add("own", morning);
    fs::create_directories(prefix.root() / "other");
    std::optional<Backup> other;
    ASSERT_TRUE(add_backup(folder, prefix.root() / "other" / "Cc01.ota", "x", morning, other).ok());
    const std::string own_name = own.file.filename().string();
    // The name up to "-2026" is the mission's part, so the decoys below share it and differ only
    // in the time part.
    const std::string start = own_name.substr(0, own_name.find("-2026"));
    // Decoys: month 13, a trailing -0 sequence, a .tmp suffix, a seven-digit date, and no time at
    // all; a folder with a well-formed name follows, and none of them may be listed.
    for (const char* name : {"-20261314T093005Z.backup", "-20261214T093005Z-0.backup",
                             "-20261214T093005Z.backup.tmp", "-2026121T093005Z.backup", ".backup"})
        write_bytes(folder / (start + name), "x");
    fs::create_directories(folder / (start + "-20261214T103005Z.backup"));
    // A mission with the same file name in another folder gets its own list, so the mission's part
    // of the name depends on more than the file name.
    EXPECT_EQ(list_backups(folder, mission), std::vector<Backup>{own});
    ASSERT_TRUE(other);
    EXPECT_EQ(list_backups(folder, prefix.root() / "other" / "Cc01.ota"),
              std::vector<Backup>{*other});
}

TEST_F(BackupStore, AMissingFolderHoldsNoneAndAFileInItsPlaceIsNamed) {
    // A folder that does not exist lists no backups and is not an error.
    EXPECT_TRUE(list_backups(folder, mission).empty());
    write_bytes(folder, "not a folder");
    std::optional<Backup> added;
    const Status kept = add_backup(folder, mission, "x", morning, added);
    EXPECT_FALSE(kept.ok());
    EXPECT_NE(kept.message().find("Could not use the folder \""), std::string::npos)
        << kept.message();
    EXPECT_FALSE(added);
}

} // namespace
} // namespace kestrel::tests
