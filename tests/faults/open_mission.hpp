#pragma once

#include "mission_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::tests {

// A mission already open, whose table a refused file must leave as it is and an accepted one must
// replace entirely.
class OpenMission : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_path_ = prefix_.put_mission("Cc02.ota", numbered_lines(50));
        ASSERT_TRUE(mission_.load(previous_path_).ok());
    }

    // Loading the named file of the maps folder fails, names the file and the reason, and leaves
    // the open mission as it was.
    void expect_refused_and_kept(const std::string& name, const std::string& reason) {
        const Status loaded = mission_.load("c:\\cavedog\\totala\\maps\\" + name);
        ASSERT_FALSE(loaded.ok()) << name;
        EXPECT_NE(loaded.message().find((prefix_.maps_folder() / name).string()), std::string::npos)
            << loaded.message();
        EXPECT_NE(loaded.message().find(reason), std::string::npos) << loaded.message();
        EXPECT_EQ(mission_.mission_path(), previous_path_);
        EXPECT_EQ(mission_.document().line_count(), 50);
        EXPECT_EQ(mission_.document().line(1), "line1");
    }

    TemporaryWinePrefix prefix_;
    MissionFile mission_;
    std::string previous_path_;
};

} // namespace kestrel::tests
