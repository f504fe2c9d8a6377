#include "storage/recovery_keeper.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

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

class KeptMission : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mission_.load(game_path_).ok()); }

    RecoveryKeeper keeper_for() const { return RecoveryKeeper(folder_, mission_.file()); }

    std::optional<Recovery> on_disk() const {
        std::optional<Recovery> recovery;
        EXPECT_TRUE(read_recovery(keeper_for().file(), recovery).ok());
        return recovery && recovery->mission == mission_key(mission_.file()) ? recovery
                                                                             : std::nullopt;
    }

    tests::TemporaryWinePrefix prefix_;
    std::string game_path_ = prefix_.put_mission("Cc01.ota", original);
    fs::path folder_ = prefix_.recovery_folder();
    MissionFile mission_;
};

TEST_F(KeptMission, TheRecoveryFileFollowsTheTable) {
    RecoveryKeeper keeper = keeper_for();
    ASSERT_TRUE(keeper.follow(mission_).ok());
    EXPECT_FALSE(fs::exists(keeper.file())) << "a table without changes needs no recovery";

    mission_.document().set_line(1, "a=changed;");
    const std::int64_t before = seconds_now();
    ASSERT_TRUE(keeper.follow(mission_).ok());
    std::optional<Recovery> kept = on_disk();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->table, "a=changed;\r\nb=2;\r\n");
    EXPECT_GE(kept->changed_at, before);
    EXPECT_LE(kept->changed_at, seconds_now());
    EXPECT_FALSE(mission_changed_since(*kept, read_bytes(mission_.file())));

    // One write for each change of the table, however often it is asked.
    fs::remove(keeper.file());
    ASSERT_TRUE(keeper.follow(mission_).ok());
    EXPECT_FALSE(fs::exists(keeper.file()));
    mission_.document().set_line(2, "b=changed;");
    ASSERT_TRUE(keeper.follow(mission_).ok());
    ASSERT_TRUE(on_disk());
    EXPECT_EQ(on_disk()->table, "a=changed;\r\nb=changed;\r\n");

    ASSERT_TRUE(mission_.save().ok());
    ASSERT_TRUE(keeper.follow(mission_).ok());
    EXPECT_FALSE(fs::exists(keeper.file())) << "the mission file holds the table now";
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(KeptMission, TheNextRunFindsWhatWasLeftAndWhetherTheMissionChangedSince) {
    mission_.document().set_line(1, "a=changed;");
    {
        RecoveryKeeper killed = keeper_for();
        ASSERT_TRUE(killed.follow(mission_).ok());
    }
    MissionFile next_run;
    ASSERT_TRUE(next_run.load(game_path_).ok());
    RecoveryKeeper keeper = keeper_for();
    std::optional<Recovery> left;
    ASSERT_TRUE(keeper.left_over(left).ok());
    ASSERT_TRUE(left);
    EXPECT_FALSE(mission_changed_since(*left, next_run.disk_bytes()));
    EXPECT_TRUE(mission_changed_since(*left, "a=1;\r\nb=3;\r\n"));
    EXPECT_TRUE(mission_changed_since(*left, original + "c=3;\r\n"));

    // Restored, the table is this run's to keep: a save removes the recovery file.
    ASSERT_TRUE(next_run.document().restore_lines(left->table));
    ASSERT_TRUE(keeper.follow(next_run).ok());
    ASSERT_TRUE(next_run.save().ok());
    ASSERT_TRUE(keeper.follow(next_run).ok());
    EXPECT_FALSE(fs::exists(keeper.file()));
    EXPECT_EQ(read_bytes(mission_.file()), "a=changed;\r\nb=2;\r\n");
}

TEST_F(KeptMission, WhatWasLeftCanBeDiscarded) {
    mission_.document().set_line(1, "a=changed;");
    ASSERT_TRUE(keeper_for().follow(mission_).ok());
    RecoveryKeeper next_run = keeper_for();
    write_bytes(next_run.file().string() + ".0123.tmp", "kestrel rec");
    std::optional<Recovery> left;
    ASSERT_TRUE(next_run.left_over(left).ok());
    ASSERT_TRUE(left);
    ASSERT_TRUE(next_run.discard_left_over().ok());
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_EQ(read_bytes(mission_.file()), original);
}

// Two editors share the recovery file of their mission: the one that wrote it last owns it, and
// the other's save or discard leaves it.
TEST_F(KeptMission, TwoEditorsRemoveOnlyWhatTheyWrote) {
    MissionFile second;
    ASSERT_TRUE(second.load(game_path_).ok());
    RecoveryKeeper first_keeper = keeper_for();
    RecoveryKeeper second_keeper = keeper_for();

    mission_.document().set_line(1, "a=first;");
    ASSERT_TRUE(first_keeper.follow(mission_).ok());
    second.document().set_line(2, "b=second;");
    ASSERT_TRUE(second_keeper.follow(second).ok());

    ASSERT_TRUE(mission_.save().ok());
    ASSERT_TRUE(first_keeper.follow(mission_).ok());
    ASSERT_TRUE(first_keeper.forget().ok());
    ASSERT_TRUE(on_disk());
    EXPECT_EQ(on_disk()->table, "a=1;\r\nb=second;\r\n");

    ASSERT_TRUE(second_keeper.forget().ok());
    EXPECT_FALSE(on_disk());
}

TEST_F(KeptMission, ARecoveryOfAnotherMissionIsNotOffered) {
    Recovery other{.mission = mission_key(prefix_.maps_folder() / "Cc02.ota"),
                   .owner = "0123",
                   .table = "x=1;\r\n"};
    ASSERT_TRUE(write_recovery(keeper_for().file(), other).ok());
    RecoveryKeeper keeper = keeper_for();
    std::optional<Recovery> left;
    ASSERT_TRUE(keeper.left_over(left).ok());
    EXPECT_FALSE(left);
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

    std::optional<Recovery> left;
    EXPECT_TRUE(keeper.left_over(left).ok());
    EXPECT_FALSE(left);
    mission_.document().set_line(1, "a=changed;");
    const Status failed = keeper.follow(mission_);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(variable), std::string::npos) << failed.message();
    EXPECT_TRUE(keeper.first_failure());
    EXPECT_FALSE(keeper.first_failure());
}

} // namespace
} // namespace kestrel
