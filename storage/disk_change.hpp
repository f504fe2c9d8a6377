#pragma once

#include "storage/mission_file.hpp"

namespace kestrel {

// How the mission file on disk stands against what the document last read from it or wrote to it.
enum class DiskChange {
    none,    // the same bytes; a file only touched, or put back as it was, counts as unchanged
    changed, // other bytes: another program wrote it
    missing, // no file there any more
};

// Looks at the mission file before a save writes it. A file that exists but cannot be read is
// judged by its identity on disk. A document without a file has nothing to compare: none.
[[nodiscard]] DiskChange change_on_disk(const MissionFile& mission);

} // namespace kestrel
