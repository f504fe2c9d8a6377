#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

enum class Start {
    chooser,             // no argument: choose a mission by side and number
    unit_editor,         // FILE
    map_settings_editor, // --map-settings FILE
    help,                // --help or -h, anywhere before --
    version,             // --version, anywhere before --
    check,               // --check [--json] FILE...: no window, only the mission checks
    diff,                // --diff FILE OTHER_FILE: print what differs, without windows
    usage_error,
};

struct CommandLine {
    Start start = Start::chooser;
    std::filesystem::path file;
    std::string error; // for a usage error: one line, without the program's name
    // The second file of --diff.
    std::filesystem::path other_file;
    // Where FILE and the other file stand among the arguments, for reading them again in another
    // encoding.
    std::size_t file_position = 0;
    // For --check: the files and folders to check, in order, where each stands among the
    // arguments, and whether the findings are to be written as JSON.
    std::vector<std::filesystem::path> checked;
    std::vector<std::size_t> checked_positions;
    bool json = false;
    std::size_t other_file_position = 0;
    // How many arguments Qt is to see: those before --, so that a file named like one of Qt's
    // options is not taken for one.
    std::size_t qt_arguments = 0;
    // The last -platform and -display given, which Qt prefers to QT_QPA_PLATFORM and DISPLAY.
    std::string platform;
    std::string display;
};

// The arguments after the program's name. Qt's own options (-style fusion, -platform offscreen,
// -reverse and the like) are accepted, with their values, and left for QApplication to read.
[[nodiscard]] CommandLine parse_command_line(const std::vector<std::string>& arguments);

[[nodiscard]] std::string help_text();
[[nodiscard]] std::string version_text();
[[nodiscard]] std::string no_display_text();

// A variable of the environment; empty when unset.
using Environment = std::function<std::string(std::string_view name)>;
[[nodiscard]] std::string process_environment(std::string_view name);

// Whether Qt will find a display to show windows on: on Linux and the like an X or Wayland
// server named in the environment or by -display, unless -platform or QT_QPA_PLATFORM names a
// platform that needs none (offscreen, for one). Decided before Qt starts, which would abort
// without one.
[[nodiscard]] bool display_available(const Environment& environment, const CommandLine& command);

} // namespace kestrel
