#include "document/mission_document.hpp"

#include "c_locales.hpp"
#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

using testing::numbered_lines;
using testing::read_bytes;

class MissionDocumentTest : public ::testing::Test {
  protected:
    testing::TemporaryWinePrefix prefix_;
    MissionDocument document_;
};

TEST_F(MissionDocumentTest, StartsEmpty) {
    EXPECT_EQ(document_.line_count(), 0);
    EXPECT_EQ(document_.mission_path(), "");
    EXPECT_EQ(document_.line(0), "");
    EXPECT_EQ(document_.line(max_mission_lines), "");
    EXPECT_FALSE(document_.has_unsaved_changes());
}

TEST_F(MissionDocumentTest, LoadsLinesFromIndexOne) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\nc=3;");
    ASSERT_TRUE(document_.load(path).ok());
    EXPECT_EQ(document_.line_count(), 3);
    EXPECT_EQ(document_.mission_path(), path);
    EXPECT_EQ(document_.line(0), "");
    EXPECT_EQ(document_.line(1), "a=1;");
    EXPECT_EQ(document_.line(3), "c=3;");
    EXPECT_EQ(document_.line(4), "");
}

struct RoundTrip {
    const char* name;
    std::string stored;
    std::string written;
};

class MissionRoundTrip : public MissionDocumentTest,
                         public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(MissionRoundTrip, WritesEveryLineBackWithCarriageReturnLineFeed) {
    const std::string path = prefix_.put_mission("Ac02.ota", GetParam().stored);
    ASSERT_TRUE(document_.load(path).ok());
    ASSERT_TRUE(document_.write(path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Ac02.ota"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissionRoundTrip,
    ::testing::Values(RoundTrip{"CrLf", "a=1;\r\nb=2;\r\n", "a=1;\r\nb=2;\r\n"},
                      RoundTrip{"NoFinalLineEnd", "a=1;\r\nb=2;", "a=1;\r\nb=2;\r\n"},
                      RoundTrip{"LoneCarriageReturns", "a\rb\r", "a\r\nb\r\n"},
                      RoundTrip{"LoneLineFeedsStayInTheLine", "a\nb\r\n\n", "a\nb\r\n\n\r\n"},
                      RoundTrip{"EmptyLines", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
                      RoundTrip{"EightBitBytesAndNul",
                                std::string("k=\xe9\xff\x80;\r\n\0\x01\r\n", 12),
                                std::string("k=\xe9\xff\x80;\r\n\0\x01\r\n", 12)},
                      RoundTrip{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionDocumentTest, HoldsTenThousandLinesAndRefusesMore) {
    const std::string full = numbered_lines(max_mission_lines);
    const std::string path = prefix_.put_mission("Cc01.ota", full);
    ASSERT_TRUE(document_.load(path).ok());
    EXPECT_EQ(document_.line_count(), max_mission_lines);
    EXPECT_EQ(document_.line(max_mission_lines), "line10000");
    ASSERT_TRUE(document_.write(path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), full);

    const std::string too_long = prefix_.put_mission("Cc02.ota", numbered_lines(10001));
    const Status refused = document_.load(too_long);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("more than 10000 lines"), std::string::npos);
    EXPECT_NE(refused.message().find((prefix_.maps_folder() / "Cc02.ota").string()),
              std::string::npos);
    EXPECT_EQ(document_.mission_path(), path);
    EXPECT_EQ(document_.line_count(), max_mission_lines);
    EXPECT_EQ(document_.line(1), "line1");
}

TEST_F(MissionDocumentTest, AFailedLoadLeavesTheTableAsItWas) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(document_.load(path).ok());
    document_.set_line(2, "b=3;");

    const Status missing = document_.load("c:\\cavedog\\totala\\maps\\Cc99.ota");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find((prefix_.maps_folder() / "Cc99.ota").string()),
              std::string::npos);
    EXPECT_NE(missing.message().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(document_.mission_path(), path);
    EXPECT_EQ(document_.line_count(), 2);
    EXPECT_EQ(document_.line(2), "b=3;");
    EXPECT_TRUE(document_.has_unsaved_changes());
}

TEST_F(MissionDocumentTest, SetsOnlyLinesWithinTheLineCount) {
    ASSERT_TRUE(document_.load(prefix_.put_mission("Cc01.ota", "a=1;\r\n")).ok());
    for (int outside : {-1, 0, 2, max_mission_lines, max_mission_lines + 1})
        EXPECT_EQ(document_.set_line(outside, "x"), LineChange::outside_table);
    EXPECT_FALSE(document_.has_unsaved_changes());
    for (int outside : {-1, 0, 2, max_mission_lines, max_mission_lines + 1})
        EXPECT_EQ(document_.line(outside), "");
    EXPECT_EQ(document_.set_line(1, "a=1;"), LineChange::unchanged);
    EXPECT_FALSE(document_.has_unsaved_changes()) << "the same text is no change";
    EXPECT_EQ(document_.set_line(1, "a=2;"), LineChange::changed);
    EXPECT_TRUE(document_.has_unsaved_changes());
    ASSERT_TRUE(document_.write(document_.mission_path()).ok());
    EXPECT_FALSE(document_.has_unsaved_changes());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=2;\r\n");
}

TEST_F(MissionDocumentTest, ACarriageReturnCannotSplitALine) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(document_.load(path).ok());
    document_.set_line(1, "a=x\r\ny\r;");
    EXPECT_EQ(document_.line(1), "a=x\ny;");
    ASSERT_TRUE(document_.write(path).ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=x\ny;\r\nb=2;\r\n");
}

TEST_F(MissionDocumentTest, AFailedWriteKeepsTheTableAndItsChanges) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\n");
    ASSERT_TRUE(document_.load(path).ok());
    document_.set_line(1, "a=2;");
    std::filesystem::remove(prefix_.maps_folder() / "Cc01.ota");
    std::filesystem::create_directory(prefix_.maps_folder() / "Cc01.ota");
    const Status failed = document_.write(path);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("folder"), std::string::npos) << failed.message();
    EXPECT_TRUE(document_.has_unsaved_changes());
    EXPECT_EQ(document_.line(1), "a=2;");
}

TEST(MissionInMemory, IsMadeFromBytesOrLinesAsALoadWouldMakeIt) {
    const std::optional<MissionDocument> from_bytes =
        MissionDocument::from_bytes("a=1;\r\nb\n=2;\rc=3;");
    ASSERT_TRUE(from_bytes);
    EXPECT_EQ(from_bytes->line_count(), 3);
    EXPECT_EQ(from_bytes->line(2), "b\n=2;");
    EXPECT_EQ(from_bytes->bytes(), "a=1;\r\nb\n=2;\r\nc=3;\r\n");
    EXPECT_FALSE(from_bytes->has_unsaved_changes());

    const std::optional<MissionDocument> from_lines =
        MissionDocument::from_lines({"a=1;", "", "x\ry"});
    ASSERT_TRUE(from_lines);
    EXPECT_EQ(from_lines->line_count(), 3);
    EXPECT_EQ(from_lines->line(3), "xy");

    EXPECT_FALSE(MissionDocument::from_bytes(numbered_lines(max_mission_lines + 1)));
}

TEST(MissionInMemory, SettingALineLeavesTheViewsOfOthersValid) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;", "b=2;"});
    document.set_line(1, "a=3;");
    const std::string_view first = document.line(1);
    for (int round = 0; round < 100; ++round)
        document.set_line(2, "b=" + std::to_string(round) + ";");
    EXPECT_EQ(first, "a=3;");
    EXPECT_EQ(document.bytes(), "a=3;\r\nb=99;\r\n");
}

