#include "storage/unfinished_save.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::write_bytes;

const std::string mission_bytes = "a=1;\r\nb=2;\r\nc=3;\r\n";
const std::string saved_bytes = "a=1;\r\nb=saved;\r\nc=3;\r\n";

class UnfinishedSaves : public ::testing::Test {
  protected:
    void SetUp() override { write_bytes(mission_, mission_bytes); }

    // A whole copy, as a save that rewrote the mission in place leaves it, written by process
    // writer, seconds_ago.
    fs::path put_copy(long writer, const std::string& random, const std::string& bytes,
                      int seconds_ago = 0) const {
        const fs::path copy = prefix_.maps_folder() /
                              (".Cc01.ota.kestrel-saved-" + std::to_string(writer) + "-" + random);
        write_bytes(copy, bytes);
        fs::last_write_time(copy,
                            fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
        return copy;
    }

    tests::TemporaryWinePrefix prefix_;
    const fs::path mission_ = prefix_.maps_folder() / "Cc01.ota";
    const long ended_ = ::getpid(); // this process writes no copy while it looks for them
};

TEST_F(UnfinishedSaves, AreThoseOfEndedSavesNewestFirstAndNeverRemovedWhileTheOnlyCopy) {
    const fs::path older = put_copy(ended_, "00000000000000a1", saved_bytes, 60);
    const fs::path newer = put_copy(ended_, "00000000000000a2", saved_bytes + "d=4;\r\n");
    // Process 1 runs as long as the system: its save may still be going on.
    const fs::path running = put_copy(1, "00000000000000a3", saved_bytes);
    const fs::path held_by_the_mission = put_copy(ended_, "00000000000000a4", mission_bytes);
    const fs::path half_written = prefix_.maps_folder() / ".Cc01.ota.kestrel-1-00000000000000a5";
    write_bytes(half_written, "a=1;\r\nb=");

    const std::vector<UnfinishedSave> found = unfinished_saves_of(mission_);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].copy, newer);
    EXPECT_EQ(found[1].copy, older);
    EXPECT_FALSE(fs::exists(held_by_the_mission)) << "the mission holds it: not the only copy";
    for (const fs::path& kept : {older, newer, running, half_written})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_EQ(read_bytes(mission_), mission_bytes);
}

TEST_F(UnfinishedSaves, AnotherUsersCopyIsNotOffered) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path copy = put_copy(ended_, "00000000000000b1", saved_bytes);
    ASSERT_EQ(::chown(copy.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(unfinished_saves_of(mission_).empty());
    EXPECT_TRUE(fs::exists(copy));
}

struct MissionNow {
    const char* name;
    const char* bytes; // null: no mission file
    std::uint64_t first_different_line;
    bool holds_all_of_it;
};

class WhatTheMissionHolds : public UnfinishedSaves,
                            public ::testing::WithParamInterface<MissionNow> {};

TEST_P(WhatTheMissionHolds, IsComparedWithTheCopy) {
    const MissionNow& now = GetParam();
    if (now.bytes)
        write_bytes(mission_, now.bytes);
    else
        fs::remove(mission_);
    put_copy(ended_, "00000000000000c1", saved_bytes);
    const std::vector<UnfinishedSave> found = unfinished_saves_of(mission_);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].copy_size, saved_bytes.size());
    EXPECT_EQ(found[0].mission_exists, now.bytes != nullptr);
    EXPECT_EQ(found[0].mission_size, now.bytes ? std::string(now.bytes).size() : 0u);
    EXPECT_EQ(found[0].first_different_line, now.first_different_line);
    EXPECT_EQ(found[0].mission_holds_all_of_it, now.holds_all_of_it);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatTheMissionHolds,
    ::testing::Values(MissionNow{"Missing", nullptr, 0, false},
                      MissionNow{"AsItWas", "a=1;\r\nb=2;\r\nc=3;\r\n", 2, false},
                      MissionNow{"CutShortInTheSecondLine", "a=1;\r\nb=sa", 2, false},
                      MissionNow{"TheCopyAndTheOldTail", "a=1;\r\nb=saved;\r\nc=3;\r\n;\r\n", 4,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnfinishedSaves, TakenTheyFinishTheSaveUnlessTheMissionChangedSinceItWasRead) {
    const fs::path copy = put_copy(ended_, "00000000000000d1", saved_bytes);
    MissionFile opened;
    ASSERT_TRUE(opened.load_file(mission_).ok());
    const UnfinishedSave found = unfinished_saves_of(mission_).at(0);

    write_bytes(mission_, "written=meanwhile;\r\n");
    EXPECT_TRUE(finish_unfinished_save(opened, found).is_changed_on_disk());
    EXPECT_EQ(read_bytes(mission_), "written=meanwhile;\r\n");
    EXPECT_TRUE(fs::exists(copy));

    ASSERT_TRUE(opened.reload().ok());
    ASSERT_TRUE(finish_unfinished_save(opened, found).ok());
    EXPECT_EQ(read_bytes(mission_), saved_bytes);
    EXPECT_EQ(opened.document().bytes(), saved_bytes);
    EXPECT_FALSE(opened.document().has_unsaved_changes());
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(UnfinishedSaves, DiscardedTheyAreRemoved) {
    const fs::path copy = put_copy(ended_, "00000000000000e1", saved_bytes);
    ASSERT_TRUE(discard_unfinished_save(unfinished_saves_of(mission_).at(0)).ok());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(read_bytes(mission_), mission_bytes);
}

} // namespace
} // namespace kestrel
