#include "recovery/recovery_keeper.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::write_bytes;

const std::string original = "a=1;\r\nb=2;\r\n";

std::int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KeptMission : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mission_.load(game_path_).ok()); }

    RecoveryKeeper keeper_for() const { return RecoveryKeeper(folder_, mission_.file()); }

    // What a later editor of the mission is offered, and what it set aside.
    std::vector<LeftRecovery> left_for_next(std::vector<fs::path>* set_aside = nullptr) const {
        RecoveryKeeper next = keeper_for();
        std::vector<LeftRecovery> left;
        std::vector<fs::path> aside;
        EXPECT_TRUE(next.left_over(left, aside).ok());
        if (set_aside)
            *set_aside = aside;
        return left;
    }

    // Their tables, read as a restore reads them.
    std::vector<std::string> tables(std::vector<LeftRecovery> left) const {
        std::vector<std::string> result;
        for (LeftRecovery& one : left) {
            EXPECT_TRUE(one.recovery.table.empty()) << "read before it was asked for";
            EXPECT_TRUE(RecoveryKeeper::read_table(one).ok());
            result.push_back(one.recovery.table);
        }
        return result;
    }

    tests::TemporaryWinePrefix prefix_;
    std::string game_path_ = prefix_.put_mission("Cc01.ota", original);
    fs::path folder_ = prefix_.recovery_folder();
    MissionFile mission_;
};

TEST_F(KeptMission, KeepsWhatItIsGivenAndForgetsIt) {
    RecoveryKeeper keeper = keeper_for();
    EXPECT_TRUE(names_in(folder_).empty()) << "nothing to keep yet";
    const std::int64_t before = seconds_now();
    ASSERT_TRUE(keeper.keep("a=changed;\r\nb=2;\r\n", mission_.disk_base()).ok());
    std::optional<Recovery> kept;
    ASSERT_TRUE(read_recovery(keeper.file(), kept).ok());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->table, "a=changed;\r\nb=2;\r\n");
    EXPECT_EQ(kept->mission, mission_key(mission_.file()));
    EXPECT_GE(kept->changed_at, before);
    EXPECT_LE(kept->changed_at, seconds_now());
    EXPECT_FALSE(mission_changed_since(*kept, mission_.disk_base()));

    // Rewritten only when the bytes or the base differ.
    fs::remove(keeper.file());
    ASSERT_TRUE(keeper.keep("a=changed;\r\nb=2;\r\n", mission_.disk_base()).ok());
    EXPECT_FALSE(fs::exists(keeper.file()));
    ASSERT_TRUE(keeper.keep("a=changed;\r\nb=2;\r\n", DiskBase{3, 4}).ok());
    ASSERT_TRUE(read_recovery(keeper.file(), kept).ok());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->base_size, 3u);
    EXPECT_EQ(kept->base_digest, 4u);

    ASSERT_TRUE(keeper.forget().ok());
    EXPECT_TRUE(names_in(folder_).empty());
    EXPECT_TRUE(keeper.forget().ok()) << "nothing left to forget is no failure";
}

TEST_F(KeptMission, TheNextRunFindsWhatAnEndedOneLeftAndItsBase) {
    {
        RecoveryKeeper ended = keeper_for();
        ASSERT_TRUE(ended.keep("a=changed;\r\nb=2;\r\n", mission_.disk_base()).ok());
    }
    MissionFile next_run;
    ASSERT_TRUE(next_run.load(game_path_).ok());
    RecoveryKeeper keeper = keeper_for();
    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    ASSERT_TRUE(keeper.left_over(left, set_aside).ok());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(set_aside.empty());
    const Recovery& recovery = left[0].recovery;
    EXPECT_FALSE(mission_changed_since(recovery, next_run.disk_base()));
    EXPECT_TRUE(mission_changed_since(recovery, DiskBase{12, digest_of("a=1;\r\nb=3;\r\n")}));
    EXPECT_TRUE(mission_changed_since(recovery, DiskBase{18, recovery.base_digest}));

    ASSERT_TRUE(keeper.discard(left[0]).ok());
    EXPECT_TRUE(left_for_next().empty());
    EXPECT_EQ(read_bytes(mission_.file()), original);
}

