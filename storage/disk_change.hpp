#pragma once

#include "storage/mission_file.hpp"

namespace kestrel {

// How the mission file on disk stands against what the document last read from it or wrote to it.
enum class DiskChange {
    none,    // the same bytes; a file only touched, or put back as it was, counts as unchanged
    changed, // other bytes: another program wrote it
    missing, // no file there any more
    linked,  // a symbolic link stands at its path that was not there: linked_at_path says where
             // it points
};

// Looks at the mission file before a save writes it. A file that exists but cannot be read is
// judged by its identity on disk. A document without a file has nothing to compare: none.
[[nodiscard]] DiskChange change_on_disk(const MissionFile& mission);

// What the symbolic link at the mission file's path holds; empty when there is none.
[[nodiscard]] std::filesystem::path linked_at_path(const MissionFile& mission);

} // namespace kestrel
