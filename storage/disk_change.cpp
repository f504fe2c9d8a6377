#include "storage/disk_change.hpp"

#include "storage/file_io.hpp"

#include <new>

namespace kestrel {

DiskChange change_on_disk(const MissionFile& mission) {
    if (mission.file().empty())
        return DiskChange::none;
    try {
        std::string bytes;
        if (read_file(mission.file(), bytes).ok())
            return bytes == mission.disk_bytes() ? DiskChange::none : DiskChange::changed;
    } catch (const std::bad_alloc&) {
        // Too large to hold now: certainly not the mission this document holds.
        return DiskChange::changed;
    }
    const FileIdentity now = identity_of(mission.file());
    if (!now.exists)
        return DiskChange::missing;
    return now == mission.disk_identity() ? DiskChange::none : DiskChange::changed;
}

} // namespace kestrel
