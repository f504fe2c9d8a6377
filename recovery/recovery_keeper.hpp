#pragma once

#include "document/status.hpp"
#include "recovery/editor_lock.hpp"
#include "recovery/recovery_store.hpp"
#include "storage/mission_file.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

// A recovery that an editor which has ended left, and its file. Its table, which may be large, is
// read only when asked for (read_table); until then it is empty, and table_size says how large it
// is.
struct LeftRecovery {
    std::filesystem::path file;
    Recovery recovery;
    std::uint64_t table_size = 0;
};

// Keeps this editor's recovery file of one mission file: each running editor has its own, and
// holds a lock from the keeper's making to its end, so that no other editor offers or removes
// what it keeps. The session decides when there is something to keep.
class RecoveryKeeper {
  public:
    RecoveryKeeper(std::filesystem::path folder, const std::filesystem::path& mission_file);

    // In the user's recovery folder. Where there is none, or it is refused, every step fails
    // saying why.
    [[nodiscard]] static RecoveryKeeper for_user(const std::filesystem::path& mission_file);

    // This editor's own recovery file.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // What ended editors left for this mission file, newest first, their tables not yet read;
    // never a running editor's. Damaged ones, a header that does not state the file's size among
    // them, are set aside unread and named in set_aside. Unfinished writes of ended editors are
    // removed. A recovery that cannot be read now is left where it is, and the failure says so.
    Status left_over(std::vector<LeftRecovery>& left,
                     std::vector<std::filesystem::path>& set_aside);

    // Reads the recovery's table. Fails, and leaves the table empty, when the file can no longer
    // be read or no longer holds the recovery that was found.
    static Status read_table(LeftRecovery& left);

    // Writes the recovery's table as a mission file at file (its own mission file being gone, say),
    // as a save writes, then removes the recovery file. On failure the recovery file stays.
    Status save_elsewhere(LeftRecovery& left, const std::filesystem::path& file);

    // The user let it go.
    Status discard(const LeftRecovery& left);

    // Keeps table_bytes (the table as bytes() gives it, with what the fields hold put in), made
    // on base, as this editor's recovery; rewritten only when the bytes or base differ from
    // what it last kept.
    Status keep(std::string_view table_bytes, const DiskBase& base);

    // This editor's own recovery goes (after a save, or a discard).
    Status forget();

    // True only the first time: a failure is told to the user once.
    [[nodiscard]] bool first_failure() { return !std::exchange(failure_told_, true); }

  private:
    RecoveryKeeper(Status unavailable, const std::filesystem::path& mission_file);

    // Why nothing can be kept; success when it can.
    Status unavailable_ = Status::success();
    // Why the folder, which exists, is not used at all.
    Status refused_ = Status::success();
    std::filesystem::path folder_;
    std::filesystem::path locks_;
    std::filesystem::path file_;
    std::string key_;
    std::string name_start_;
    std::string owner_;
    EditorLock lock_;
    // What this editor's recovery file holds, while it has one.
    std::optional<std::string> kept_table_;
    DiskBase kept_base_;
    bool failure_told_ = false;
};

// Whether the mission file now holds other bytes than those the recovered changes were made on.
[[nodiscard]] bool mission_changed_since(const Recovery& recovery, const DiskBase& now);

} // namespace kestrel
