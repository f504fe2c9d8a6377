#include "storage/mission_file.hpp"

#include "storage/disk_change.hpp"

#include "c_locales.hpp"
#include "mission_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrel {
namespace {

using tests::numbered_lines;
using tests::read_bytes;

class MissionFileTest : public ::testing::Test {
  protected:
    tests::TemporaryWinePrefix prefix_;
    MissionFile mission_;
};

TEST_F(MissionFileTest, StartsWithNoFile) {
    EXPECT_EQ(mission_.mission_path(), "");
    EXPECT_TRUE(mission_.file().empty());
    EXPECT_EQ(mission_.document().line_count(), 0);
    EXPECT_FALSE(mission_.save().ok());
}

TEST_F(MissionFileTest, LoadsLinesFromIndexOne) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\nc=3;");
    ASSERT_TRUE(mission_.load(path).ok());
    const MissionDocument& document = mission_.document();
    EXPECT_EQ(document.line_count(), 3);
    EXPECT_EQ(mission_.mission_path(), path);
    EXPECT_EQ(mission_.file(), prefix_.file("Cc01.ota"));
    EXPECT_EQ(document.line(0), "");
    EXPECT_EQ(document.line(1), "a=1;");
    EXPECT_EQ(document.line(3), "c=3;");
    EXPECT_EQ(document.line(4), "");
}

struct RoundTrip {
    const char* name;
    std::string stored;
    std::string written;
};

class MissionRoundTrip : public MissionFileTest, public ::testing::WithParamInterface<RoundTrip> {};

// Every line goes back with the line end it had, the last line with none where it had none.
TEST_P(MissionRoundTrip, WritesEveryLineBackAsItWas) {
    const std::string path = prefix_.put_mission("Ac02.ota", GetParam().stored);
    ASSERT_TRUE(mission_.load(path).ok());
    ASSERT_TRUE(mission_.write(path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Ac02.ota"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissionRoundTrip,
    ::testing::Values(RoundTrip{"CrLf", "a=1;\r\nb=2;\r\n", "a=1;\r\nb=2;\r\n"},
                      RoundTrip{"NoFinalLineEnd", "a=1;\r\nb=2;", "a=1;\r\nb=2;"},
                      RoundTrip{"LoneCarriageReturns", "a\rb\r", "a\rb\r"},
                      RoundTrip{"LoneLineFeeds", "a\nb\r\n\n", "a\nb\r\n\n"},
                      RoundTrip{"EmptyLines", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
                      RoundTrip{"EightBitBytesAndNul",
                                std::string("k=\xe9\xff\x80;\r\n\0\x01\r\n", 12),
                                std::string("k=\xe9\xff\x80;\r\n\0\x01\r\n", 12)},
                      RoundTrip{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionFileTest, HoldsTenThousandLinesAndRefusesMore) {
    const std::string full = numbered_lines(max_mission_lines);
    const std::string path = prefix_.put_mission("Cc01.ota", full);
    ASSERT_TRUE(mission_.load(path).ok());
    EXPECT_EQ(mission_.document().line_count(), max_mission_lines);
    ASSERT_TRUE(mission_.write(path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), full);

    const std::string too_long = prefix_.put_mission("Cc02.ota", numbered_lines(10001));
    const Status refused = mission_.load(too_long);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("more than 10000 lines"), std::string::npos);
    EXPECT_NE(refused.message().find((prefix_.maps_folder() / "Cc02.ota").string()),
              std::string::npos);
    EXPECT_EQ(mission_.mission_path(), path);
    EXPECT_EQ(mission_.document().line_count(), max_mission_lines);
    EXPECT_EQ(mission_.document().line(1), "line1");
}

TEST_F(MissionFileTest, AFailedLoadLeavesTheTableAsItWas) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    mission_.document().set_line(2, "b=3;");

    const Status missing = mission_.load("c:\\cavedog\\totala\\maps\\Cc99.ota");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find((prefix_.maps_folder() / "Cc99.ota").string()),
              std::string::npos);
    EXPECT_NE(missing.message().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(mission_.mission_path(), path);
    EXPECT_EQ(mission_.document().line_count(), 2);
    EXPECT_EQ(mission_.document().line(2), "b=3;");
    EXPECT_TRUE(mission_.document().has_unsaved_changes());
}

TEST_F(MissionFileTest, AWriteOfItsOwnFileLeavesNoUnsavedChanges) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    mission_.document().set_line(1, "a=x\r\ny\r;");
    ASSERT_TRUE(mission_.write(mission_.mission_path()).ok());
    EXPECT_FALSE(mission_.document().has_unsaved_changes());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=x\ny;\r\n");
    EXPECT_EQ(mission_.disk_bytes(), "a=x\ny;\r\n");

    // Another file is a copy: the mission's own file still lacks the changes made since.
    mission_.document().set_line(1, "a=3;");
    ASSERT_TRUE(mission_.write(prefix_.put_mission("Cc02.ota", "")).ok());
    EXPECT_EQ(prefix_.contents("Cc02.ota"), "a=3;\r\n");
    EXPECT_TRUE(mission_.document().has_unsaved_changes());
    EXPECT_EQ(mission_.disk_bytes(), "a=x\ny;\r\n");
}

TEST_F(MissionFileTest, AFailedWriteKeepsTheTableAndItsChanges) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    mission_.document().set_line(1, "a=2;");
    std::filesystem::remove(prefix_.maps_folder() / "Cc01.ota");
    std::filesystem::create_directory(prefix_.maps_folder() / "Cc01.ota");
    const Status failed = mission_.write(path);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("folder"), std::string::npos) << failed.message();
    EXPECT_TRUE(mission_.document().has_unsaved_changes());
    EXPECT_EQ(mission_.document().line(1), "a=2;");
}

