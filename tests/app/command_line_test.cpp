#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kestrel {
namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    Start start;
    std::string file;
    std::string error;
};

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, TellsHowToStart) {
    const ParseCase& expected = GetParam();
    const CommandLine command = parse_command_line(expected.arguments);
    EXPECT_EQ(command.start, expected.start);
    EXPECT_EQ(command.file, expected.file);
    EXPECT_EQ(command.error, expected.error);
}

const std::string see_help = "; see kestrel --help";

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
        ParseCase{"Dash", {"-"}, Start::unit_editor, "-", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpNamesEveryUseAndVersionTheProgram) {
    for (const char* use : {"FILE", "--map-settings FILE", "--help", "--version"})
        EXPECT_NE(help_text().find(use), std::string::npos) << use;
    EXPECT_EQ(version_text().rfind("kestrel ", 0), 0U);
    EXPECT_EQ(no_display_text().find('\n'), std::string::npos);
}

#if !defined(_WIN32) && !defined(__APPLE__)

struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> variables;
    bool available;
};

class DisplayAvailable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayAvailable, FollowsThePlatformQtWillUse) {
    const auto& variables = GetParam().variables;
    const Environment environment = [&variables](std::string_view name) {
        const auto found = variables.find(std::string(name));
        return found == variables.end() ? std::string() : found->second;
    };
    EXPECT_EQ(display_available(environment), GetParam().available);
}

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
        DisplayCase{"NoFallbackFound", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

} // namespace
} // namespace kestrel
