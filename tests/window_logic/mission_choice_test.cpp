#include "window_logic/mission_choice.hpp"

#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

class MissionChoice : public ::testing::Test {
  protected:
    testing::TemporaryWinePrefix prefix_;
    MissionDocument document_;
};

TEST_F(MissionChoice, LoadsTheFileOfTheSideAndTheNumberAsTyped) {
    prefix_.put_mission("Cc01.ota", "core=1;\r\n");
    prefix_.put_mission("Ac12.ota", "arm=12;\r\n");
    prefix_.put_mission("Cc7.ota", "typed=7;\r\n");

    ASSERT_TRUE(load_chosen_mission(document_, Side::Core, "01").ok());
    EXPECT_EQ(document_.line(1), "core=1;");
    EXPECT_EQ(document_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc01.ota");
    ASSERT_TRUE(load_chosen_mission(document_, Side::Arm, "12").ok());
    EXPECT_EQ(document_.line(1), "arm=12;");
    ASSERT_TRUE(load_chosen_mission(document_, Side::Core, "7").ok());
    EXPECT_EQ(document_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc7.ota");
}

TEST_F(MissionChoice, AMissingMissionLeavesTheTableAsItWas) {
    prefix_.put_mission("Cc01.ota", "core=1;\r\n");
    ASSERT_TRUE(load_chosen_mission(document_, Side::Core, "01").ok());

    const Status missing = load_chosen_mission(document_, Side::Core, "26");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("Cc26.ota"), std::string::npos) << missing.message();
    EXPECT_EQ(document_.line(1), "core=1;");
    EXPECT_EQ(document_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc01.ota");
}

} // namespace
} // namespace kestrel
