#pragma once

#include "storage/file_identity.hpp"
#include "storage/mission_file.hpp"

#include <optional>

namespace kestrel {

// How the mission file on disk stands against what the document last read from it or wrote to it.
enum class DiskChange {
    none,    // the same bytes; a file only touched, or put back as it was, counts as unchanged
    changed, // other bytes: another program wrote it
    missing, // no file there any more
    linked,  // a symbolic link stands at its path that was not there: linked_at_path says where
             // it points
};

// What one look at the mission file found: how it stands, what stands at its path now, and, when
// it changed, what it holds, so that a save told to overwrite it needs no second look.
struct DiskLook {
    DiskChange change = DiskChange::none;
    FileIdentity found;
    // The size and digest of what the file holds now; nothing where it did not change, or could
    // not be read whole.
    std::optional<DiskBase> holds;
};

// Looks at the mission file before a save writes it. A file that exists but cannot be read is
// judged by its identity on disk. A document without a file has nothing to compare: none.
[[nodiscard]] DiskLook look_at_disk(const MissionFile& mission);

[[nodiscard]] inline DiskChange change_on_disk(const MissionFile& mission) {
    return look_at_disk(mission).change;
}

// What the symbolic link at the mission file's path holds; empty when there is none.
[[nodiscard]] std::filesystem::path linked_at_path(const MissionFile& mission);

} // namespace kestrel