// Two editors on one mission, then a logout that ends both: each kept its own work, and neither
// offered nor removed the other's while it ran.
TEST_F(KeptMission, EachRunningEditorKeepsItsOwnAndNoneTakesAnothersForEnded) {
    std::optional<RecoveryKeeper> first = keeper_for();
    std::optional<RecoveryKeeper> second = keeper_for();
    ASSERT_NE(first->file(), second->file());
    ASSERT_TRUE(first->keep("a=first;\r\nb=2;\r\n", mission_.disk_base()).ok());
    // An unfinished write of the first, as the second starts.
    fs::path writing = first->file();
    writing += ".tmp";
    write_bytes(writing, "kestrel rec");

    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    ASSERT_TRUE(second->left_over(left, set_aside).ok());
    EXPECT_TRUE(left.empty()) << "the first editor runs";
    EXPECT_TRUE(fs::exists(writing)) << "a running editor's write was removed";
    ASSERT_TRUE(second->keep("a=1;\r\nb=second;\r\n", mission_.disk_base()).ok());
    ASSERT_TRUE(second->forget().ok());
    EXPECT_TRUE(fs::exists(first->file()));
    ASSERT_TRUE(second->keep("a=1;\r\nb=second;\r\n", mission_.disk_base()).ok());

    first.reset();
    second.reset();
    std::vector<std::string> after_logout = tables(left_for_next());
    std::sort(after_logout.begin(), after_logout.end());
    EXPECT_EQ(after_logout,
              (std::vector<std::string>{"a=1;\r\nb=second;\r\n", "a=first;\r\nb=2;\r\n"}));
    EXPECT_FALSE(fs::exists(writing)) << "an ended editor's unfinished write stays";
}

TEST_F(KeptMission, OffersTheNewestFirst) {
    for (const auto& [owner, when] : {std::pair{"aaaa", 100}, {"bbbb", 300}, {"cccc", 200}}) {
        Recovery recovery{.mission = mission_key(mission_.file()),
                          .changed_at = when,
                          .owner = owner,
                          .table = std::to_string(when)};
        ASSERT_TRUE(prepare_private_folder(folder_).ok());
        ASSERT_TRUE(
            write_recovery(recovery_file_for(folder_, mission_.file(), owner), recovery).ok());
    }
    EXPECT_EQ(tables(left_for_next()), (std::vector<std::string>{"300", "200", "100"}));
}

TEST_F(KeptMission, AMovedKeeperHoldsTheLockUntilItsNewHolderEnds) {
    std::optional<RecoveryKeeper> moved;
    {
        RecoveryKeeper keeper = keeper_for();
        ASSERT_TRUE(keeper.keep("a=moved;\r\n", mission_.disk_base()).ok());
        moved.emplace(std::move(keeper));
    }
    EXPECT_TRUE(left_for_next().empty()) << "the moved keeper still runs";
    moved.reset();
    EXPECT_EQ(tables(left_for_next()), std::vector<std::string>{"a=moved;\r\n"});
}

TEST_F(KeptMission, ADamagedRecoveryIsSetAsideAndNotOverwritten) {
    ASSERT_TRUE(prepare_private_folder(folder_).ok());
    const fs::path damaged = recovery_file_for(folder_, mission_.file(), "0123");
    write_bytes(damaged, "kestrel recovery 1\nmission cut");
    std::vector<fs::path> set_aside;
    EXPECT_TRUE(left_for_next(&set_aside).empty());
    ASSERT_EQ(set_aside.size(), 1u);
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_EQ(read_bytes(set_aside[0]), "kestrel recovery 1\nmission cut");

    RecoveryKeeper keeper = keeper_for();
    ASSERT_TRUE(keeper.keep("a=changed;\r\n", mission_.disk_base()).ok());
    EXPECT_EQ(read_bytes(set_aside[0]), "kestrel recovery 1\nmission cut");
    EXPECT_TRUE(left_for_next(&set_aside).empty()) << "the keeper runs; the damaged one is aside";
    EXPECT_TRUE(set_aside.empty()) << "set aside once";
}

