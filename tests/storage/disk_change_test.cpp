/*
 * Checks how a MissionFile notices what happened on disk between its load and a save.
 * change_on_disk and look_at_disk compare the file now at the path with the size and digest the
 * mission expects (its disk base). A save refuses with is_changed_on_disk until expect_disk_as
 * takes what a look found, as when the user chooses Overwrite. restore sets the expected base from
 * a recovery, and replace_file calls a check once more after the new bytes are written and before
 * they replace the mission.
 */
#include "storage/disk_change.hpp"

#include "storage/digest.hpp"
#include "storage/file_io.hpp"

#include "mission_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::write_bytes;

// Twelve bytes in two CRLF lines; the cases write this same text back to show that equal bytes are
// not a change.
const std::string original = "a=1;\r\nb=2;\r\n";

// The user chose to overwrite the file as a look at it finds it now.
void overwrite_as_found(MissionFile& mission) {
    // Passes what the look found, and the size and digest it holds, to expect_disk_as, so the next
    // save goes ahead.
    const DiskLook look = look_at_disk(mission);
    mission.expect_disk_as(look.found, look.holds);
}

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
    // Members initialise in declaration order, so prefix_ exists before file_ is built from it.
    fs::path file_ = prefix_.maps_folder() / "Cc01.ota";
};

TEST_P(LookBeforeSaving, TellsAnotherProgramsChangeFromATouch) {
    GetParam().meanwhile(file_);
    EXPECT_EQ(change_on_disk(mission_), GetParam().change);
}

// Moves only the modification time one hour ahead; the expected result is none, so a new time
// alone is not a change.
void touch(const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
}

// Equal bytes written in place are no change. Another file renamed over the path is a change even
// with equal bytes, as are same-size other bytes, an empty file and a folder. A removed file is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Meanwhile, LookBeforeSaving,
    ::testing::Values(
        DiskCase{"Nothing", [](const fs::path&) {}, DiskChange::none},
        DiskCase{"Touched", touch, DiskChange::none},
        DiskCase{"WrittenInPlaceWithTheSameBytes",
                 [](const fs::path& file) { write_bytes(file, original); }, DiskChange::none},
        // Another file at its path: a save kept hard links, and would write into it.
        DiskCase{"ReplacedByAnotherFileWithTheSameBytes",
                 [](const fs::path& file) {
                     // The copy is made in the same folder so that the rename moves a whole
                     // different file onto the mission's path.
                     const fs::path copy = file.parent_path() / "copy";
                     write_bytes(copy, original);
                     fs::rename(copy, file);
                 },
                 DiskChange::changed},
        DiskCase{"ChangedInPlaceKeepingItsSize",
                 [](const fs::path& file) { write_bytes(file, "a=9;\r\nb=2;\r\n"); },
                 DiskChange::changed},
        DiskCase{"Emptied", [](const fs::path& file) { write_bytes(file, ""); },
                 DiskChange::changed},
        DiskCase{"Removed", [](const fs::path& file) { fs::remove(file); }, DiskChange::missing},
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
    // Both editors load the same original, so each starts with a 12-byte base.
    const tests::TemporaryWinePrefix prefix;
    const std::string game_path = prefix.put_mission("Cc01.ota", original);
    MissionFile first;
    MissionFile second;
    ASSERT_TRUE(first.load(game_path).ok());
    ASSERT_TRUE(second.load(game_path).ok());

    first.document().set_line(1, "a=first;");
    ASSERT_EQ(change_on_disk(first), DiskChange::none);
    ASSERT_TRUE(first.save().ok());
    // After its own save, first's base is what it wrote, so its own write is no change.
    EXPECT_EQ(change_on_disk(first), DiskChange::none);
    EXPECT_EQ(first.disk_bytes(), "a=first;\r\nb=2;\r\n");

    second.document().set_line(2, "b=second;");
    // second still expects the original, so first's save is a change to it.
    EXPECT_EQ(change_on_disk(second), DiskChange::changed);
    const std::string firsts = "a=first;\r\nb=2;\r\n";
    // "a=first;\r\nb=2;\r\n" is 16 bytes; the look must report that size and the digest of those
    // bytes.
    EXPECT_EQ(look_at_disk(second).holds, (DiskBase{firsts.size(), digest_of(firsts)}))
        << "the look hands on what it found";
    EXPECT_TRUE(second.save().is_changed_on_disk()) << "saved over the first one's unasked";
    // Overwrite: second now expects first's bytes, so its save goes through.
    overwrite_as_found(second);
    ASSERT_TRUE(second.save().ok());
    EXPECT_EQ(change_on_disk(second), DiskChange::none);
    EXPECT_EQ(change_on_disk(first), DiskChange::changed);
    EXPECT_EQ(read_bytes(prefix.maps_folder() / "Cc01.ota"), "a=1;\r\nb=second;\r\n");
}

