#include "changed_mission.hpp"
#include "child_process.hpp"
#include "disk_conditions.hpp"

#include "storage/recovery_keeper.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;

// A recovery folder that cannot be written, and who is kept out: root by the immutable
// attribute, an ordinary user by its permissions.
struct Unwritable {
    const char* name;
    std::function<std::shared_ptr<void>(const fs::path& folder)> lock;
    bool drop_root;
};

const Unwritable unwritable[] = {
    {"ImmutableEvenForRoot",
     [](const fs::path& folder) { return std::make_shared<tests::Immutable>(folder); }, false},
    {"ReadOnlyForAnOrdinaryUser",
     [](const fs::path& folder) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
         return std::shared_ptr<void>();
     },
     true},
};

class UnwritableRecoveryFolder : public tests::ChangedMission,
                                 public ::testing::WithParamInterface<Unwritable> {};

// Editing and saving go on; only the recovery is missing, and the failure says where and why.
TEST_P(UnwritableRecoveryFolder, StopsNeitherEditingNorSaving) {
    const fs::path folder = prefix_.recovery_folder();
    fs::create_directories(folder);
    // The mission itself stays open to whoever edits it.
    for (fs::path open = prefix_.maps_folder(); open != prefix_.root().parent_path();
         open = open.parent_path())
        fs::permissions(open, fs::perms::all);
    fs::permissions(file_, fs::perms::all);
    const std::shared_ptr<void> locked = GetParam().lock(folder);
    if (const auto* immutable = static_cast<tests::Immutable*>(locked.get());
        immutable && !immutable->failure().empty())
        GTEST_SKIP() << immutable->failure();

    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        if (GetParam().drop_root && ::geteuid() == 0 && ::setuid(65534) != 0)
            return {"cannot give up root"};
        RecoveryKeeper keeper(folder, mission_.file());
        const Status kept = keeper.follow(mission_);
        mission_.document().set_line(2, "edited=2;");
        const Status saved = mission_.save();
        return {kept.message(), saved.ok() ? "saved" : saved.message()};
    });
    ASSERT_EQ(end.texts.size(), 2u) << (end.texts.empty() ? "" : end.texts[0]);
    const std::string& failure = end.texts[0];
    EXPECT_NE(failure.find(folder.string()), std::string::npos) << failure;
    EXPECT_TRUE(failure.find("Operation not permitted") != std::string::npos ||
                failure.find("Permission denied") != std::string::npos)
        << failure;
    EXPECT_EQ(end.texts[1], "saved");
    EXPECT_TRUE(read_bytes(file_).starts_with("changed=1;\r\nedited=2;\r\nline3\r\n"));
    EXPECT_TRUE(tests::entries_in(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableRecoveryFolder, ::testing::ValuesIn(unwritable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
