#include "document/recovery_store.hpp"

#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

const Recovery sample{.mission = "/home/u/.wine/drive_c/cavedog/totala/maps/Cc01.ota",
                      .changed_at = 1718000000,
                      .base_size = 12,
                      .base_digest = 0xfedcba9876543210,
                      .owner = "0123abcd",
                      .table = "a=1;\r\nb\n=2;\r\n\r\n"};

TEST(RecoveryBytes, ComeBackAsTheSameRecovery) {
    Recovery odd = sample;
    // A path may hold line ends and percent signs; a table may be empty.
    odd.mission = "/tmp/a\nb%41\r\x7f/Cc01.ota";
    odd.changed_at = -1;
    for (const Recovery& recovery : {sample, odd, Recovery{.owner = "x"}})
        EXPECT_EQ(recovery_from(recovery_bytes(recovery)), recovery);
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

class DamagedRecovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecovery, IsNotARecovery) {
    EXPECT_FALSE(recovery_from(GetParam().bytes));
}

std::string sample_bytes() {
    return recovery_bytes(sample);
}

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    return bytes.replace(bytes.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedRecovery,
    ::testing::Values(
        DamageCase{"Empty", ""},
        DamageCase{"TableCutShort", sample_bytes().substr(0, sample_bytes().size() - 1)},
        DamageCase{"TableTooLong", sample_bytes() + "x"},
        DamageCase{"HeaderCutShort", sample_bytes().substr(0, 40)},
        DamageCase{"AnotherFormat", replaced(sample_bytes(), "recovery 1", "recovery 2")},
        DamageCase{"NoOwner", replaced(sample_bytes(), "owner 0123abcd", "owner ")},
        DamageCase{"OwnerWithAPath", replaced(sample_bytes(), "0123abcd", "../x")},
        DamageCase{"TimeNotANumber", replaced(sample_bytes(), "1718000000", "soon")},
        DamageCase{"BrokenEscape", replaced(sample_bytes(), "/home", "%4")},
        DamageCase{"FieldsInAnotherOrder",
                   replaced(sample_bytes(), "mission /home", "missions /home")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DigestOf, TellsTheSmallestChangesApart) {
    const std::string bytes = testing::numbered_lines(1000);
    std::string last_byte = bytes;
    last_byte.back() = 'x';
    std::string first_byte = bytes;
    first_byte.front() = 'L';
    EXPECT_NE(digest_of(bytes), digest_of(last_byte));
    EXPECT_NE(digest_of(bytes), digest_of(first_byte));
    EXPECT_NE(digest_of(""), digest_of(std::string(1, '\0')));
    // Recovery files outlive builds: the digest of the same bytes must never change.
    EXPECT_EQ(digest_of("a=1;\r\nb=2;\r\n"), 7740615286443238567u);
}

class RecoveryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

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
        const std::string which = std::string(c.state_home ? c.state_home : "(unset)") + ", " +
                                  (c.home ? c.home : "(unset)");
        if (!c.folder) {
            ASSERT_FALSE(found.ok()) << which;
            EXPECT_NE(found.message().find("XDG_STATE_HOME"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(found.ok()) << which << ": " << found.message();
        EXPECT_EQ(folder, fs::path(c.folder)) << which;
    }
}

TEST(RecoveryFileFor, GivesEachMissionFileItsOwn) {
    const testing::TemporaryWinePrefix first;
    const testing::TemporaryWinePrefix second;
    const fs::path folder = "/state/kestrel";
    const fs::path mission = first.maps_folder() / "Cc01.ota";
    write_bytes(mission, "a=1;\r\n");
    const fs::path name = recovery_file_for(folder, mission);
    EXPECT_EQ(name.parent_path(), folder);
    EXPECT_TRUE(name.filename().string().starts_with("Cc01.ota-")) << name;

    EXPECT_NE(recovery_file_for(folder, second.maps_folder() / "Cc01.ota"), name);
    EXPECT_NE(recovery_file_for(folder, first.maps_folder() / "Cc02.ota"), name);
    // The same file reached another way is the same mission.
    const fs::path link = second.root() / "maps";
    fs::create_directory_symlink(first.maps_folder(), link);
    EXPECT_EQ(recovery_file_for(folder, link / "Cc01.ota"), name);
    EXPECT_EQ(recovery_file_for(folder, first.maps_folder() / "." / "Cc01.ota"), name);
    // A name that would lead elsewhere stays inside the folder.
    EXPECT_EQ(recovery_file_for(folder, first.maps_folder() / "a b:c\n.ota").parent_path(), folder);
}

class RecoveryOnDisk : public ::testing::Test {
  protected:
    testing::TemporaryWinePrefix prefix_;
    fs::path file_ = prefix_.root() / "state" / "kestrel" / "Cc01.ota-1.recovery";
};

TEST_F(RecoveryOnDisk, IsWrittenReadAndRemoved) {
    std::optional<Recovery> read;
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_FALSE(read) << "no file, no recovery";

    ASSERT_TRUE(write_recovery(file_, sample).ok());
    EXPECT_EQ(fs::status(file_.parent_path()).permissions(), fs::perms::owner_all);
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_EQ(read, sample);

    Recovery newer = sample;
    newer.table = "a=2;\r\n";
    ASSERT_TRUE(write_recovery(file_, newer).ok());
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_EQ(read, newer);
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()),
              1)
        << "nothing is left beside the recovery file";

    ASSERT_TRUE(remove_recovery(file_).ok());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(remove_recovery(file_).ok()) << "a file already gone is no failure";
}

TEST_F(RecoveryOnDisk, ADamagedFileIsAFailureThatNamesIt) {
    fs::create_directories(file_.parent_path());
    write_bytes(file_, recovery_bytes(sample).substr(0, 60));
    std::optional<Recovery> read = sample;
    const Status damaged = read_recovery(file_, read);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.message().find(file_.string()), std::string::npos) << damaged.message();
    EXPECT_FALSE(read);
}

TEST_F(RecoveryOnDisk, AWriteThatFailsSaysWhereAndWhy) {
    // A file stands where the folder should be: not even root can write there.
    const fs::path blocked = prefix_.root() / "blocked";
    write_bytes(blocked, "");
    const Status failed = write_recovery(blocked / "kestrel" / "Cc01.ota-1.recovery", sample);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("blocked/kestrel"), std::string::npos) << failed.message();
    EXPECT_NE(failed.message().find("Not a directory"), std::string::npos) << failed.message();
}

TEST_F(RecoveryOnDisk, WritesCutShortByAKillAreRemoved) {
    fs::create_directories(file_.parent_path());
    const fs::path unfinished = file_.string() + ".0123abcd.tmp";
    const fs::path other_mission = file_.parent_path() / "Cc02.ota-1.recovery.0123abcd.tmp";
    write_bytes(unfinished, "kestrel rec");
    write_bytes(other_mission, "kestrel rec");
    remove_unfinished_writes(file_);
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_TRUE(fs::exists(other_mission));
}

} // namespace
} // namespace kestrel
