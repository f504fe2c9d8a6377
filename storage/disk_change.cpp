#include "storage/disk_change.hpp"

#include "storage/digest.hpp"
#include "storage/file_io.hpp"

#include <new>

namespace kestrel {

DiskChange change_on_disk(const MissionFile& mission) {
    if (mission.file().empty())
        return DiskChange::none;
    const FileIdentity now = identity_of(mission.file());
    // A link put in the file's place could point at any file of the user's.
    if (!now.link.empty() && now.link != mission.disk_identity().link)
        return DiskChange::linked;
    const bool nothing_there = !now.exists && now.link.empty();
    if (mission.expects_no_file())
        return nothing_there ? DiskChange::none : DiskChange::changed;
    if (nothing_there)
        return DiskChange::missing;
    // Another file at the path would receive the save unasked.
    if (!same_file(now, mission.disk_identity()))
        return DiskChange::changed;
    const std::string* expected_bytes = mission.disk_base_bytes();
    const std::uint64_t expected_size =
        expected_bytes ? expected_bytes->size() : mission.disk_base().size;
    // The size first: a file that grew to gigabytes is not read to learn that it changed.
    if (now.size != expected_size)
        return DiskChange::changed;
    try {
        std::string bytes;
        if (read_file(mission.file(), bytes).ok()) {
            const bool same = expected_bytes ? bytes == *expected_bytes
                                             : bytes.size() == expected_size &&
                                                   digest_of(bytes) == mission.disk_base().digest;
            return same ? DiskChange::none : DiskChange::changed;
        }
    } catch (const std::bad_alloc&) {
        // Too large to hold now: certainly not the mission this document holds.
        return DiskChange::changed;
    }
    return now == mission.disk_identity() ? DiskChange::none : DiskChange::changed;
}

std::filesystem::path linked_at_path(const MissionFile& mission) {
    return mission.file().empty() ? std::filesystem::path() : identity_of(mission.file()).link;
}

} // namespace kestrel
