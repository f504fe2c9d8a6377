#pragma once

#include "mission_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tests {

// A 300-line mission Cc01.ota, loaded, with one line changed in the table and not yet saved.
class ChangedMission : public ::testing::Test {
  protected:
    void SetUp() override {
        game_path_ = prefix_.put_mission("Cc01.ota", old_bytes_);
        file_ = prefix_.maps_folder() / "Cc01.ota";
        ASSERT_TRUE(mission_.load(game_path_).ok());
        mission_.document().set_line(1, "changed=1;");
    }

    // What the maps folder holds when nothing was left beside the mission.
    const std::vector<std::string> only_the_mission{"Cc01.ota"};

    TemporaryWinePrefix prefix_;
    MissionFile mission_;
    std::string game_path_;
    std::filesystem::path file_;
    std::string old_bytes_ = numbered_lines(300);
};

} // namespace kestrel::tests
