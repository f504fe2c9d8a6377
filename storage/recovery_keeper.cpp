#include "storage/recovery_keeper.hpp"

#include <chrono>
#include <random>

namespace kestrel {
namespace {

// Tells the recovery files of two editors apart, also two in one process.
std::string new_owner() {
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 random(ticks ^ (static_cast<std::uint64_t>(device()) << 32 | device()));
    std::string owner;
    for (int digit = 0; digit < 16; ++digit)
        owner += "0123456789abcdef"[random() & 15];
    return owner;
}

std::int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

RecoveryKeeper::RecoveryKeeper(std::filesystem::path folder,
                               const std::filesystem::path& mission_file)
    : folder_(std::move(folder)), mission_file_(mission_file),
      file_(recovery_file_for(folder_, mission_file)), key_(mission_key(mission_file)),
      owner_(new_owner()) {}

RecoveryKeeper::RecoveryKeeper(Status unavailable, const std::filesystem::path& mission_file)
    : unavailable_(std::move(unavailable)), mission_file_(mission_file),
      key_(mission_key(mission_file)), owner_(new_owner()) {}

RecoveryKeeper RecoveryKeeper::for_user(const std::filesystem::path& mission_file) {
    std::filesystem::path folder;
    if (Status located = recovery_folder(folder); !located.ok())
        return RecoveryKeeper(std::move(located), mission_file);
    return RecoveryKeeper(std::move(folder), mission_file);
}

Status RecoveryKeeper::left_over(std::optional<Recovery>& recovery) {
    recovery.reset();
    // No folder, so nothing can have been left there; the first change says why.
    if (!unavailable_.ok())
        return Status::success();
    remove_unfinished_writes(file_);
    if (Status read = read_recovery(file_, recovery); !read.ok())
        return read;
    // Another file whose name happens to give the same digest.
    if (recovery && recovery->mission != key_)
        recovery.reset();
    return Status::success();
}

Status RecoveryKeeper::discard_left_over() {
    if (!unavailable_.ok())
        return unavailable_;
    kept_revision_.reset();
    return remove_recovery(file_);
}

Status RecoveryKeeper::follow(const MissionFile& mission) {
    const MissionDocument& document = mission.document();
    if (!document.has_unsaved_changes())
        return forget();
    if (!unavailable_.ok())
        return unavailable_;
    if (kept_revision_ == document.revision())
        return Status::success();
    const std::string& base = mission.disk_bytes();
    const Recovery recovery{.mission = key_,
                            .changed_at = seconds_now(),
                            .base_size = base.size(),
                            .base_digest = digest_of(base),
                            .owner = owner_,
                            .table = document.bytes()};
    if (Status written = write_recovery(file_, recovery); !written.ok())
        return written;
    kept_revision_ = document.revision();
    return Status::success();
}

Status RecoveryKeeper::forget() {
    if (!kept_revision_)
        return Status::success();
    std::optional<Recovery> on_disk;
    // Another editor of the same mission may have written it since: then it is that one's.
    if (read_recovery(file_, on_disk).ok() && on_disk && on_disk->owner == owner_)
        if (Status removed = remove_recovery(file_); !removed.ok())
            return removed;
    kept_revision_.reset();
    return Status::success();
}

bool mission_changed_since(const Recovery& recovery, std::string_view mission_bytes) {
    return recovery.base_size != mission_bytes.size() ||
           recovery.base_digest != digest_of(mission_bytes);
}

} // namespace kestrel