TEST_F(MissionFileTest, LoadsAMissionFileFromAnyFolder) {
    const std::filesystem::path backup = prefix_.root() / "backup.ota";
    tests::write_bytes(backup, "a=1;\r\n");
    ASSERT_TRUE(mission_.load_file(backup).ok());
    EXPECT_EQ(mission_.mission_path(), backup.string());
    mission_.document().set_line(1, "a=2;");
    ASSERT_TRUE(mission_.save().ok());
    EXPECT_EQ(read_bytes(backup), "a=2;\r\n");

    EXPECT_FALSE(mission_.load_file(prefix_.root() / "missing.ota").ok());
    EXPECT_EQ(mission_.file(), backup);
}

// A restore changes the table alone: the file, and what the mission knows it holds, stay until a
// save.
TEST_F(MissionFileTest, RestoredLinesReachTheFileOnlyWithASave) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    const std::uint64_t loaded = mission_.document().revision();

    ASSERT_TRUE(mission_.document().restore_lines("a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n"));
    EXPECT_GT(mission_.document().revision(), loaded);
    EXPECT_EQ(mission_.disk_bytes(), "a=1;\r\nb=2;\r\n");
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=1;\r\nb=2;\r\n");

    ASSERT_TRUE(mission_.save().ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n");
    EXPECT_EQ(mission_.disk_bytes(), "a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n");
    EXPECT_FALSE(mission_.document().has_unsaved_changes());
}

// A reload or a merge: the file as it is now counts as read, the table holds what was taken, and
// the change is recorded so that it can be taken back (the file staying the one read).
TEST_F(MissionFileTest, TakesTheDiskAsItIsNowAndATableMadeFromIt) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    mission_.document().set_line(1, "a=mine;");
    const std::string disk = "a=1;\r\nb=theirs;\r\n";
    prefix_.put_mission("Cc01.ota", disk);
    const std::string merged = "a=mine;\r\nb=theirs;\r\n";

    mission_.document().start_recording();
    mission_.take_disk_version(disk, identity_of(mission_.file()), merged);
    const TableEdits edits = mission_.document().stop_recording();

    EXPECT_EQ(mission_.document().bytes(), merged);
    EXPECT_EQ(mission_.disk_bytes(), disk);
    EXPECT_EQ(change_on_disk(mission_), DiskChange::none);
    EXPECT_TRUE(mission_.document().has_unsaved_changes());
    mission_.document().take_back(edits);
    EXPECT_EQ(mission_.document().bytes(), "a=mine;\r\nb=2;\r\n");
    EXPECT_EQ(change_on_disk(mission_), DiskChange::none);
    ASSERT_TRUE(mission_.save().ok());
    EXPECT_EQ(read_bytes(mission_.file()), "a=mine;\r\nb=2;\r\n");
}

TEST_F(MissionFileTest, ALoadAfterASaveReadsTheFileAnew) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    mission_.document().set_line(1, "a=2;");
    ASSERT_TRUE(mission_.save().ok());
    const std::uint64_t saved = mission_.document().revision();

    prefix_.put_mission("Cc01.ota", "a=5;\r\nb=6;\r\n");
    ASSERT_TRUE(mission_.load(path).ok());
    EXPECT_EQ(mission_.disk_bytes(), "a=5;\r\nb=6;\r\n");
    EXPECT_EQ(mission_.document().line(2), "b=6;");
    EXPECT_GT(mission_.document().revision(), saved);
}

// Messages and the mission path are UTF-8 text, whatever characters the path holds and whatever
// locale or code page is in force.
TEST_F(MissionFileTest, NamesAFileOutsideLatin1AsItIsSpelled) {
    const std::filesystem::path folder =
        prefix_.root() / u8"\u041a\u0430\u0440\u0442\u044b \u5730\u56f3";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "Cc01.ota";
    const std::filesystem::path missing = folder / u8"\u0391\u03b2.ota";
    tests::write_bytes(file, "a=1;\r\n");
    for (const char* locale : tests::c_locales) {
        const tests::CLocale in_force(locale);
        if (!in_force.in_force())
            continue;
        SCOPED_TRACE(locale);
        ASSERT_TRUE(mission_.load_file(file).ok());
        EXPECT_EQ(mission_.mission_path(), tests::utf8(file.u8string()));
        const Status refused = mission_.load_file(missing);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.message().find("\"" + tests::utf8(missing.u8string()) + "\""),
                  std::string::npos)
            << refused.message();
    }
}

} // namespace
} // namespace kestrel
