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
#include <sys/stat.h>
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
    Recovery recovery;
    recovery.mission = mission_key(mission_.file());
    recovery.owner = "0123";
    tests::write_bytes(huge, recovery_bytes(recovery));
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

// A pipe where a running editor's lock would be would hold every start in its open, waiting for
// a writer: it is no lock, and the recovery of its owner is offered.
TEST_F(ChangedMission, APipeInThePlaceOfALockDoesNotHoldUpTheStart) {
    const fs::path folder = prefix_.recovery_folder();
    const fs::path locks = lock_folder_for(folder);
    ASSERT_TRUE(prepare_private_folder(folder).ok());
    ASSERT_TRUE(prepare_private_folder(locks).ok());
    ASSERT_TRUE(
        write_recovery(
            recovery_file_for(folder, mission_.file(), "abcd"),
            Recovery{.mission = mission_key(mission_.file()), .owner = "abcd", .table = "a=1;\r\n"})
            .ok());
    for (const char* pipe : {"abcd.lock", "ef01.lock"})
        ASSERT_EQ(::mkfifo((locks / pipe).c_str(), 0600), 0);

    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        ::alarm(30);
        RecoveryKeeper keeper(folder, mission_.file());
        std::vector<LeftRecovery> left;
        std::vector<fs::path> set_aside;
        const Status read = keeper.left_over(left, set_aside);
        return {read.message(), std::to_string(left.size())};
    });
    ASSERT_EQ(end.texts.size(), 2u) << "the start hung, or died: signal " << end.signal;
    EXPECT_EQ(end.texts, (tests::Texts{"", "1"}));
}

// A recovery file just under the size of the largest mission, read whole at every start, would
// hold up the start and take gigabytes of memory. Its header is read, and checked against the
// file's size; its table only when it is restored.
struct JustUnderTheLargest {
    const char* name;
    bool header_states_the_size;
    tests::Texts found; // the failure, how many were offered, how many set aside
};

class RecoveryJustUnderTheLargest : public tests::ChangedMission,
                                    public ::testing::WithParamInterface<JustUnderTheLargest> {};

TEST_P(RecoveryJustUnderTheLargest, IsNotReadWholeAtTheStart) {
    if (tests::under_address_sanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps its own limits on memory";
    const fs::path folder = prefix_.recovery_folder();
    ASSERT_TRUE(prepare_private_folder(folder).ok());
    const fs::path large = recovery_file_for(folder, mission_.file(), "0123");
    const std::uint64_t size = max_mission_bytes - (std::uint64_t{1} << 20);
    // The header with its table's size: whatever its digits take, the rest of the file.
    const std::string start =
        recovery_bytes(Recovery{.mission = mission_key(mission_.file()), .owner = "0123"});
    const std::string before_size = start.substr(0, start.rfind("table ") + 6);
    std::uint64_t table = size;
    for (int round = 0; round < 3; ++round) // until its own digits are counted
        table = size - (before_size.size() + std::to_string(table).size() + 2);
    std::string header = before_size + std::to_string(table) + "\n\n";
    if (!GetParam().header_states_the_size)
        header = before_size + "5\n\n";
    tests::write_bytes(large, header);
    std::error_code error;
    fs::resize_file(large, size, error);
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
    EXPECT_EQ(end.texts, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RecoveryJustUnderTheLargest,
    ::testing::Values(JustUnderTheLargest{"StatingItsSize", true, {"", "1", "0"}},
                      JustUnderTheLargest{"StatingAnotherSize", false, {"", "0", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableRecoveryFolder, ::testing::ValuesIn(unwritable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
