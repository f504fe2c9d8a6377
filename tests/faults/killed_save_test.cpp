#include "changed_mission.hpp"
#include "disk_conditions.hpp"
#include "saving_in_a_child.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"
#include "storage/unfinished_save.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <tuple>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::entries_in;
using tests::read_bytes;
using tests::SyscallFault;
using tests::TemporaryFile;

std::string bytes_of(const MissionDocument& document) {
    std::string bytes;
    for (int index = 1; index <= document.line_count(); ++index)
        (bytes += document.line(index)) += "\r\n";
    return bytes;
}

// A step of the save at which the process dies, as if the power went or it was killed.
struct KillingStep {
    const char* name;
    std::vector<SyscallFault> (*faults)(int new_file);
    bool after_naming; // the new file has a name in the folder by then
};

std::vector<SyscallFault> at(long number, int new_file) {
    return {{.number = number,
             .when = SyscallFault::When::ArgumentEquals,
             .argument = 0,
             .value = static_cast<std::uint32_t>(new_file)}};
}

const KillingStep killing_steps[] = {
    {"Writing", [](int new_file) { return at(SYS_write, new_file); }, false},
    {"Flushing", [](int new_file) { return at(SYS_fsync, new_file); }, false},
    {"Naming", [](int) { return std::vector<SyscallFault>{{.number = SYS_linkat}}; }, false},
    {"Renaming",
     [](int) {
         std::vector<SyscallFault> faults{{.number = SYS_renameat}, {.number = SYS_renameat2}};
#ifdef SYS_rename
         faults.push_back({.number = SYS_rename});
#endif
         return faults;
     },
     true},
};

class KilledSave : public tests::ChangedMission {
  protected:
    // The editor, started again, saves; nothing of the killed save may be left beside the file.
    void expect_the_next_save_leaves_nothing_behind() {
        ASSERT_TRUE(mission_.write(game_path_).ok());
        EXPECT_EQ(read_bytes(file_), bytes_of(mission_.document()));
        EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission);
    }
};

class KilledAtAStep : public KilledSave,
                      public ::testing::WithParamInterface<std::tuple<TemporaryFile, KillingStep>> {
};

TEST_P(KilledAtAStep, LeavesTheOldMissionWhole) {
    const auto& [kind, step] = GetParam();
    const tests::SaveOutcome outcome =
        tests::save_in_child(mission_, game_path_, kind, step.faults);
    if (!outcome.skipped.empty())
        GTEST_SKIP() << outcome.skipped;
    ASSERT_TRUE(outcome.died) << "the save was not stopped: " << outcome.message;
    EXPECT_EQ(outcome.signal, SIGSYS);
    EXPECT_EQ(read_bytes(file_), old_bytes_);
    if (kind == TemporaryFile::Unnamed && !step.after_naming) {
        EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission)
            << "an unnamed file vanishes with the process";
    }
    // Until every byte is written it is the user's alone.
    if (kind == TemporaryFile::Named && std::string_view(step.name) == "Writing")
        for (const std::string& name : entries_in(prefix_.maps_folder()))
            if (name != "Cc01.ota") {
                EXPECT_EQ(fs::status(prefix_.maps_folder() / name).permissions(),
                          fs::perms::owner_read | fs::perms::owner_write)
                    << "others could read the new mission while it was written";
            }
    expect_the_next_save_leaves_nothing_behind();
}

