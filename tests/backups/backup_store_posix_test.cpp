/*
 * POSIX-only checks of the backup store: the folder and each backup are readable by the user
 * alone, a folder that others may write to or a symbolic link to a folder is refused, and the
 * backup folder follows XDG_STATE_HOME.
 */
#include "backups/backup_store.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace kestrel::tests {
namespace {
namespace fs = std::filesystem;

mode_t mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    // lstat reports a link itself, not its target; the mask keeps the permission bits, for example
    // 0700, and drops the file type.
    return status.st_mode & 07777;
}

// What the user was editing is nobody else's business, and a folder another user could have put
// a backup in is not used.
TEST(BackupStorePosix, KeepsBackupsForTheUserAloneInAFolderOfTheirOwn) {
    TemporaryWinePrefix prefix;
    const fs::path folder = prefix.root() / "kestrel-backups";
    std::optional<Backup> added;
    ASSERT_TRUE(add_backup(folder, prefix.file("Cc01.ota"), "x", 0, added).ok());
    ASSERT_TRUE(added);
    // 0700 for the folder and 0600 for each backup: only the owner may read or write.
    EXPECT_EQ(mode_of(folder), 0700U);
    EXPECT_EQ(mode_of(added->file), 0600U);

    const fs::path shared = prefix.root() / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 0777);
    const Status refused = add_backup(shared, prefix.file("Cc01.ota"), "x", 0, added);
    EXPECT_NE(refused.message().find("for backups: others may write to it"), std::string::npos)
        << refused.message();
    EXPECT_FALSE(added);

    const fs::path link = prefix.root() / "link";
    fs::create_directory_symlink(folder, link);
    // A symbolic link to the good folder is still refused.
    EXPECT_FALSE(add_backup(link, prefix.file("Cc01.ota"), "y", 0, added).ok());
}

TEST(BackupStorePosix, FolderFollowsTheStateHome) {
    TemporaryWinePrefix prefix;
    // XDG_STATE_HOME is saved and put back so that later tests see the environment unchanged.
    const auto previous = environment("XDG_STATE_HOME");
    set_environment("XDG_STATE_HOME", "/state");
    fs::path folder;
    EXPECT_TRUE(backup_folder(folder).ok());
    EXPECT_EQ(folder, fs::path("/state/kestrel-backups"));
    set_environment("XDG_STATE_HOME", previous);
}

} // namespace
} // namespace kestrel::tests