// Read whole, a recovery of many gigabytes would take the editor down at every start.
TEST_F(KeptMission, ARecoveryLargerThanAnyMissionIsDamaged) {
    ASSERT_TRUE(prepare_private_folder(folder_).ok());
    const fs::path huge = recovery_file_for(folder_, mission_.file(), "0123");
    write_bytes(huge, recovery_bytes(Recovery{.mission = mission_key(mission_.file()),
                                              .owner = "0123",
                                              .table = "a=1;\r\n"}));
    std::error_code error;
    // Sparse: it takes no room on the disk.
    fs::resize_file(huge, max_mission_bytes + 1024 * 1024, error);
    if (error)
        GTEST_SKIP() << "no sparse file that large here: " << error.message();
    std::vector<fs::path> set_aside;
    EXPECT_TRUE(left_for_next(&set_aside).empty());
    EXPECT_EQ(set_aside.size(), 1u);
}

TEST_F(KeptMission, ARecoveryOfAnotherMissionIsNotOffered) {
    ASSERT_TRUE(prepare_private_folder(folder_).ok());
    Recovery other{.mission = mission_key(prefix_.maps_folder() / "Cc02.ota"),
                   .owner = "0123",
                   .table = "x=1;\r\n"};
    ASSERT_TRUE(write_recovery(recovery_file_for(folder_, mission_.file(), "0123"), other).ok());
    EXPECT_TRUE(left_for_next().empty());
}

// Every name the keeper makes fits in 255 bytes, and the digest keeps such names apart.
TEST_F(KeptMission, AMissionWithTheLongestNameHasItsRecovery) {
    const std::string long_name = std::string(251, 'L') + ".ota";
    const fs::path mission = prefix_.maps_folder() / long_name;
    write_bytes(mission, original);
    const fs::path other = prefix_.maps_folder() / (std::string(251, 'L') + ".otb");
    {
        RecoveryKeeper keeper(folder_, mission);
        ASSERT_TRUE(keeper.keep("a=long;\r\n", DiskBase{}).ok());
        RecoveryKeeper keeper_of_other(folder_, other);
        ASSERT_TRUE(keeper_of_other.keep("a=other;\r\n", DiskBase{}).ok());
    }
    for (const std::string& name : names_in(folder_))
        EXPECT_LE(name.size() + 8, 255u) << name << " has no room to be set aside";
    RecoveryKeeper next(folder_, mission);
    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    ASSERT_TRUE(next.left_over(left, set_aside).ok());
    EXPECT_EQ(tables(left), std::vector<std::string>{"a=long;\r\n"});
}

TEST_F(KeptMission, WithoutAFolderEveryChangeFailsSayingWhy) {
#ifdef _WIN32
    const char* const variable = "LOCALAPPDATA";
#else
    const char* const variable = "HOME";
#endif
    const std::optional<std::string> saved = tests::environment(variable);
    const std::optional<std::string> saved_state_home = tests::environment("XDG_STATE_HOME");
    tests::set_environment(variable, std::nullopt);
    tests::set_environment("XDG_STATE_HOME", std::nullopt);
    RecoveryKeeper keeper = RecoveryKeeper::for_user(mission_.file());
    tests::set_environment(variable, saved);
    tests::set_environment("XDG_STATE_HOME", saved_state_home);

    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    EXPECT_TRUE(keeper.left_over(left, set_aside).ok());
    EXPECT_TRUE(left.empty());
    const Status failed = keeper.keep("a=changed;\r\n", mission_.disk_base());
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(variable), std::string::npos) << failed.message();
    EXPECT_TRUE(keeper.first_failure());
    EXPECT_FALSE(keeper.first_failure());
}

} // namespace
} // namespace kestrel
