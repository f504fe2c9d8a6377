/*
 * Checks scan_unit_types, which gathers unit type names from the mission files of the maps folder
 * and from the user's list file, and reports each file or line it leaves out as a note. Each test
 * writes its files into a fresh TemporaryWinePrefix and scans the sources that the fixture points
 * at it. The last tests check where installed_unit_type_sources looks on each platform, from the
 * environment.
 */
#include "check_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "checks/unit_type_scan.hpp"
#include "document/line_codec.hpp"
#include "storage/path_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrel::tests {
namespace {

namespace fs = std::filesystem;

// Writes one section with a unit block per type, numbered from 0, with 1 in each other field and
// CRLF line ends.
std::string mission_of_types(std::initializer_list<const char*> types) {
    Lines lines{"[Schema 0]"};
    int number = 0;
    for (const char* type : types) {
        const Lines block = unit_block(number++, {type, "1", "1", "1", "1", "1", "1", "1"});
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return crlf_lines(lines);
}

class UnitTypeScanTest : public testing::Test {
  protected:
    // Creates the configuration folder so a test can write the user list there.
    UnitTypeScanTest() { fs::create_directories(prefix_.configuration_folder()); }

    [[nodiscard]] UnitTypeSources sources() const {
        return {prefix_.maps_folder(), prefix_.configuration_folder() / "unit-types.txt"};
    }

    TemporaryWinePrefix prefix_;
};

// Only names ending in .ota, in either case, are read as missions. notes.txt and the folder called
// folder.ota are passed over without a note. The expected names are in byte order, not in the
// order they were found.
TEST_F(UnitTypeScanTest, LearnsTheTypesOfEveryMissionOfTheFolder) {
    prefix_.put_mission("Cc01.ota", mission_of_types({"CORAK", "CORSTORM"}));
    prefix_.put_mission("AC02.OTA", mission_of_types({"ARMPW"}));
    prefix_.put_mission("notes.txt", mission_of_types({"NOTAMISSION"}));
    fs::create_directory(prefix_.file("folder.ota"));
    const UnitTypeScan scan = scan_unit_types(sources());
    EXPECT_EQ(scan.catalogue.names(), (std::vector<std::string>{"ARMPW", "CORAK", "CORSTORM"}));
    EXPECT_EQ(scan.catalogue.missions().size(), 2U);
    EXPECT_EQ(scan.notes, std::vector<std::string>{});
}

// A type counts only inside a section and only on a unit's type line after its "{". These give
// nothing: a unit before the first section, a header with no brace, an empty type, a type holding
// ";", and a block closed at once.
TEST_F(UnitTypeScanTest, LearnsOnlyTypesThatStandWhereTheEditorReadsThem) {
    Lines lines{"[unit0]", "{",      "type=OUTSIDE;", "[Schema 0]", "[unit0]",    "[unit1]",
                "{",       "type=;", "[unit2]",       "{",          "type=A;B;",  "[unit3]",
                "{",       "}",      "[unit4]",       "{",          "type=CORAK;"};
    prefix_.put_mission("Cc01.ota", crlf_lines(lines));
    EXPECT_EQ(scan_unit_types(sources()).catalogue.names(), std::vector<std::string>{"CORAK"});
}

// Lines starting with "#" and blank lines are skipped, blanks at the ends are trimmed but inner
// ones kept, LF and CRLF both end a line, and a repeated name counts once. Note line numbers count
// every line from 1.
TEST_F(UnitTypeScanTest, ReadsTheUsersListOneNameALine) {
    write_bytes(
        sources().user_list,
        "# my own units\r\nCORNEW\r\n\r\n  armnew\t\r\nMOD TANK\nCORNEW\n\xce\xa9MEGA\n\xff\n");
    const UnitTypeScan scan = scan_unit_types(sources());
    EXPECT_EQ(scan.catalogue.names(), (std::vector<std::string>{"CORNEW", "MOD TANK", "armnew"}));
    const std::string list = path_text(sources().user_list);
    EXPECT_EQ(scan.notes,
              (std::vector<std::string>{
                  list + ", line 7: \"\xce\xa9MEGA\" holds characters that a mission cannot hold; "
                         "it is left out.",
                  list + ", line 8: the line is not UTF-8 text; it is left out."}));
}

// A missing maps folder, a missing list file and empty sources are all quietly nothing.
TEST_F(UnitTypeScanTest, FindsNothingAndSaysNothingWithoutFolderOrList) {
    fs::remove_all(prefix_.maps_folder());
    const UnitTypeScan scan = scan_unit_types(sources());
    EXPECT_TRUE(scan.catalogue.empty());
    EXPECT_EQ(scan.notes, std::vector<std::string>{});
    EXPECT_TRUE(scan_unit_types({}).catalogue.empty());
}

TEST_F(UnitTypeScanTest, NamesAMissionItCannotReadAndGoesOn) {
    // One line more than max_mission_lines makes Cc01 unreadable, while Cc02 is still scanned.
    prefix_.put_mission("Cc01.ota", numbered_lines(max_mission_lines + 1));
    prefix_.put_mission("Cc02.ota", mission_of_types({"CORAK"}));
    const UnitTypeScan scan = scan_unit_types(sources());
    EXPECT_EQ(scan.catalogue.names(), std::vector<std::string>{"CORAK"});
    ASSERT_EQ(scan.notes.size(), 1U);
    EXPECT_NE(scan.notes[0].find("Cc01.ota\": it has more lines than a mission holds."),
              std::string::npos)
        << scan.notes[0];
}

// On Windows, APPDATA decides where the list goes, and it is put back afterwards. fs::equivalent
// matches the maps folder however its path is spelled.
TEST_F(UnitTypeScanTest, FindsTheGameFolderAndTheListWhereTheEnvironmentSays) {
#ifdef _WIN32
    const std::optional<std::string> previous = environment("APPDATA");
    set_environment("APPDATA", prefix_.root().string());
    const fs::path list = prefix_.root() / "kestrel" / "unit-types.txt";
#else
    const fs::path list = prefix_.configuration_folder() / "unit-types.txt";
#endif
    const UnitTypeSources found = installed_unit_type_sources();
    EXPECT_TRUE(fs::equivalent(found.mission_folder, prefix_.maps_folder()));
    EXPECT_EQ(found.user_list, list);
#ifdef _WIN32
    set_environment("APPDATA", previous);
#endif
}

#ifndef _WIN32
// An unset or relative XDG_CONFIG_HOME is not used, and the list falls back to
// HOME/.config/kestrel.
TEST_F(UnitTypeScanTest, TakesTheListFromTheHomeFolderWithoutAnAbsoluteConfigurationFolder) {
    const auto previous = environment("XDG_CONFIG_HOME");
    for (const std::optional<std::string>& unusable :
         {std::optional<std::string>{}, std::optional<std::string>{"relative"}}) {
        set_environment("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(installed_unit_type_sources().user_list,
                  fs::path(*environment("HOME")) / ".config" / "kestrel" / "unit-types.txt");
    }
    set_environment("XDG_CONFIG_HOME", previous);
}
#endif

} // namespace
} // namespace kestrel::tests
