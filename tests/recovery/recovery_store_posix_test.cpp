/*
 * Checks the POSIX side of recovery storage: where the recovery folder comes from (XDG_STATE_HOME,
 * else HOME), how each mission file gets its own recovery file name however its path is reached,
 * and which permissions the folder and files end up with whatever the umask. It also plants
 * recovery folders another user could have made and expects both RecoveryKeeper steps to refuse
 * them, naming the folder and the reason. Tests here change process-wide state (environment
 * variables, umask) and put it back, so later tests see it unchanged.
 */
#include "recovery/recovery_keeper.hpp"
#include "recovery/recovery_store.hpp"

#include "recovery_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::RecoveryOnDisk;
using tests::sample;
using tests::write_bytes;

// Saves XDG_STATE_HOME and HOME before each test and restores them afterwards, so cases may set or
// unset them freely without leaking into later tests.
class RecoveryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // nullopt records that the variable was unset, which differs from set to "", so
            // TearDown can unset it rather than set it empty.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Overwrites with the saved value (the 1 in setenv), or unsets a variable that was unset
        // at SetUp.
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

    // A null value unsets the variable, while "" sets it to empty; the cases rely on telling these
    // apart.
    static void set(const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(RecoveryFolder, IsTheStateFolderOfTheUser) {
    struct Case {
        const char* state_home;
        const char* home;
        const char* folder; // nothing: no folder
    };
    // The expected rules: an absolute XDG_STATE_HOME gets "kestrel" appended; an unset, empty or
    // relative one falls back to HOME/.local/state/kestrel; an unset HOME does not matter when
    // XDG_STATE_HOME is absolute; with both unset there is no folder.
    const Case cases[] = {{"/state", "/home/u", "/state/kestrel"},
                          {nullptr, "/home/u", "/home/u/.local/state/kestrel"},
                          {"", "/home/u", "/home/u/.local/state/kestrel"},
                          // A relative path is not a state folder.
                          {"state", "/home/u", "/home/u/.local/state/kestrel"},
                          {"/state", nullptr, "/state/kestrel"},
                          {nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        set("XDG_STATE_HOME", c.state_home);
        set("HOME", c.home);
        fs::path folder;
        const Status found = recovery_folder(folder);
        // Labels each case in failure messages, since one test runs them all.
        const std::string which = std::string(c.state_home ? c.state_home : "(unset)") + ", " +
                                  (c.home ? c.home : "(unset)");
        if (!c.folder) {
            ASSERT_FALSE(found.ok()) << which;
            // With neither variable usable, the failure must name XDG_STATE_HOME so the user knows
            // what to set.
            EXPECT_NE(found.message().find("XDG_STATE_HOME"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(found.ok()) << which << ": " << found.message();
        EXPECT_EQ(folder, fs::path(c.folder)) << which;
    }
}

// The name must stay in the given folder, begin with the mission's file name and "-", and end with
// "-", the owner and ".recovery"; the middle must tell apart missions that share a file name.
TEST(RecoveryFileFor, GivesEachMissionFileItsOwn) {
    const tests::TemporaryWinePrefix first;
    const tests::TemporaryWinePrefix second;
    const fs::path folder = "/state/kestrel";
    const fs::path mission = first.maps_folder() / "Cc01.ota";
    // The mission exists on disk so the links made below have a real file to point at.
    write_bytes(mission, "a=1;\r\n");
    const fs::path name = recovery_file_for(folder, mission, "0123");
    EXPECT_EQ(name.parent_path(), folder);
    EXPECT_TRUE(name.filename().string().starts_with("Cc01.ota-")) << name;
    EXPECT_TRUE(name.filename().string().ends_with("-0123.recovery")) << name;

    // The same file name under another prefix, or another file name in the same folder, must give
    // another recovery file.
    EXPECT_NE(recovery_file_for(folder, second.maps_folder() / "Cc01.ota", "0123"), name);
    EXPECT_NE(recovery_file_for(folder, first.maps_folder() / "Cc02.ota", "0123"), name);
    // The same file reached another way is the same mission, named after the real file.
    const fs::path folder_link = second.root() / "maps";
    // The folder link sits under the second prefix, so a path through it shares no text with the
    // first prefix's path, yet must give the same name.
    fs::create_directory_symlink(first.maps_folder(), folder_link);
    const fs::path file_link = second.root() / "Link.ota";
    fs::create_symlink(mission, file_link);
    for (const fs::path& other_way :
         {folder_link / "Cc01.ota", first.maps_folder() / "." / "Cc01.ota", file_link})
        EXPECT_EQ(recovery_file_for(folder, other_way, "0123"), name) << other_way;
    // A name that would lead elsewhere stays inside the folder.
    EXPECT_EQ(recovery_file_for(folder, first.maps_folder() / "a b:c\n.ota", "0").parent_path(),
              folder);
}

// Another way to the mission, such as a link, finds what an ended editor left.
TEST(RecoveryKeeperThroughALink, FindsWhatWasKeptThroughTheFile) {
    const tests::TemporaryWinePrefix prefix;
    const fs::path mission = prefix.maps_folder() / "Cc01.ota";
    write_bytes(mission, "a=1;\r\n");
    const fs::path link = prefix.root() / "Link.ota";
    fs::create_symlink(mission, link);
    {
        // The inner scope ends this keeper before the next one opens, standing for an editor that
        // ended after keeping "a=2;".
        RecoveryKeeper ended(prefix.recovery_folder(), mission);
        ASSERT_TRUE(ended.keep("a=2;\r\n", DiskBase{}).ok());
    }
    RecoveryKeeper through_link(prefix.recovery_folder(), link);
    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    // Opened through the link, the keeper must find the one recovery kept through the real path,
    // as both lead to the same recovery file.
    ASSERT_TRUE(through_link.left_over(left, set_aside).ok());
    ASSERT_EQ(left.size(), 1u);
    // The table is compared only after read_table has succeeded on the found entry.
    ASSERT_TRUE(RecoveryKeeper::read_table(left[0]).ok());
    EXPECT_EQ(left[0].recovery.table, "a=2;\r\n");
}

// What the user was editing is nobody else's business: the folder, the recovery file and its
// temporary file are the user's alone, whatever the umask.
TEST_F(RecoveryOnDisk, ItAndItsFolderAreTheOwnersAlone) {
    // With umask 0, any mode the store does not set itself would show group and other bits. The
    // umask is restored before the ASSERTs, because a failing ASSERT returns at once and would
    // leave it at 0.
    const mode_t previous = ::umask(0);
    ASSERT_TRUE(prepare_private_folder(file_.parent_path()).ok());
    const Status written = write_recovery(file_, sample);
    // The store's temporary file is the recovery file's path with ".tmp" appended.
    fs::path temporary = file_;
    temporary += ".tmp";
    // A write killed part way leaves its temporary file as it was made.
    write_bytes(temporary, "");
    // The left-over temporary file is made readable and writable by everyone; writing a recovery
    // to that path must still leave it owner-only.
    fs::permissions(temporary, fs::perms::all);
    const Status rewritten = write_recovery(temporary, sample);
    ::umask(previous);
    ASSERT_TRUE(written.ok()) << written.message();
    ASSERT_TRUE(rewritten.ok()) << rewritten.message();
    // Expected: folder 0700, and both files 0600.
    EXPECT_EQ(fs::status(file_.parent_path()).permissions(), fs::perms::owner_all);
    for (const fs::path& file : {file_, temporary})
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << file;
}

// name gives the test its name, make builds the folder, and reason is the text each refusal
// message must contain.
struct PlantedFolder {
    const char* name;
    // Makes the recovery folder the way another user could have.
    void (*make)(const fs::path& folder, const fs::path& elsewhere);
    const char* reason;
};

const PlantedFolder planted_folders[] = {
    {"WritableByAll",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directories(folder);
         // perms::all is 0777, so other users may write.
         fs::permissions(folder, fs::perms::all);
     },
     "others may write to it"},
    {"WritableByTheGroup",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directories(folder);
         // 0770: no access for others, but group members may write.
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
     },
     "others may write to it"},
    {"ALink",
     [](const fs::path& folder, const fs::path& elsewhere) {
         // The link's target is owner-only, so the only thing wrong with the folder is that it is
         // a link.
         fs::create_directories(elsewhere);
         fs::permissions(elsewhere, fs::perms::owner_all);
         // The parent must exist before the link can be made at the folder's path.
         fs::create_directories(folder.parent_path());
         fs::create_directory_symlink(elsewhere, folder);
     },
     "it is a symbolic link"},
    {"AnotherUsers",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directories(folder);
         fs::permissions(folder, fs::perms::owner_all);
         // Giving the folder to the next user id needs privilege; a gid of -1 leaves the group
         // unchanged. GTEST_SKIP here only returns from this lambda, which is why the test checks
         // IsSkipped itself.
         if (::chown(folder.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
             GTEST_SKIP() << "only root can give a folder to another user";
     },
     "it belongs to another user"},
};

class PlantedRecoveryFolder : public ::testing::TestWithParam<PlantedFolder> {};

// Another user could have put a recovery there for this editor to offer: every step refuses,
// saying so, and nothing is read or written there.
TEST_P(PlantedRecoveryFolder, IsRefusedAtEveryStep) {
    const tests::TemporaryWinePrefix prefix;
    const fs::path mission = prefix.maps_folder() / "Cc01.ota";
    write_bytes(mission, "a=1;\r\n");
    const fs::path folder = prefix.recovery_folder();
    // Builds the folder where the prefix puts recoveries; "elsewhere" is the link target for the
    // ALink case.
    GetParam().make(folder, prefix.root() / "elsewhere");
    if (testing::Test::IsSkipped())
        return;
    // Tries to plant a recovery for this mission; the status is ignored, because the test only
    // needs a recovery there if the write manages it.
    static_cast<void>(write_recovery(
        recovery_file_for(folder, mission, "0123"),
        Recovery{.mission = mission_key(mission), .owner = "0123", .table = "x;\r\n"}));

    RecoveryKeeper keeper = RecoveryKeeper::for_user(mission);
    std::vector<LeftRecovery> left;
    std::vector<fs::path> set_aside;
    // Both calls run, left to right as a braced list guarantees, before any check. Each must fail
    // and name the quoted folder and the planted folder's reason.
    for (const Status& step : {keeper.left_over(left, set_aside), keeper.keep("a=2;\r\n", {})}) {
        ASSERT_FALSE(step.ok());
        EXPECT_NE(step.message().find("\"" + folder.string() + "\""), std::string::npos)
            << step.message();
        EXPECT_NE(step.message().find(GetParam().reason), std::string::npos) << step.message();
    }
    // Nothing was offered, and no recovery file was written for this editor.
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(fs::exists(keeper.file()));
}

INSTANTIATE_TEST_SUITE_P(Folders, PlantedRecoveryFolder, ::testing::ValuesIn(planted_folders),
                         [](const auto& info) { return std::string(info.param.name); });

// Because a regular file stands at "blocked", creating "blocked/kestrel" fails with ENOTDIR even
// for root. The message must give the path and the system's error text.
TEST(PrepareRecoveryFolder, ThatCannotBeMadeSaysWhereAndWhy) {
    const tests::TemporaryWinePrefix prefix;
    // A file stands where the folder should be: not even root can write there.
    const fs::path blocked = prefix.root() / "blocked";
    write_bytes(blocked, "");
    const Status failed = prepare_private_folder(blocked / "kestrel");
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("blocked/kestrel"), std::string::npos) << failed.message();
    EXPECT_NE(failed.message().find("Not a directory"), std::string::npos) << failed.message();
}

} // namespace
} // namespace kestrel
