#pragma once

#include "mission_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace kestrel::tests {

inline int entry_count(const std::filesystem::path& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder),
                                          std::filesystem::directory_iterator()));
}

// A 2000-line Cc01.ota alone in the maps folder, for a save to replace.
class ReplaceFile : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = prefix_.maps_folder() / "Cc01.ota";
        write_bytes(file_, old_bytes_);
    }

    // The old bytes still there, and nothing else in the folder.
    void expect_untouched() {
        EXPECT_EQ(read_bytes(file_), old_bytes_);
        EXPECT_EQ(entry_count(prefix_.maps_folder()), 1);
    }

    TemporaryWinePrefix prefix_;
    std::filesystem::path file_;
    const std::string old_bytes_ = numbered_lines(2000);
};

} // namespace kestrel::tests
