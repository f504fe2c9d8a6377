#include "storage/disk_change.hpp"

#include "document/line_codec.hpp"
#include "storage/digest.hpp"
#include "storage/file_io.hpp"

#include <new>
#include <string>

namespace kestrel {
namespace {

// What the file holds now, where it can be a mission and can be read whole.
std::optional<DiskBase> held_now(const std::filesystem::path& file, const FileIdentity& found) {
    if (!found.exists || found.size > max_mission_bytes)
        return std::nullopt;
    try {
        std::string bytes;
        if (read_file(file, bytes).ok())
            return DiskBase{bytes.size(), digest_of(bytes)};
    } catch (const std::bad_alloc&) {
        // Too large to hold now: the look at the next save says so again.
    }
    return std::nullopt;
}

} // namespace

DiskLook look_at_disk(const MissionFile& mission) {
    DiskLook look;
    if (mission.file().empty())
        return look;
    look.found = identity_of(mission.file());
    const auto changed = [&mission, &look](DiskChange change) {
        look.change = change;
        look.holds = held_now(mission.file(), look.found);
        return look;
    };
    // A link put in the file's place could point at any file of the user's.
    if (!look.found.link.empty() && look.found.link != mission.disk_identity().link)
        return changed(DiskChange::linked);
    const bool nothing_there = !look.found.exists && look.found.link.empty();
    if (mission.expects_no_file())
        return nothing_there ? look : changed(DiskChange::changed);
    if (nothing_there) {
        look.change = DiskChange::missing;
        return look;
    }
    // Another file at the path would receive the save unasked.
    if (!same_file(look.found, mission.disk_identity()))
        return changed(DiskChange::changed);
    const std::string* expected_bytes = mission.disk_base_bytes();
    const std::uint64_t expected_size =
        expected_bytes ? expected_bytes->size() : mission.disk_base().size;
    // The size first: a file that grew past any mission is not read to learn that it changed.
    if (look.found.size != expected_size)
        return changed(DiskChange::changed);
    try {
        std::string bytes;
        if (read_file(mission.file(), bytes).ok()) {
            const bool same = expected_bytes ? bytes == *expected_bytes
                                             : bytes.size() == expected_size &&
                                                   digest_of(bytes) == mission.disk_base().digest;
            if (!same) {
                look.change = DiskChange::changed;
                look.holds = DiskBase{bytes.size(), digest_of(bytes)};
            }
            return look;
        }
    } catch (const std::bad_alloc&) {
        // Too large to hold now: certainly not the mission this document holds.
        look.change = DiskChange::changed;
        return look;
    }
    if (!(look.found == mission.disk_identity()))
        look.change = DiskChange::changed;
    return look;
}

std::filesystem::path linked_at_path(const MissionFile& mission) {
    return mission.file().empty() ? std::filesystem::path() : identity_of(mission.file()).link;
}

} // namespace kestrel
