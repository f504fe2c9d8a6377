#include "storage/disk_change.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::write_bytes;

const std::string original = "a=1;\r\nb=2;\r\n";

struct DiskCase {
    const char* name;
    // What happens to the file between the load and the look before a save.
    std::function<void(const fs::path& file)> meanwhile;
    DiskChange change;
};

class LookBeforeSaving : public ::testing::TestWithParam<DiskCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mission_.load(prefix_.put_mission("Cc01.ota", original)).ok());
        mission_.document().set_line(1, "a=edited;");
    }

    tests::TemporaryWinePrefix prefix_;
    MissionFile mission_;
    fs::path file_ = prefix_.maps_folder() / "Cc01.ota";
};

TEST_P(LookBeforeSaving, TellsAnotherProgramsChangeFromATouch) {
    GetParam().meanwhile(file_);
    EXPECT_EQ(change_on_disk(mission_), GetParam().change);
}

void touch(const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, LookBeforeSaving,
    ::testing::Values(DiskCase{"Nothing", [](const fs::path&) {}, DiskChange::none},
                      DiskCase{"Touched", touch, DiskChange::none},
                      DiskCase{"WrittenAgainWithTheSameBytes",
                               [](const fs::path& file) {
                                   fs::remove(file);
                                   write_bytes(file, original);
                               },
                               DiskChange::none},
                      DiskCase{"ChangedInPlaceKeepingItsSize",
                               [](const fs::path& file) { write_bytes(file, "a=9;\r\nb=2;\r\n"); },
                               DiskChange::changed},
                      DiskCase{"Emptied", [](const fs::path& file) { write_bytes(file, ""); },
                               DiskChange::changed},
                      DiskCase{"Removed", [](const fs::path& file) { fs::remove(file); },
                               DiskChange::missing},
                      DiskCase{"ReplacedByAFolder",
                               [](const fs::path& file) {
                                   fs::remove(file);
                                   fs::create_directory(file);
                               },
                               DiskChange::changed}),
    [](const auto& info) { return std::string(info.param.name); });

// Two editors on one mission: each remembers what it wrote itself, so only the other's save is
// a change on disk.
TEST(TwoEditorsOnOneMission, EachSeesTheOthersSaveButNotItsOwn) {
    const tests::TemporaryWinePrefix prefix;
    const std::string game_path = prefix.put_mission("Cc01.ota", original);
    MissionFile first;
    MissionFile second;
    ASSERT_TRUE(first.load(game_path).ok());
    ASSERT_TRUE(second.load(game_path).ok());

    first.document().set_line(1, "a=first;");
    ASSERT_EQ(change_on_disk(first), DiskChange::none);
    ASSERT_TRUE(first.save().ok());
    EXPECT_EQ(change_on_disk(first), DiskChange::none);
    EXPECT_EQ(first.disk_bytes(), "a=first;\r\nb=2;\r\n");

    second.document().set_line(2, "b=second;");
    EXPECT_EQ(change_on_disk(second), DiskChange::changed);
    ASSERT_TRUE(second.save().ok());
    EXPECT_EQ(change_on_disk(second), DiskChange::none);
    EXPECT_EQ(change_on_disk(first), DiskChange::changed);
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "Cc01.ota"), "a=1;\r\nb=second;\r\n");
}

TEST(LookBeforeSavingInMemory, FindsNothingWithoutAFile) {
    MissionFile mission;
    mission.document().replace_with(*MissionDocument::from_lines({"a=1;"}));
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
}

} // namespace
} // namespace kestrel
