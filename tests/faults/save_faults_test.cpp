#include "changed_mission.hpp"
#include "child_process.hpp"
#include "disk_conditions.hpp"
#include "saving_in_a_child.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>

#include <tuple>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::entries_in;
using tests::Immutable;
using tests::read_bytes;
using tests::SaveOutcome;
using tests::SyscallFault;
using tests::TemporaryFile;
using tests::write_bytes;

class SaveFault : public tests::ChangedMission {
  protected:
    // The mission keeps its old bytes and nothing was left beside it.
    void expect_kept() const {
        EXPECT_EQ(read_bytes(file_), old_bytes_);
        EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission);
    }

    // The user is told which file and why.
    void expect_told(bool saved, const std::string& message, const std::string& reason,
                     const fs::path& file) const {
        EXPECT_FALSE(saved);
        EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
    void expect_told(const Status& status, const std::string& reason) const {
        expect_told(status.ok(), status.message(), reason, file_);
    }
    void expect_told(const SaveOutcome& outcome, const std::string& reason) const {
        ASSERT_FALSE(outcome.died) << "the save crashed";
        expect_told(outcome.saved, outcome.message, reason, file_);
    }
};

TEST_F(SaveFault, AReadOnlyMissionFileIsRefused) {
    constexpr auto read_only =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file_, read_only);
    expect_told(mission_.write(game_path_), "the file is read-only");
    expect_kept();
    EXPECT_EQ(fs::status(file_).permissions(), read_only);
}

TEST_F(SaveFault, AnImmutableMissionFileIsRefusedEvenToRoot) {
    const Immutable immutable(file_);
    if (!immutable.failure().empty())
        GTEST_SKIP() << immutable.failure();
    expect_told(mission_.write(game_path_), "the file is read-only");
    expect_kept();
}

TEST_F(SaveFault, AMissionPathThatHasBecomeAFolderKeepsTheFolder) {
    fs::remove(file_);
    fs::create_directory(file_);
    write_bytes(file_ / "notes.txt", "kept");
    expect_told(mission_.write(game_path_), "it is a folder, not a file");
    EXPECT_EQ(read_bytes(file_ / "notes.txt"), "kept");
    EXPECT_EQ(entries_in(file_), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission);
}

TEST_F(SaveFault, AMapsFolderThatHasBecomeAFileKeepsTheFile) {
    fs::remove_all(prefix_.maps_folder());
    write_bytes(prefix_.maps_folder(), old_bytes_);
    expect_told(mission_.write(game_path_), "Not a directory");
    EXPECT_EQ(read_bytes(prefix_.maps_folder()), old_bytes_);
    EXPECT_EQ(entries_in(prefix_.maps_folder().parent_path()), std::vector<std::string>{"maps"});
}

TEST_F(SaveFault, AMissionPathThatIsAPipeIsRefusedWithoutWaiting) {
    fs::remove(file_);
    ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0);
    expect_told(mission_.write(game_path_), "it is not a regular file");
    EXPECT_TRUE(fs::is_fifo(file_));
    EXPECT_EQ(entries_in(prefix_.maps_folder()), only_the_mission);
}

class SaveFaultInChild : public SaveFault, public ::testing::WithParamInterface<TemporaryFile> {
  protected:
    SaveOutcome save_in_child(const std::function<std::string()>& prepare = {}) {
        return tests::save_in_child(mission_, game_path_, GetParam(), {}, prepare);
    }
};

#define SKIP_IF_NOT_SET_UP(outcome)                                                                \
    if (!(outcome).skipped.empty())                                                                \
    GTEST_SKIP() << (outcome).skipped

TEST_P(SaveFaultInChild, AnImmutableFolderKeepsTheMissionEvenForRoot) {
    const Immutable immutable(prefix_.maps_folder());
    if (!immutable.failure().empty())
        GTEST_SKIP() << immutable.failure();
    const SaveOutcome outcome = save_in_child();
    SKIP_IF_NOT_SET_UP(outcome);
    expect_told(outcome, "its folder \"" + prefix_.maps_folder().string() +
                             "\" cannot be written, and a save makes its new file there: "
                             "Operation not permitted");
    expect_kept();
}

