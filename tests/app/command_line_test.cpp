/*
 * Unit-tests parse_command_line, the texts that go with it and the display check, without starting
 * the program. Table-driven suites list argument vectors with the expected Start, files, error and
 * argument positions, and each row is named so a failure points to it. The rows expect the parser
 * to leave Qt's own options and their values for QApplication and to treat -- as the end of
 * options. They also expect --help to win over anything before --, and a usage error to end with a
 * hint to --help. Outside Windows and Apple systems, display_available is tested against an
 * injected environment and Qt's -platform and -display options.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// One row of the table. file is what the program opens and stays empty for the chooser, help and
// usage errors; error stays empty unless start is usage_error.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    Start start;
    std::string file;
    std::string error{};
};

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, TellsHowToStart) {
    const ParseCase& expected = GetParam();
    const CommandLine command = parse_command_line(expected.arguments);
    EXPECT_EQ(command.start, expected.start);
    EXPECT_EQ(command.file, expected.file);
    EXPECT_EQ(command.error, expected.error);
}

// Every usage error ends with this hint, so the rows append it rather than repeat it.
const std::string see_help = "; see kestrel --help";

// The last argument names each instance after its row, as in
// Arguments/ParseCommandLine.TellsHowToStart/TwoFiles. In QtValueLooksLikeAnOption, --help is the
// value of -qwindowtitle and -x.ota is the value of -platform, so neither help nor a file is left
// and the chooser starts. In HelpWinsOverAnything, --help is chosen even though an unknown option
// came before it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLine,
    ::testing::Values(
        ParseCase{"Nothing", {}, Start::chooser, "", ""},
        ParseCase{"File", {"/backups/Cc03.ota"}, Start::unit_editor, "/backups/Cc03.ota", ""},
        ParseCase{"MapSettings",
                  {"--map-settings", "a b.ota"},
                  Start::map_settings_editor,
                  "a b.ota",
                  ""},
        ParseCase{"Help", {"--help"}, Start::help, "", ""},
        ParseCase{"ShortHelp", {"-h"}, Start::help, "", ""},
        ParseCase{"HelpWinsOverAnything", {"x.ota", "--bogus", "--help"}, Start::help, "", ""},
        ParseCase{"Version", {"--version"}, Start::version, "", ""},
        ParseCase{"UnknownOption",
                  {"--map", "x.ota"},
                  Start::usage_error,
                  "",
                  "unknown option \"--map\"" + see_help},
        ParseCase{"OptionAfterMapSettings",
                  {"--map-settings", "-x"},
                  Start::usage_error,
                  "",
                  "unknown option \"-x\"" + see_help},
        ParseCase{"MapSettingsAlone",
                  {"--map-settings"},
                  Start::usage_error,
                  "",
                  "--map-settings needs the mission file to open" + see_help},
        ParseCase{"TwoFiles",
                  {"a.ota", "b.ota"},
                  Start::usage_error,
                  "",
                  "one mission file at a time" + see_help},
        ParseCase{"MapSettingsLate",
                  {"a.ota", "--map-settings"},
                  Start::usage_error,
                  "",
                  "--map-settings comes before the mission file" + see_help},
        // A lone dash is a file name, as in most programs' usage.
        ParseCase{"Dash", {"-"}, Start::unit_editor, "-", ""},
        // Qt's own options, left for QApplication: their values are not files.
        ParseCase{"QtOptionsAroundTheFile",
                  {"-style", "fusion", "x.ota", "-reverse", "-qwindowgeometry", "640x480+0+0"},
                  Start::unit_editor,
                  "x.ota",
                  ""},
        ParseCase{"QtOptionsJoinedOrWithTwoDashes",
                  {"-style=fusion", "--platform", "offscreen", "-stylesheet=a.qss", "x.ota"},
                  Start::unit_editor,
                  "x.ota",
                  ""},
        ParseCase{"OldX11Options",
                  {"-fn", "fixed", "-bg", "black", "-cmap", "-sync", "-display", ":1", "x.ota"},
                  Start::unit_editor,
                  "x.ota",
                  ""},
        ParseCase{"QtOptionsAroundMapSettings",
                  {"-session", "s1", "--map-settings", "-widgetcount", "x.ota"},
                  Start::map_settings_editor,
                  "x.ota",
                  ""},
        ParseCase{"QtValueLooksLikeAnOption",
                  {"-qwindowtitle", "--help", "-platform", "-x.ota"},
                  Start::chooser,
                  "",
                  ""},
        ParseCase{"QtOptionWithoutItsValue",
                  {"x.ota", "-style"},
                  Start::usage_error,
                  "",
                  "option \"-style\" needs a value" + see_help},
        // Qt reads no -platform=NAME, so it would pass over it unseen.
        ParseCase{"JoinedFormQtDoesNotRead",
                  {"-platform=offscreen"},
                  Start::usage_error,
                  "",
                  "unknown option \"-platform=offscreen\"" + see_help},
        ParseCase{"EndOfOptions", {"--", "-style"}, Start::unit_editor, "-style", ""},
        ParseCase{
            "HelpAfterEndOfOptionsIsAFile", {"--", "--help"}, Start::unit_editor, "--help", ""},
        ParseCase{"MapSettingsAndEndOfOptions",
                  {"--map-settings", "--", "--map-settings"},
                  Start::map_settings_editor,
                  "--map-settings",
                  ""},
        ParseCase{"EndOfOptionsAlone", {"--"}, Start::chooser, "", ""},
        ParseCase{"TwoFilesAfterEndOfOptions",
                  {"a.ota", "--", "--"},
                  Start::usage_error,
                  "",
                  "one mission file at a time" + see_help}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows for --check. checked lists every file or folder in order, and positions gives each one's
// index in the arguments. In FilesAndFolders, a.ota, maps and b.ota stand at 0, 2 and 4, with
// --check and --json at 1 and 3.
struct CheckCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> checked; // empty for a usage error
    std::vector<std::size_t> positions;
    bool json = false;
    std::string error{};
};

class ParseCheck : public ::testing::TestWithParam<CheckCase> {};

// Start is check exactly when the row has no error, which keeps each row short.
TEST_P(ParseCheck, TakesEveryFileToCheck) {
    const CheckCase& expected = GetParam();
    const CommandLine command = parse_command_line(expected.arguments);
    EXPECT_EQ(command.start, expected.error.empty() ? Start::check : Start::usage_error);
    EXPECT_EQ(command.error, expected.error);
    EXPECT_EQ(command.checked,
              std::vector<std::filesystem::path>(expected.checked.begin(), expected.checked.end()));
    EXPECT_EQ(command.checked_positions, expected.positions);
    EXPECT_EQ(command.json, expected.json);
}

// In AfterEndOfOptions, --json at index 2 is taken as a file, so json stays false. --json without
// --check is a usage error, and so is --check together with --map-settings.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCheck,
    ::testing::Values(CheckCase{"OneFile", {"--check", "a.ota"}, {"a.ota"}, {1}},
                      CheckCase{"FilesAndFolders",
                                {"a.ota", "--check", "maps", "--json", "b.ota"},
                                {"a.ota", "maps", "b.ota"},
                                {0, 2, 4},
                                true},
                      CheckCase{"AfterEndOfOptions", {"--check", "--", "--json"}, {"--json"}, {2}},
                      CheckCase{"Nothing",
                                {"--check"},
                                {},
                                {},
                                false,
                                "--check needs a mission file or folder to check" + see_help},
                      CheckCase{"WithMapSettings",
                                {"--check", "--map-settings", "a.ota"},
                                {},
                                {},
                                false,
                                "--check opens no editor, so it takes no --map-settings" +
                                    see_help},
                      CheckCase{"JsonAlone",
                                {"--json", "a.ota"},
                                {},
                                {},
                                false,
                                "--json goes with --check" + see_help}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt is given the arguments before --, and the file is read again where it stands.
struct PositionCase {
    const char* name;
    std::vector<std::string> arguments;
    // Index of the file in the arguments. The file can be read from this index after Qt has
    // consumed the options before it.
    std::size_t file_position;
    // How many leading arguments are handed to Qt: all of them when there is no --, otherwise
    // those before it.
    std::size_t qt_arguments;
};

class ArgumentPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ArgumentPositions, PlaceTheFileAndTheEndOfQtsArguments) {
    const CommandLine command = parse_command_line(GetParam().arguments);
    EXPECT_EQ(command.file_position, GetParam().file_position);
    EXPECT_EQ(command.qt_arguments, GetParam().qt_arguments);
}

// In QtOptionsAfterTheFile, the second x.ota is the value of -style, so the file is at 0 and all 3
// arguments go to Qt. In AfterEndOfOptions, the file stands at 2, but only -reverse at 0 goes to
// Qt; -- and the file after it are withheld.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ArgumentPositions,
    ::testing::Values(PositionCase{"FileAlone", {"x.ota"}, 0, 1},
                      PositionCase{"QtOptionsAfterTheFile", {"x.ota", "-style", "x.ota"}, 0, 3},
                      PositionCase{
                          "QtOptionsBefore", {"-platform", "xcb", "x.ota", "-reverse"}, 2, 4},
                      PositionCase{"AfterEndOfOptions", {"-reverse", "--", "-reverse"}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --diff takes exactly two files, wherever they stand, and opens no editor.
TEST(DiffCommandLine, TakesTwoFilesToCompare) {
    // In the second row, --diff follows the first file and -- lets a name beginning with a dash be
    // the other file. In both rows other_file_position is the last index.
    for (const auto& [arguments, other] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--diff", "a.ota", "b.ota"}, "b.ota"},
             {{"a.ota", "--diff", "--", "-b.ota"}, "-b.ota"}}) {
        const CommandLine command = parse_command_line(arguments);
        EXPECT_EQ(command.start, Start::diff);
        EXPECT_EQ(command.file, "a.ota");
        EXPECT_EQ(command.other_file, other);
        EXPECT_EQ(command.other_file_position, arguments.size() - 1);
    }
    // An unknown option among the files still fails, while a trailing --help wins, as it does
    // without --diff.
    EXPECT_EQ(parse_command_line({"--diff", "a.ota", "--bogus", "b.ota"}).start, Start::usage_error)
        << "an unknown option among the files";
    EXPECT_EQ(parse_command_line({"--diff", "a.ota", "b.ota", "--help"}).start, Start::help);
    // One file, three files, and --map-settings with two files each give their own error, and all
    // of them end with the help hint.
    for (const auto& [arguments, error] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--diff", "a.ota"}, "--diff needs two mission files"},
             {{"--diff", "a.ota", "b.ota", "c.ota"}, "--diff needs two mission files"},
             {{"--diff", "--map-settings", "a.ota", "b.ota"},
              "--diff compares files without opening an editor"}})
        EXPECT_EQ(parse_command_line(arguments).error, error + see_help) << arguments.size();
}

TEST(CommandLineTexts, HelpNamesEveryUseAndVersionTheProgram) {
    for (const char* use :
         {"FILE", "--map-settings FILE", "--check FILE...", "--json", "--diff FILE OTHER_FILE",
          "--help", "--version", "Qt's standard", "Ctrl+S", "Ctrl+Z", "Ctrl+E", "Ctrl+O", "F1",
          "MISSION-DIGEST-EDITOR.recovery"})
        EXPECT_NE(help_text().find(use), std::string::npos) << use;
    // rfind starting from position 0 can only match at the very start, so this checks a prefix.
    EXPECT_EQ(version_text().rfind("kestrel ", 0), 0U);
    // The no-display text must be a single line, since it is printed with one newline after it.
    EXPECT_EQ(no_display_text().find('\n'), std::string::npos);
}

#if !defined(_WIN32) && !defined(__APPLE__)

// variables is the whole environment the check sees. arguments can add Qt's -platform and -display
// options.
struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> variables;
    bool available;
    std::vector<std::string> arguments = {};
};

class DisplayAvailable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayAvailable, FollowsThePlatformQtWillUse) {
    const auto& variables = GetParam().variables;
    // Names not in the table read as empty strings, the same as unset variables.
    const Environment environment = [&variables](std::string_view name) {
        const auto found = variables.find(std::string(name));
        return found == variables.end() ? std::string() : found->second;
    };
    EXPECT_EQ(display_available(environment, parse_command_line(GetParam().arguments)),
              GetParam().available);
}

// QT_QPA_PLATFORM decides first. xcb needs DISPLAY, and anything after its colon is ignored.
// wayland-egl counts as Wayland and needs WAYLAND_DISPLAY, and a list split by semicolons is
// satisfied if any entry is. If it is unset, either display variable is enough. In
// DisplayOptionIsNotWayland, -display gives an X display, but -platform wayland needs Wayland, so
// no display is available.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayAvailable,
    ::testing::Values(
        DisplayCase{"Nothing", {}, false}, DisplayCase{"X", {{"DISPLAY", ":0"}}, true},
        DisplayCase{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        DisplayCase{"Offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        DisplayCase{"XcbWithoutX", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, false},
        DisplayCase{"XcbWithOptions", {{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":1"}}, true},
        DisplayCase{
            "WaylandWithoutIt", {{"QT_QPA_PLATFORM", "wayland-egl"}, {"DISPLAY", ":1"}}, false},
        DisplayCase{"FallbackFound", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, true},
        DisplayCase{"NoFallbackFound", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        // Qt prefers its -platform and -display options to the environment.
        DisplayCase{"PlatformOption", {}, true, {"-platform", "offscreen"}},
        DisplayCase{"PlatformOptionOverEnvironment",
                    {{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}},
                    false,
                    {"-platform", "xcb"}},
        DisplayCase{"DisplayOption", {}, true, {"-display", ":1"}},
        DisplayCase{
            "DisplayOptionIsNotWayland", {}, false, {"-platform", "wayland", "-display", ":1"}}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

} // namespace
} // namespace kestrel
