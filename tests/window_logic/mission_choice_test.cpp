#include "window_logic/mission_choice.hpp"

#include "c_locales.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kestrel {
namespace {

class MissionChoice : public ::testing::Test {
  protected:
    tests::TemporaryWinePrefix prefix_;
    MissionFile mission_;
};

TEST_F(MissionChoice, LoadsTheFileOfTheSideAndTheNumberAsTyped) {
    prefix_.put_mission("Cc01.ota", "core=1;\r\n");
    prefix_.put_mission("Ac12.ota", "arm=12;\r\n");
    prefix_.put_mission("Cc7.ota", "typed=7;\r\n");

    ASSERT_TRUE(load_chosen_mission(mission_, Side::Core, "01").ok());
    EXPECT_EQ(mission_.document().line(1), "core=1;");
    EXPECT_EQ(mission_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc01.ota");
    ASSERT_TRUE(load_chosen_mission(mission_, Side::Arm, "12").ok());
    EXPECT_EQ(mission_.document().line(1), "arm=12;");
    ASSERT_TRUE(load_chosen_mission(mission_, Side::Core, "7").ok());
    EXPECT_EQ(mission_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc7.ota");
}

TEST_F(MissionChoice, AMissingMissionLeavesTheTableAsItWas) {
    prefix_.put_mission("Cc01.ota", "core=1;\r\n");
    ASSERT_TRUE(load_chosen_mission(mission_, Side::Core, "01").ok());

    const Status missing = load_chosen_mission(mission_, Side::Core, "26");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("Cc26.ota"), std::string::npos) << missing.message();
    EXPECT_EQ(mission_.document().line(1), "core=1;");
    EXPECT_EQ(mission_.mission_path(), "c:\\cavedog\\totala\\maps\\Cc01.ota");
}

// Without the game's folder there is nothing to choose from: the message says where the editor
// looked and how to point it elsewhere. A folder that is there says nothing of the kind.
TEST_F(MissionChoice, AMissingGameFolderIsNamedWithTheWayToAnother) {
    const Status missing_file = load_chosen_mission(mission_, Side::Core, "01");
    EXPECT_EQ(missing_file.message().find("looked for the game's missions"), std::string::npos);

    std::filesystem::remove_all(prefix_.maps_folder());
    const Status missing_folder = load_chosen_mission(mission_, Side::Core, "01");
    ASSERT_FALSE(missing_folder.ok());
    const std::string& message = missing_folder.message();
    EXPECT_NE(message.find("looked for the game's missions in \"" + prefix_.maps_folder().string() +
                           "\", which does not exist"),
              std::string::npos)
        << message;
#ifndef _WIN32
    EXPECT_NE(message.find("WINEPREFIX is \"" + prefix_.root().string() + "\""), std::string::npos)
        << message;
#endif
}

TEST_F(MissionChoice, AOneDigitNumberIsPointedToItsTwoDigitFile) {
    prefix_.put_mission("CC03.OTA", "core=3;\r\n");
    prefix_.put_mission("Ac07.ota", "arm=7;\r\n");

    const Status missing = load_chosen_mission(mission_, Side::Core, "3");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("Cc3.ota"), std::string::npos) << missing.message();
    EXPECT_NE(missing.message().find("The file CC03.OTA is there: mission numbers have two "
                                     "digits, so choose \"03\" to open it."),
              std::string::npos)
        << missing.message();
    EXPECT_EQ(mission_.document().line_count(), 0);
    EXPECT_EQ(two_digit_hint(Side::Arm, "007"),
              "The file Ac07.ota is there: mission numbers have two digits, so choose \"07\" to "
              "open it.");
}

TEST_F(MissionChoice, NoHintWhereTheTwoDigitFormCannotHelp) {
    prefix_.put_mission("Cc03.ota", "core=3;\r\n");
    prefix_.put_mission("Cc12.ota", "core=12;\r\n");
    std::filesystem::create_directory(prefix_.maps_folder() / "Cc3.ota");

    // The typed name exists (a folder here): its own failure is the whole story.
    EXPECT_EQ(two_digit_hint(Side::Core, "3"), std::nullopt);
    // Already two digits, other text, too many digits, or no two-digit file either.
    for (const char* typed : {"03", "12", " 3", "3a", "", "112", "4"})
        EXPECT_EQ(two_digit_hint(Side::Core, typed), std::nullopt) << typed;
    EXPECT_EQ(two_digit_hint(Side::Arm, "3"), std::nullopt);
}

// The chooser's text is 8-bit, one Latin-1 character a byte: the byte 0xE9 is "\u00e9" in the
// file's name whatever locale or code page is in force, and opening it never throws.
TEST_F(MissionChoice, AnAccentedNumberOpensTheFileWithThatCharacter) {
    const std::filesystem::path file = prefix_.maps_folder() / u8"Cc\u00e9.ota";
    tests::write_bytes(file, "accent=1;\r\n");
    for (const char* locale : tests::c_locales) {
        const tests::CLocale in_force(locale);
        if (!in_force.in_force())
            continue;
        SCOPED_TRACE(locale);
        MissionFile mission;
        ASSERT_TRUE(load_chosen_mission(mission, Side::Core, "\xe9").ok());
        EXPECT_EQ(mission.document().line(1), "accent=1;");
        EXPECT_EQ(mission.file(), file);
        EXPECT_EQ(mission.mission_path(), tests::utf8(u8"c:\\cavedog\\totala\\maps\\Cc\u00e9.ota"));

        const Status missing = load_chosen_mission(mission, Side::Arm, "\xe9\xff");
        ASSERT_FALSE(missing.ok());
        EXPECT_NE(missing.message().find(tests::utf8(u8"Ac\u00e9\u00ff.ota\"")), std::string::npos)
            << missing.message();
    }
}

} // namespace
} // namespace kestrel
