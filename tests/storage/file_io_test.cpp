#include "storage/file_io.hpp"

#include "replaced_file.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using ReplaceFile = tests::ReplaceFile;

TEST_F(ReplaceFile, CreatesAMissingFile) {
    ASSERT_TRUE(replace_file(prefix_.maps_folder() / "Ac03.ota", "x\r\n").ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Ac03.ota"), "x\r\n");
}

// A save through one name of a file with several keeps them all, even without a change.
TEST_F(ReplaceFile, KeepsHardLinks) {
    const fs::path other_name = prefix_.root() / "Other.ota";
    fs::create_hard_link(file_, other_name);
    for (const std::string_view bytes : {std::string_view("new\r\n"), std::string_view("new\r\n"),
                                         std::string_view("a longer new mission\r\n")}) {
        ASSERT_TRUE(replace_file(file_, bytes).ok());
        EXPECT_TRUE(fs::equivalent(file_, other_name));
        EXPECT_EQ(read_bytes(other_name), bytes);
        EXPECT_EQ(tests::entry_count(prefix_.maps_folder()), 1);
    }

    // The look right before the file is rewritten stops it there too.
    const Status changed = replace_file(file_, "unwanted\r\n", [] { return false; });
    EXPECT_TRUE(changed.is_changed_on_disk()) << changed.message();
    EXPECT_EQ(read_bytes(other_name), "a longer new mission\r\n");
    EXPECT_EQ(tests::entry_count(prefix_.maps_folder()), 1);
}

TEST_F(ReplaceFile, AFileChangedMeanwhileIsLeftAsItIs) {
    const Status changed = replace_file(file_, "unwanted\r\n", [] { return false; });
    ASSERT_FALSE(changed.ok());
    EXPECT_TRUE(changed.is_changed_on_disk());
    EXPECT_NE(changed.message().find(file_.string()), std::string::npos) << changed.message();
    expect_untouched();
    EXPECT_FALSE(replace_file(file_, "x", [] { return true; }).is_changed_on_disk());
}

// The temporary name must fit beside a file whose name is as long as names may be, and the next
// save must still know it for its own.
TEST_F(ReplaceFile, SavesAFileWithTheLongestName) {
    const fs::path longest = prefix_.maps_folder() / (std::string(251, 'L') + ".ota");
    ASSERT_TRUE(replace_file(longest, "first\r\n").ok());
    const Status saved = replace_file(longest, "second\r\n");
    ASSERT_TRUE(saved.ok()) << saved.message();
    EXPECT_EQ(read_bytes(longest), "second\r\n");
    EXPECT_EQ(tests::entry_count(prefix_.maps_folder()), 2);
}

TEST(ReadFile, NamesTheFileAndTheReason) {
    const tests::TemporaryWinePrefix prefix;
    std::string bytes = "kept";
    const Status missing = read_file(prefix.maps_folder() / "none.ota", bytes);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("none.ota\": No such file or directory"), std::string::npos)
        << missing.message();
    const Status folder = read_file(prefix.maps_folder(), bytes);
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.message().find("Is a directory"), std::string::npos) << folder.message();
    const fs::path file = prefix.maps_folder() / "five.ota";
    std::ofstream(file, std::ios::binary) << "a=1;\n";
    const Status too_large = read_file(file, bytes, 4);
    ASSERT_FALSE(too_large.ok());
    EXPECT_NE(too_large.message().find("five.ota\": it is too large to hold in memory"),
              std::string::npos)
        << too_large.message();
    EXPECT_EQ(bytes, "kept");
    ASSERT_TRUE(read_file(file, bytes, 5).ok());
    EXPECT_EQ(bytes, "a=1;\n");
}

} // namespace
} // namespace kestrel