TEST(RestoredChanges, ExpectTheFileToHoldWhatTheyWereMadeOn) {
    const tests::TemporaryWinePrefix prefix;
    const std::string game_path = prefix.put_mission("Cc01.ota", original);
    const fs::path file = prefix.maps_folder() / "Cc01.ota";
    const std::string made_on = "a=0;\r\nb=2;\r\n";
    // The base is that of made_on (12 bytes), which is not what the file now holds.
    const DiskBase base{made_on.size(), digest_of(made_on)};
    MissionFile mission;
    ASSERT_TRUE(mission.load(game_path).ok());

    // restore replaces the document's bytes and sets the base to the given one, not to what the
    // file holds.
    ASSERT_TRUE(mission.restore("a=restored;\r\nb=2;\r\n", base));
    EXPECT_EQ(mission.disk_base(), base);
    EXPECT_EQ(change_on_disk(mission), DiskChange::changed) << "the file changed since";
    write_bytes(file, made_on);
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
    write_bytes(file, "a=9;\r\nb=2;\r\n");
    EXPECT_EQ(change_on_disk(mission), DiskChange::changed) << "same size, other bytes";

    // This time the base matches the file, so writing the original back leaves no change.
    ASSERT_TRUE(mission.restore("a=restored;\r\n", {original.size(), digest_of(original)}));
    write_bytes(file, original);
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
    ASSERT_TRUE(mission.save().ok());
    // "a=restored;\r\n" is 13 bytes; after a save the base is what was written.
    const DiskBase written{13, digest_of("a=restored;\r\n")};
    EXPECT_EQ(mission.disk_base(), written);
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
    // Restoring one line over max_mission_lines fails and leaves the base as it was.
    EXPECT_FALSE(mission.restore(tests::numbered_lines(max_mission_lines + 1), base));
    EXPECT_EQ(mission.disk_base(), written);
}

// Another program's write after the look before a save and before the new file takes the
// mission's place: the save looks again once the new bytes are flushed, and writes nothing.
TEST(SavingLooksAgain, RightBeforeTheNewFileTakesTheMissionsPlace) {
    const tests::TemporaryWinePrefix prefix;
    const std::string game_path = prefix.put_mission("Cc01.ota", original);
    const fs::path file = prefix.maps_folder() / "Cc01.ota";
    MissionFile mission;
    ASSERT_TRUE(mission.load(game_path).ok());
    mission.document().set_line(1, "a=edited;");

    bool whole_copy_waiting = false;
    // replace_file calls this check after writing the new bytes elsewhere and replaces the file
    // only if it returns true.
    const Status saved = replace_file(file, mission.document().bytes(), [&] {
        // Some file other than the mission already holds the whole new document, which shows the
        // check runs after the new bytes are written.
        for (const std::string& name : prefix.file_names())
            whole_copy_waiting = whole_copy_waiting ||
                                 (name != "Cc01.ota" && read_bytes(prefix.maps_folder() / name) ==
                                                            mission.document().bytes());
        // Stands for another program writing after the look before the save; the check must then
        // find a change and return false.
        write_bytes(file, "a=other;\r\n");
        return change_on_disk(mission) == DiskChange::none;
    });
    EXPECT_TRUE(whole_copy_waiting) << "looked before the new bytes were written";
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.is_changed_on_disk()) << saved.message();
    EXPECT_NE(saved.message().find(file.string()), std::string::npos) << saved.message();
    EXPECT_EQ(read_bytes(file), "a=other;\r\n");
    // The refused save left no temporary file behind in the maps folder.
    EXPECT_EQ(prefix.file_names(), std::vector<std::string>{"Cc01.ota"});

    // The save of the mission itself looks on its own, and writes once the user chose to.
    const Status unasked = mission.save();
    // mission.save makes its own look and refuses over the other program's bytes.
    EXPECT_TRUE(unasked.is_changed_on_disk()) << unasked.message();
    EXPECT_EQ(read_bytes(file), "a=other;\r\n");
    overwrite_as_found(mission);
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
    ASSERT_TRUE(mission.save().ok());
    EXPECT_EQ(read_bytes(file), "a=edited;\r\nb=2;\r\n");

    // So does one over a file that went away.
    fs::remove(file);
    mission.document().set_line(2, "b=edited;");
    EXPECT_TRUE(mission.save().is_changed_on_disk());
    overwrite_as_found(mission);
    ASSERT_TRUE(mission.save().ok());
    EXPECT_EQ(read_bytes(file), "a=edited;\r\nb=edited;\r\n");
}

TEST(LookBeforeSavingInMemory, FindsNothingWithoutAFile) {
    // The document is filled in memory without loading a file, so there is nothing on disk to
    // compare.
    MissionFile mission;
    mission.document().replace_with(*MissionDocument::from_lines({"a=1;"}));
    EXPECT_EQ(change_on_disk(mission), DiskChange::none);
}

} // namespace
} // namespace kestrel