TEST_P(SaveFaultInChild, AReadOnlyFileSystemKeepsTheMissionAndCreatesNothing) {
    const auto read_only_maps = [this] {
        if (std::string failure = tests::enter_private_mounts(); !failure.empty())
            return failure;
        return tests::make_read_only(prefix_.maps_folder());
    };
    const SaveOutcome existing = save_in_child(read_only_maps);
    SKIP_IF_NOT_SET_UP(existing);
    expect_told(existing, "the file is read-only");
    expect_kept();

    game_path_ = "c:\\cavedog\\totala\\maps\\Cc02.ota";
    const SaveOutcome missing = save_in_child(read_only_maps);
    ASSERT_FALSE(missing.died);
    expect_told(missing.saved, missing.message, "Read-only file system",
                prefix_.maps_folder() / "Cc02.ota");
    expect_kept();
}

TEST_P(SaveFaultInChild, ADiskThatFillsPartWayKeepsTheMissionAndFreesTheSpace) {
    // Far more than the small disk holds beside the old file.
    for (int index = 1; index <= mission_.document().line_count(); ++index)
        mission_.document().set_line(index, std::string(1000, 'x'));
    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        const fs::path maps = prefix_.maps_folder();
        for (const std::string& failure :
             {tests::enter_private_mounts(), tests::mount_small_tmpfs(maps, 64)}) {
            if (!failure.empty())
                return {failure};
        }
        write_bytes(file_, old_bytes_);
        struct statvfs before {};
        ::statvfs(maps.c_str(), &before);
        if (std::string failure = tests::install_syscall_faults(tests::faults_for(GetParam()));
            !failure.empty())
            return {failure};
        const Status saved = mission_.write(game_path_);
        struct statvfs after {};
        ::statvfs(maps.c_str(), &after);
        std::string names;
        for (const std::string& name : entries_in(maps))
            names += name + "\n";
        return {"",
                saved.ok() ? "saved" : "failed",
                saved.message(),
                read_bytes(file_),
                names,
                std::to_string(before.f_bfree),
                std::to_string(after.f_bfree)};
    });
    ASSERT_FALSE(end.texts.empty()) << "the save crashed";
    if (!end.texts[0].empty())
        GTEST_SKIP() << end.texts[0];
    ASSERT_EQ(end.texts.size(), 7u);
    expect_told(end.texts[1] == "saved", end.texts[2], "No space left on device", file_);
    EXPECT_EQ(end.texts[3], old_bytes_);
    EXPECT_EQ(end.texts[4], "Cc01.ota\n");
    EXPECT_EQ(end.texts[6], end.texts[5]) << "free blocks after the failed save";
}

// Another user who may write the folder puts files under every name that the process and a count
// from 0 would give the save's new file; the names cannot be guessed, so the save goes on.
TEST_P(SaveFaultInChild, FilesPutUnderGuessedNamesDoNotStopTheSave) {
    const SaveOutcome outcome = save_in_child([this] {
        const std::string start = ".Cc01.ota.kestrel-" + std::to_string(::getpid()) + "-";
        for (int serial = 0; serial < 100; ++serial)
            write_bytes(prefix_.maps_folder() / (start + std::to_string(serial)), "planted");
        return std::string();
    });
    SKIP_IF_NOT_SET_UP(outcome);
    EXPECT_TRUE(outcome.saved) << outcome.message;
    EXPECT_EQ(read_bytes(file_), mission_.document().bytes());
}

// A step of the save made to fail inside the kernel, and the reason the user is given.
struct FailingStep {
    const char* name;
    std::vector<SyscallFault> (*faults)(TemporaryFile kind, int new_file);
    const char* reason;
    const char* further_reason = "";
};

