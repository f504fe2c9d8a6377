#include "storage/recovery_store.hpp"

#include "recovery_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::RecoveryOnDisk;
using tests::sample;
using tests::write_bytes;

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
    const tests::TemporaryWinePrefix first;
    const tests::TemporaryWinePrefix second;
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

// What the user was editing is nobody else's business.
TEST_F(RecoveryOnDisk, ItsFolderIsTheOwnersAlone) {
    ASSERT_TRUE(write_recovery(file_, sample).ok());
    EXPECT_EQ(fs::status(file_.parent_path()).permissions(), fs::perms::owner_all);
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

} // namespace
} // namespace kestrel
