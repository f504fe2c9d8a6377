#pragma once

#include "document/status.hpp"
#include "storage/digest.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// A copy of a table whose changes are not yet in its mission file, kept on disk so that an
// editor that is ended before it saves loses nothing.
struct Recovery {
    std::string mission;           // the mission file's full path, as mission_key gives it
    std::int64_t changed_at = 0;   // when the table last changed: seconds since 1970, UTC
    std::uint64_t base_size = 0;   // what the mission file held when the changes were made:
    std::uint64_t base_digest = 0; // its size and the digest of its bytes
    std::string owner;             // the editor that wrote it: letters and digits only
    std::string table;             // the table's bytes, each line with its line end

    bool operator==(const Recovery&) const = default;
};

// The user's folder for recovery files: $XDG_STATE_HOME/kestrel, or ~/.local/state/kestrel when
// XDG_STATE_HOME is unset or not an absolute path; on Windows kestrel in the local application
// data folder. A failure names what the folder was wanted for, kept_there.
Status recovery_folder(std::filesystem::path& folder,
                       std::string_view kept_there = "recovery files");

// Makes the folder, for the user alone, where it is missing. Elsewhere than on Windows a folder
// that another user could have put files in is refused: one that is not the user's own, is a
// symbolic link, or that group or others may write to. A failure names what the folder is for,
// kept_there.
Status prepare_private_folder(const std::filesystem::path& folder,
                              std::string_view kept_there = "recovery files");

// Where the editors that run keep their locks: beside the recovery folder, so that the recovery
// folder holds recovery files alone.
[[nodiscard]] std::filesystem::path lock_folder_for(const std::filesystem::path& folder);

// The mission file's full path, links resolved, as text (UTF-8 on Windows, the file system's
// own bytes elsewhere): what tells one mission file from another.
[[nodiscard]] std::string mission_key(const std::filesystem::path& mission_file);

// How the names of a mission file's recovery files start: the real file's name (shortened where
// long, so that every name fits in 255 bytes) and a digest of its key, so that Cc01.ota of two
// Wine prefixes do not meet.
[[nodiscard]] std::string recovery_name_start(const std::filesystem::path& mission_file);

// The recovery file that the editor named owner keeps for a mission file in folder.
[[nodiscard]] std::filesystem::path recovery_file_for(const std::filesystem::path& folder,
                                                      const std::filesystem::path& mission_file,
                                                      std::string_view owner);
// The same, from the start of its name as recovery_name_start gives it.
[[nodiscard]] std::filesystem::path recovery_file_named(const std::filesystem::path& folder,
                                                        std::string_view name_start,
                                                        std::string_view owner);

// Whether text can be an owner: letters and digits only.
[[nodiscard]] bool is_owner_text(std::string_view text);

// The recovery as a file holds it, and back. Nothing when the bytes are not one whole recovery.
[[nodiscard]] std::string recovery_bytes(const Recovery& recovery);
[[nodiscard]] std::optional<Recovery> recovery_from(std::string_view bytes);

// Writes the recovery so that the file holds the old recovery or the new one, whole, whenever
// the editor ends; the file, and its temporary file (the name with ".tmp"), are the user's
// alone. Not flushed to disk: a recovery guards against the editor's end, not the machine's,
// and flushing on every change would be felt.
Status write_recovery(const std::filesystem::path& file, const Recovery& recovery);

// Reads a recovery. No file leaves recovery empty and is no failure; a file that is not a whole
// recovery, or larger than any recovery of a mission the editor can hold, is, and sets damaged.
Status read_recovery(const std::filesystem::path& file, std::optional<Recovery>& recovery,
                     bool* damaged = nullptr);

// The same for all but the table, which is never read: recovery's table stays empty, and
// table_size is its size. The header is damaged unless it says how large the file is: a table of
// that size, of a mission the editor can hold, after it.
Status read_recovery_header(const std::filesystem::path& file, std::optional<Recovery>& recovery,
                            std::uint64_t& table_size, bool* damaged = nullptr);

// Removes a recovery file; one that is not there is no failure.
Status remove_recovery(const std::filesystem::path& file);

} // namespace kestrel
