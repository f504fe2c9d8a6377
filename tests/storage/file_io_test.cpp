#include "storage/file_io.hpp"

#include "replaced_file.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using ReplaceFile = tests::ReplaceFile;

TEST_F(ReplaceFile, CreatesAMissingFile) {
    ASSERT_TRUE(replace_file(prefix_.maps_folder() / "Ac03.ota", "x\r\n").ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Ac03.ota"), "x\r\n");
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
    EXPECT_EQ(bytes, "kept");
}

} // namespace
} // namespace kestrel
