#pragma once

#include "document/status.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// A mission file as it was before a save replaced it, kept in the editor's state folder (never
// beside the mission, in the game's folder). A backup holds the file's bytes alone: it can be
// opened or compared as any mission file.
struct Backup {
    std::filesystem::path file;
    std::int64_t kept_at = 0; // when the save replaced it: seconds since 1970, UTC
    int sequence = 0;         // 0, or 1, 2... for more backups within the same second
    std::uint64_t size = 0;   // of its bytes

    bool operator==(const Backup&) const = default;
};

inline constexpr int backups_kept_by_default = 5;

// The user's folder for backups: the recovery folder's name with "-backups" after it, beside it
// ($XDG_STATE_HOME/kestrel-backups, or %LOCALAPPDATA%\kestrel-backups on Windows).
Status backup_folder(std::filesystem::path& folder);

// The mission file's backups in folder, newest first: files named after the real mission file
// and a digest of its full path, as recovery files are, then the time they were kept. A missing
// folder holds none.
[[nodiscard]] std::vector<Backup> list_backups(const std::filesystem::path& folder,
                                               const std::filesystem::path& mission_file);

// Keeps bytes, what mission_file held before a save, as its newest backup in folder, kept at
// now. The folder is made for the user alone where missing, under the rules of the recovery
// folder (elsewhere than on Windows, one another user could write to is refused); the backup is
// the user's alone, and whole or not there. When the newest backup holds the same bytes, none is
// added and added stays empty. On failure nothing is added.
Status add_backup(const std::filesystem::path& folder, const std::filesystem::path& mission_file,
                  std::string_view bytes, std::int64_t now, std::optional<Backup>& added);

// Removes the mission file's oldest backups in folder beyond the newest keep. Says which could
// not be removed, if any.
Status remove_old_backups(const std::filesystem::path& folder,
                          const std::filesystem::path& mission_file,
                          int keep = backups_kept_by_default);

// Removes one backup; one that is not there is no failure.
Status remove_backup(const Backup& backup);

// Reads a backup's bytes. On failure (unreadable, or larger than any mission the editor holds)
// bytes stays as it was.
Status read_backup(const Backup& backup, std::string& bytes);

} // namespace kestrel
