#pragma once

#include "temporary_wine_prefix.hpp"

#include "recovery/recovery_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrel::tests {

// A recovery of a mission with one line feed inside a line and an empty line.
inline const Recovery sample{.mission = "/home/u/.wine/drive_c/cavedog/totala/maps/Cc01.ota",
                             .changed_at = 1718000000,
                             .base_size = 12,
                             .base_digest = 0xfedcba9876543210,
                             .owner = "0123abcd",
                             .table = "a=1;\r\nb\n=2;\r\n\r\n"};

// The place of a recovery file whose folder does not exist yet.
class RecoveryOnDisk : public ::testing::Test {
  protected:
    TemporaryWinePrefix prefix_;
    std::filesystem::path file_ = prefix_.recovery_folder() / "Cc01.ota-1.recovery";
};

} // namespace kestrel::tests
