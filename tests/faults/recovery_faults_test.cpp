#include "changed_mission.hpp"
#include "child_process.hpp"
#include "disk_conditions.hpp"

#include "recovery/recovery_keeper.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::ChangedMission;
using tests::read_bytes;

constexpr uid_t ordinary_user = 65534;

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
         // The user's own folders, so that they are used at all.
         for (const fs::path& own : {folder, lock_folder_for(folder)}) {
             fs::create_directories(own);
             static_cast<void>(::chown(own.c_str(), ordinary_user, ordinary_user));
         }
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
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
        if (GetParam().drop_root && ::geteuid() == 0 && ::setuid(ordinary_user) != 0)
            return {"cannot give up root"};
        RecoveryKeeper keeper(folder, mission_.file());
        const Status kept = keeper.keep(mission_.document().bytes(), mission_.disk_base());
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

// However little memory the editor has, a recovery file too large for any mission is set aside
// unread, rather than taking the editor down at every start.
TEST_F(ChangedMission, AHugeRecoveryIsSetAsideUnreadUnderAMemoryLimit) {
    if (tests::under_address_sanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps its own limits on memory";
    const fs::path folder = prefix_.recovery_folder();
    ASSERT_TRUE(prepare_private_folder(folder).ok());
    const fs::path huge = recovery_file_for(folder, mission_.file(), "0123");
    tests::write_bytes(
        huge, recovery_bytes(Recovery{.mission = mission_key(mission_.file()), .owner = "0123"}));
    std::error_code error;
    fs::resize_file(huge, max_mission_bytes + 1024 * 1024, error);
    if (error)
        GTEST_SKIP() << "no sparse file that large here: " << error.message();
    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        const rlimit little{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &little);
        RecoveryKeeper keeper(folder, mission_.file());
        std::vector<LeftRecovery> left;
        std::vector<fs::path> set_aside;
        const Status read = keeper.left_over(left, set_aside);
        return {read.message(), std::to_string(left.size()), std::to_string(set_aside.size())};
    });
    ASSERT_EQ(end.texts.size(), 3u) << "the editor died at its start, signal " << end.signal;
    EXPECT_EQ(end.texts, (tests::Texts{"", "0", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableRecoveryFolder, ::testing::ValuesIn(unwritable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
