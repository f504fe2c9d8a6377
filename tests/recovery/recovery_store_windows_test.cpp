#include "recovery/recovery_store.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

// Windows keeps what belongs to one user on one machine in its local application data folder.
TEST(RecoveryFolder, IsInTheLocalApplicationDataOfTheUser) {
    const std::optional<std::string> saved = tests::environment("LOCALAPPDATA");
    tests::set_environment("LOCALAPPDATA", "c:\\users\\u\\AppData\\Local");
    fs::path folder;
    const Status found = recovery_folder(folder);
    tests::set_environment("LOCALAPPDATA", std::nullopt);
    fs::path none;
    const Status not_found = recovery_folder(none);
    tests::set_environment("LOCALAPPDATA", saved);

    ASSERT_TRUE(found.ok()) << found.message();
    EXPECT_EQ(folder, fs::path(L"c:\\users\\u\\AppData\\Local\\kestrel"));
    ASSERT_FALSE(not_found.ok());
    EXPECT_NE(not_found.message().find("LOCALAPPDATA"), std::string::npos) << not_found.message();
}

} // namespace
} // namespace kestrel