TEST_F(MissionDocumentTest, LoadsAMissionFileFromAnyFolder) {
    const std::filesystem::path backup = prefix_.root() / "backup.ota";
    testing::write_bytes(backup, "a=1;\r\n");
    ASSERT_TRUE(document_.load_file(backup).ok());
    EXPECT_EQ(document_.mission_path(), backup.string());
    document_.set_line(1, "a=2;");
    ASSERT_TRUE(document_.save().ok());
    EXPECT_EQ(read_bytes(backup), "a=2;\r\n");

    EXPECT_FALSE(document_.load_file(prefix_.root() / "missing.ota").ok());
    EXPECT_EQ(document_.file(), backup);
}

// A restore puts recovered lines in place of the table's without touching the file or what the
// document knows it holds.
TEST_F(MissionDocumentTest, RestoresLinesAsChangesNotYetInTheFile) {
    const std::string path = prefix_.put_mission("Cc01.ota", "a=1;\r\nb=2;\r\n");
    ASSERT_TRUE(document_.load(path).ok());
    const std::uint64_t loaded = document_.revision();

    ASSERT_TRUE(document_.restore_lines("a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n"));
    EXPECT_EQ(document_.line_count(), 4);
    EXPECT_EQ(document_.line(2), "b\n=3;");
    EXPECT_EQ(document_.line(3), "");
    EXPECT_TRUE(document_.has_unsaved_changes());
    EXPECT_GT(document_.revision(), loaded);
    EXPECT_EQ(document_.disk_bytes(), "a=1;\r\nb=2;\r\n");
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=1;\r\nb=2;\r\n");

    EXPECT_FALSE(document_.restore_lines(numbered_lines(max_mission_lines + 1)));
    EXPECT_EQ(document_.line_count(), 4);

    ASSERT_TRUE(document_.save().ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Cc01.ota"), "a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n");
    EXPECT_EQ(document_.disk_bytes(), "a=1;\r\nb\n=3;\r\n\r\nc=4;\r\n");
}

TEST(MissionInMemory, TheRevisionGrowsWithEveryChangeOnly) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;"});
    const std::uint64_t first = document.revision();
    document.set_line(1, "a=1;");
    document.set_line(2, "b=1;");
    EXPECT_EQ(document.revision(), first);
    document.set_line(1, "a=2;");
    EXPECT_GT(document.revision(), first);
}

// Messages and the mission path are UTF-8 text, whatever characters the path holds and whatever
// locale or code page is in force.
TEST_F(MissionDocumentTest, NamesAFileOutsideLatin1AsItIsSpelled) {
    const std::filesystem::path folder =
        prefix_.root() / u8"\u041a\u0430\u0440\u0442\u044b \u5730\u56f3";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "Cc01.ota";
    const std::filesystem::path missing = folder / u8"\u0391\u03b2.ota";
    testing::write_bytes(file, "a=1;\r\n");
    for (const char* locale : testing::c_locales) {
        const testing::CLocale in_force(locale);
        if (!in_force.in_force())
            continue;
        SCOPED_TRACE(locale);
        ASSERT_TRUE(document_.load_file(file).ok());
        EXPECT_EQ(document_.mission_path(), testing::utf8(file.u8string()));
        const Status refused = document_.load_file(missing);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.message().find("\"" + testing::utf8(missing.u8string()) + "\""),
                  std::string::npos)
            << refused.message();
    }
}

TEST(MissionInMemory, HasNoFileToSave) {
    MissionDocument document = *MissionDocument::from_lines({"a=1;"});
    EXPECT_FALSE(document.save().ok());
}

} // namespace
} // namespace kestrel
