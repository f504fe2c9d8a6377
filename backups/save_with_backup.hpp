#pragma once

#include "backups/backup_store.hpp"
#include "document/status.hpp"
#include "storage/mission_file.hpp"

#include <cstdint>
#include <filesystem>

namespace kestrel {

struct BackedUpSave {
    Status save = Status::success();   // the save's own, as MissionFile::save gives it
    Status backup = Status::success(); // the backup's: a save goes on without one
};

// Saves the mission as MissionFile::save does, and keeps the file it replaces as the mission's
// newest backup in folder (kept at now, seconds since 1970), removing its oldest beyond keep.
// The backup is written before the save, and taken away again when the save fails, so that a
// failed save leaves the backups as they were. A backup that cannot be kept does not stop the
// save: its failure is said apart. Where no file stands to be replaced, none is kept.
BackedUpSave save_keeping_backup(MissionFile& mission, const std::filesystem::path& folder,
                                 std::int64_t now, int keep = backups_kept_by_default);

} // namespace kestrel
