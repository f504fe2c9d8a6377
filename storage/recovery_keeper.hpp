#pragma once

#include "document/status.hpp"
#include "storage/mission_file.hpp"
#include "storage/recovery_store.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrel {

// Keeps the recovery file of one mission file in step with the table: while the table holds
// changes that are not in the mission file, the recovery file holds the whole table. Several
// editors on one mission share its recovery file; each removes it only when it wrote it last.
class RecoveryKeeper {
  public:
    RecoveryKeeper(std::filesystem::path folder, const std::filesystem::path& mission_file);

    // In the user's recovery folder. Where there is none, every step fails saying why.
    [[nodiscard]] static RecoveryKeeper for_user(const std::filesystem::path& mission_file);

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    [[nodiscard]] const std::filesystem::path& mission_file() const { return mission_file_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // What an earlier run left for this mission file; nothing when it left nothing, or when there
    // is no recovery folder. Writes that a killed run left unfinished are removed.
    Status left_over(std::optional<Recovery>& recovery);

    // Removes what an earlier run left, whoever wrote it: the user has seen it and let it go.
    Status discard_left_over();

    // After every change of the table and every write of it: writes the table while it holds
    // changes not in the mission file (once for each revision), and removes the recovery
    // this keeper wrote once it holds none.
    Status follow(const MissionFile& mission);

    // The user dropped the table's changes: the recovery this keeper wrote goes.
    Status forget();

    // True only the first time: a failure is told to the user once.
    [[nodiscard]] bool first_failure() { return !std::exchange(failure_told_, true); }

  private:
    RecoveryKeeper(Status unavailable, const std::filesystem::path& mission_file);

    Status unavailable_ = Status::success();
    std::filesystem::path folder_;
    std::filesystem::path mission_file_;
    std::filesystem::path file_;
    std::string key_;
    std::string owner_;
    // The revision the recovery file holds, while one of this keeper's is on disk.
    std::optional<std::uint64_t> kept_revision_;
    bool failure_told_ = false;
};

// Whether the mission file now holds other bytes than those the recovered changes were made on.
[[nodiscard]] bool mission_changed_since(const Recovery& recovery, std::string_view mission_bytes);

} // namespace kestrel
