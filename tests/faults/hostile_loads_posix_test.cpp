#include "child_process.hpp"
#include "open_mission.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <string>

#include <sys/resource.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::OpenMission;

TEST_F(OpenMission, ALinkLoopIsRefusedAndTheTableKept) {
    fs::create_symlink("Cc04.ota", prefix_.maps_folder() / "Cc04.ota");
    expect_refused_and_kept("Cc04.ota", "Too many levels of symbolic links");
}

TEST_F(OpenMission, AFileTooLargeForMemoryIsRefusedAndTheTableKept) {
    if (tests::under_address_sanitizer)
        GTEST_SKIP() << "AddressSanitizer stops an allocation this large by itself";
    // Sparse: it takes no room on the disk, but says it holds a terabyte.
    const fs::path file = prefix_.maps_folder() / "Cc01.ota";
    tests::write_bytes(file, "a=1;\r\n");
    std::error_code error;
    fs::resize_file(file, std::uintmax_t{1} << 40, error);
    if (error)
        GTEST_SKIP() << "no sparse file of a terabyte here: " << error.message();
    const tests::ChildEnd end = tests::run_in_child([this]() -> tests::Texts {
        // However much memory this machine promises, the child gets little.
        const rlimit little{rlim_t{4} << 30, rlim_t{4} << 30};
        ::setrlimit(RLIMIT_AS, &little);
        const Status loaded = mission_.load("c:\\cavedog\\totala\\maps\\Cc01.ota");
        return {loaded.message(), mission_.mission_path(),
                std::to_string(mission_.document().line_count()),
                std::string(mission_.document().line(1))};
    });
    ASSERT_EQ(end.texts.size(), 4u) << "the load crashed, signal " << end.signal;
    EXPECT_NE(end.texts[0].find(file.string()), std::string::npos) << end.texts[0];
    EXPECT_NE(end.texts[0].find("too large"), std::string::npos) << end.texts[0];
    EXPECT_EQ(end.texts[1], previous_path_);
    EXPECT_EQ(end.texts[2], "50");
    EXPECT_EQ(end.texts[3], "line1");
}

} // namespace
} // namespace kestrel
