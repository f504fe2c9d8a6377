#include "recovery/recovery_keeper.hpp"

#include "storage/file_io.hpp"
#include "storage/path_text.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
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

// A file of the recovery folder that belongs to one mission: whose it is (empty for the one
// file that editors before owners were in the name shared) and whether it is an unfinished
// write.
struct RecoveryName {
    std::string owner;
    bool unfinished = false;
};

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Letters in any case, as Windows compares names; elsewhere the digest of the real path keeps
// apart the files of names that differ only in case.
std::optional<RecoveryName> recovery_name(std::string name, const std::string& start) {
    name = lower(std::move(name));
    if (!name.starts_with(lower(start)))
        return std::nullopt;
    std::string_view rest = std::string_view(name).substr(start.size());
    RecoveryName found;
    if (rest.ends_with(".tmp")) {
        found.unfinished = true;
        rest.remove_suffix(4);
    }
    if (!rest.ends_with(".recovery"))
        return std::nullopt;
    rest.remove_suffix(9);
    if (rest.empty())
        return found;
    if (!rest.starts_with('-') || !is_owner_text(rest.substr(1)))
        return std::nullopt;
    found.owner = std::string(rest.substr(1));
    return found;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(fs::path folder, const fs::path& mission_file)
    : folder_(std::move(folder)), locks_(lock_folder_for(folder_)), key_(mission_key(mission_file)),
      name_start_(recovery_name_start(mission_file)), owner_(new_owner()) {
    file_ = recovery_file_named(folder_, name_start_, owner_);
    for (const fs::path& made : {folder_, locks_}) {
        if (Status prepared = prepare_private_folder(made); !prepared.ok()) {
            std::error_code error;
            // A folder that exists and is not used differs from one that cannot be made: only
            // the first can hold what others put there.
            if (made == folder_ && fs::exists(fs::symlink_status(made, error)))
                refused_ = prepared;
            unavailable_ = std::move(prepared);
            return;
        }
    }
    // Without its lock this editor's recovery would look like an ended editor's to others.
    unavailable_ = lock_.take(locks_, owner_);
}

RecoveryKeeper::RecoveryKeeper(Status unavailable, const fs::path& mission_file)
    : unavailable_(std::move(unavailable)), key_(mission_key(mission_file)),
      name_start_(recovery_name_start(mission_file)), owner_(new_owner()) {}

RecoveryKeeper RecoveryKeeper::for_user(const fs::path& mission_file) {
    fs::path folder;
    if (Status located = recovery_folder(folder); !located.ok())
        return RecoveryKeeper(std::move(located), mission_file);
    return RecoveryKeeper(std::move(folder), mission_file);
}

Status RecoveryKeeper::left_over(std::vector<LeftRecovery>& left,
                                 std::vector<fs::path>& set_aside) {
    left.clear();
    set_aside.clear();
    if (!refused_.ok())
        return refused_;
    // No folder, so nothing can have been left there; the first change says why.
    if (folder_.empty())
        return Status::success();
    Status outcome = Status::success();
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const fs::path file = it->path();
        const std::optional<RecoveryName> name =
            recovery_name(path_text(file.filename()), name_start_);
        if (!name || name->owner == owner_ ||
            (!name->owner.empty() && editor_runs(locks_, name->owner)))
            continue;
        std::error_code ignored;
        if (name->unfinished) {
            fs::remove(file, ignored);
            continue;
        }
        std::optional<Recovery> recovery;
        std::uint64_t table_size = 0;
        bool damaged = false;
        if (Status read = read_recovery_header(file, recovery, table_size, &damaged); !read.ok()) {
            fs::path aside = file;
            aside += ".damaged";
            // Kept for whoever wants to look, under a name that is not offered again.
            if (damaged && (fs::rename(file, aside, ignored), !ignored))
                set_aside.push_back(std::move(aside));
            else if (outcome.ok())
                outcome = read;
            continue;
        }
        // Another file whose name happens to give the same digest.
        if (recovery && recovery->mission == key_)
            left.push_back({file, std::move(*recovery), table_size});
    }
    // The lock files that ended editors left go.
    for (const std::string& owner : owners_with_locks(locks_))
        if (owner != owner_)
            remove_lock_of_ended_editor(locks_, owner);
    std::sort(left.begin(), left.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        return a.recovery.changed_at != b.recovery.changed_at
                   ? a.recovery.changed_at > b.recovery.changed_at
                   : a.file < b.file;
    });
    return outcome;
}

Status RecoveryKeeper::read_table(LeftRecovery& left) {
    std::optional<Recovery> whole;
    if (Status read = read_recovery(left.file, whole); !read.ok())
        return read;
    Recovery found = left.recovery;
    found.table = whole ? whole->table : std::string();
    if (!whole || *whole != found)
        return Status::failure("Could not read the recovery file \"" + path_text(left.file) +
                               "\": it no longer holds the changes that were found in it.");
    left.recovery.table = std::move(whole->table);
    left.table_size = left.recovery.table.size();
    return Status::success();
}

Status RecoveryKeeper::save_elsewhere(LeftRecovery& left, const fs::path& file) {
    if (Status read = read_table(left); !read.ok())
        return read;
    if (Status saved = replace_file(file, left.recovery.table); !saved.ok())
        return saved;
    return discard(left);
}

Status RecoveryKeeper::discard(const LeftRecovery& left) {
    if (!refused_.ok())
        return refused_;
    if (left.file == file_ || left.file.parent_path() != folder_)
        return Status::failure("The recovery file \"" + path_text(left.file) +
                               "\" is not one that an ended editor left.");
    return remove_recovery(left.file);
}

Status RecoveryKeeper::keep(std::string_view table_bytes, const DiskBase& base) {
    if (!unavailable_.ok())
        return unavailable_;
    if (kept_table_ && *kept_table_ == table_bytes && kept_base_ == base)
        return Status::success();
    // The folder may have gone, or been swapped, since the editor started.
    if (Status prepared = prepare_private_folder(folder_); !prepared.ok())
        return prepared;
    Recovery recovery{.mission = key_,
                      .changed_at = seconds_now(),
                      .base_size = base.size,
                      .base_digest = base.digest,
                      .owner = owner_,
                      .table = std::string(table_bytes)};
    if (Status written = write_recovery(file_, recovery); !written.ok())
        return written;
    kept_table_ = std::move(recovery.table);
    kept_base_ = base;
    return Status::success();
}

Status RecoveryKeeper::forget() {
    if (!kept_table_)
        return Status::success();
    if (Status removed = remove_recovery(file_); !removed.ok())
        return removed;
    kept_table_.reset();
    return Status::success();
}

bool mission_changed_since(const Recovery& recovery, const DiskBase& now) {
    return recovery.base_size != now.size || recovery.base_digest != now.digest;
}

} // namespace kestrel