SyscallFault on_descriptor(long number, int new_file, int error) {
    return {.number = number,
            .when = SyscallFault::When::ArgumentEquals,
            .argument = 0,
            .value = static_cast<std::uint32_t>(new_file),
            .error = error};
}

std::vector<SyscallFault> renaming_fails(int error) {
    std::vector<SyscallFault> faults{{.number = SYS_renameat, .error = error},
                                     {.number = SYS_renameat2, .error = error}};
#ifdef SYS_rename
    faults.push_back({.number = SYS_rename, .error = error});
#endif
    return faults;
}

const FailingStep failing_steps[] = {
    {"Creating",
     [](TemporaryFile kind, int) {
         const auto bits = static_cast<std::uint32_t>(
             kind == TemporaryFile::Unnamed ? O_TMPFILE & ~O_DIRECTORY : O_CREAT);
         return std::vector<SyscallFault>{{.number = SYS_openat,
                                           .when = SyscallFault::When::ArgumentHasBits,
                                           .argument = 2,
                                           .value = bits,
                                           .error = ENOSPC}};
     },
     "cannot create a file in its folder \"", "No space left on device"},
    {"Writing",
     [](TemporaryFile, int new_file) {
         return std::vector<SyscallFault>{on_descriptor(SYS_write, new_file, ENOSPC)};
     },
     "No space left on device"},
    {"KeepingPermissions",
     [](TemporaryFile, int new_file) {
         return std::vector<SyscallFault>{on_descriptor(SYS_fchmod, new_file, EPERM)};
     },
     "cannot keep its permissions: Operation not permitted"},
    {"Flushing",
     [](TemporaryFile, int new_file) {
         return std::vector<SyscallFault>{on_descriptor(SYS_fsync, new_file, EIO)};
     },
     "Input/output error"},
    {"Naming",
     [](TemporaryFile, int) {
         return std::vector<SyscallFault>{{.number = SYS_linkat, .error = EMLINK}};
     },
     "cannot create a file in its folder \"", "Too many links"},
    // Every name tried is taken: the message names the file in the way.
    {"NamesTaken",
     [](TemporaryFile kind, int) {
         if (kind == TemporaryFile::Unnamed)
             return std::vector<SyscallFault>{{.number = SYS_linkat, .error = EEXIST}};
         return std::vector<SyscallFault>{{.number = SYS_openat,
                                           .when = SyscallFault::When::ArgumentHasBits,
                                           .argument = 2,
                                           .value = O_EXCL,
                                           .error = EEXIST}};
     },
     "the names tried for its new file were taken, the last one by \"", "/.Cc01.ota.kestrel-"},
    {"Closing",
     [](TemporaryFile, int new_file) {
         return std::vector<SyscallFault>{on_descriptor(SYS_close, new_file, EIO)};
     },
     "Input/output error"},
    {"Renaming", [](TemporaryFile, int) { return renaming_fails(EIO); }, "Input/output error"},
};

class FailingSaveStep
    : public SaveFault,
      public ::testing::WithParamInterface<std::tuple<TemporaryFile, FailingStep>> {};

TEST_P(FailingSaveStep, KeepsTheMissionAndSaysWhy) {
    const TemporaryFile kind = std::get<0>(GetParam());
    const FailingStep& step = std::get<1>(GetParam());
    const SaveOutcome outcome = tests::save_in_child(
        mission_, game_path_, kind, [&](int new_file) { return step.faults(kind, new_file); });
    SKIP_IF_NOT_SET_UP(outcome);
    expect_told(outcome, step.reason);
    expect_told(outcome, step.further_reason);
    expect_kept();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FailingSaveStep,
                         ::testing::ValuesIn(tests::steps_of_both_kinds(failing_steps)),
                         tests::name_of_step<FailingStep>);

INSTANTIATE_TEST_SUITE_P(BothKinds, SaveFaultInChild,
                         ::testing::Values(TemporaryFile::Unnamed, TemporaryFile::Named),
                         [](const auto& info) { return tests::name_of(info.param); });

} // namespace
} // namespace kestrel
