#pragma once

#include "temporary_missions.hpp"

#include "document/mission_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::testing {

// A mission already open, whose table a refused file must leave as it is and an accepted one must
// replace entirely.
class OpenMission : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_path_ = prefix_.put_mission("Cc02.ota", numbered_lines(50));
        ASSERT_TRUE(document_.load(previous_path_).ok());
    }

    // Loading the named file of the maps folder fails, names the file and the reason, and leaves
    // the open mission as it was.
    void expect_refused_and_kept(const std::string& name, const std::string& reason) {
        const Status loaded = document_.load("c:\\cavedog\\totala\\maps\\" + name);
        ASSERT_FALSE(loaded.ok()) << name;
        EXPECT_NE(loaded.message().find((prefix_.maps_folder() / name).string()), std::string::npos)
            << loaded.message();
        EXPECT_NE(loaded.message().find(reason), std::string::npos) << loaded.message();
        EXPECT_EQ(document_.mission_path(), previous_path_);
        EXPECT_EQ(document_.line_count(), 50);
        EXPECT_EQ(document_.line(1), "line1");
    }

    TemporaryWinePrefix prefix_;
    MissionDocument document_;
    std::string previous_path_;
};

} // namespace kestrel::testing