// The name of a killed save's file is shortened to fit beside a mission of the longest name, and
// the next save still knows it for one of its own.
TEST_F(KilledSave, OfAMissionWithTheLongestNameLeavesNothingAfterTheNextSave) {
    const std::string name = std::string(251, 'L') + ".ota";
    game_path_ = prefix_.put_mission(name, old_bytes_);
    file_ = prefix_.maps_folder() / name;
    fs::remove(prefix_.maps_folder() / "Cc01.ota");
    ASSERT_TRUE(mission_.load(game_path_).ok());
    mission_.document().set_line(1, "changed=1;");
    const KillingStep& renaming = killing_steps[3];
    const tests::SaveOutcome outcome =
        tests::save_in_child(mission_, game_path_, TemporaryFile::Named, renaming.faults);
    if (!outcome.skipped.empty())
        GTEST_SKIP() << outcome.skipped;
    ASSERT_TRUE(outcome.died) << "the save was not stopped: " << outcome.message;
    EXPECT_EQ(entries_in(prefix_.maps_folder()).size(), 2u) << "the killed save left its file";
    ASSERT_TRUE(mission_.write(game_path_).ok());
    EXPECT_EQ(entries_in(prefix_.maps_folder()), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KilledAtAStep,
                         ::testing::ValuesIn(tests::steps_of_both_kinds(killing_steps)),
                         tests::name_of_step<KillingStep>);

// A mission with a second name is rewritten in place, and the process dies part way: before the
// file is touched, or once the new bytes are in but the old tail is not yet cut off. The whole new
// mission stays beside it, is never removed by a later save, is found at the next opening, and
// finishes the save when taken.
struct InPlaceStep {
    const char* name;
    long number; // the system call the process dies in
};

const InPlaceStep in_place_steps[] = {{"BeforeTouchingTheFile", SYS_fallocate},
                                      {"BeforeCuttingTheOldTail", SYS_ftruncate}};

class KilledInPlace : public KilledSave,
                      public ::testing::WithParamInterface<std::tuple<TemporaryFile, InPlaceStep>> {
};

TEST_P(KilledInPlace, LeavesAWholeCopyThatIsFoundAndFinishesTheSave) {
    const auto& [kind, step] = GetParam();
    const long stopped_call = step.number;
    const fs::path other_name = prefix_.root() / "Other.ota";
    fs::create_hard_link(file_, other_name);
    mission_.document().set_line(1, "x"); // shorter than before: the old tail shows
    const std::string saved = bytes_of(mission_.document());
    const tests::SaveOutcome outcome = tests::save_in_child(mission_, game_path_, kind, [&](int) {
        return std::vector<SyscallFault>{{.number = stopped_call}};
    });
    if (!outcome.skipped.empty())
        GTEST_SKIP() << outcome.skipped;
    ASSERT_TRUE(outcome.died) << "the save was not stopped: " << outcome.message;
    const std::string left = read_bytes(file_);
    EXPECT_NE(left, saved);

    // The editor, started again, saves other changes: the copy is still the only whole one of
    // what the killed save wrote.
    mission_.document().set_line(2, "y");
    ASSERT_TRUE(mission_.write(game_path_).ok());
    EXPECT_EQ(entries_in(prefix_.maps_folder()).size(), 2u) << "the whole copy was removed";
    tests::write_bytes(file_, left);

    MissionFile opened;
    ASSERT_TRUE(opened.load(game_path_).ok());
    const std::vector<UnfinishedSave> found = unfinished_saves_of(file_);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(read_bytes(found[0].copy), saved);
    EXPECT_EQ(found[0].copy_size, saved.size());
    EXPECT_TRUE(found[0].mission_exists);
    EXPECT_EQ(found[0].mission_size, left.size());
    EXPECT_EQ(found[0].first_different_line, step.number == SYS_ftruncate ? 301u : 1u);

    ASSERT_TRUE(finish_unfinished_save(opened, found[0]).ok());
    EXPECT_EQ(read_bytes(file_), saved);
    EXPECT_EQ(read_bytes(other_name), saved) << "the second name lost the file";
    EXPECT_EQ(bytes_of(opened.document()), saved);
    EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission);
    EXPECT_TRUE(unfinished_saves_of(file_).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KilledInPlace,
                         ::testing::ValuesIn(tests::steps_of_both_kinds(in_place_steps)),
                         tests::name_of_step<InPlaceStep>);

class KilledAtRandom : public KilledSave, public ::testing::WithParamInterface<TemporaryFile> {};

// A child saves two versions of a mission of several megabytes in turn until it is killed at a
// moment nobody chose. Every line of a version is the same, so a mix of the two would show.
TEST_P(KilledAtRandom, TheMissionIsAlwaysOneWholeVersion) {
    const auto version_of = [](char letter) {
        std::string bytes;
        for (int index = 0; index < max_mission_lines; ++index)
            bytes += std::string(398, letter) + ";\r\n";
        return bytes;
    };
    const std::string first = version_of('a');
    const std::string second = version_of('b');
    old_bytes_ = first;
    tests::write_bytes(file_, first);
    ASSERT_TRUE(mission_.load(game_path_).ok());

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> milliseconds(1, 200);
    int rounds_leaving_a_file = 0;
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            if (!tests::install_syscall_faults(tests::faults_for(GetParam())).empty())
                ::_exit(1);
            for (char letter = 'b';; letter = letter == 'a' ? 'b' : 'a') {
                for (int index = 1; index <= max_mission_lines; ++index)
                    mission_.document().set_line(index, std::string(398, letter) + ";");
                if (!mission_.write(game_path_).ok())
                    ::_exit(2);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

        const std::string bytes = read_bytes(file_);
        ASSERT_TRUE(bytes == first || bytes == second)
            << "round " << round << " (seed " << seed << "): " << bytes.size() << " bytes, "
            << std::count(bytes.begin(), bytes.end(), 'a') << " of them 'a', "
            << std::count(bytes.begin(), bytes.end(), 'b') << " 'b'";
        if (entries_in(prefix_.maps_folder()) != only_the_mission)
            ++rounds_leaving_a_file;
    }
    RecordProperty("rounds_leaving_a_temporary_file", rounds_leaving_a_file);
    expect_the_next_save_leaves_nothing_behind();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, KilledAtRandom,
                         ::testing::Values(TemporaryFile::Unnamed, TemporaryFile::Named),
                         [](const auto& info) { return tests::name_of(info.param); });

} // namespace
} // namespace kestrel
