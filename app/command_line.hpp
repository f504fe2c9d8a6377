#pragma once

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
    help,                // --help or -h, anywhere
    version,             // --version, anywhere
    usage_error,
};

struct CommandLine {
    Start start = Start::chooser;
    std::filesystem::path file;
    std::string error; // for a usage error: one line, without the program's name
};

// The arguments after the program's name.
[[nodiscard]] CommandLine parse_command_line(const std::vector<std::string>& arguments);

[[nodiscard]] std::string help_text();
[[nodiscard]] std::string version_text();
[[nodiscard]] std::string no_display_text();

// A variable of the environment; empty when unset.
using Environment = std::function<std::string(std::string_view name)>;
[[nodiscard]] std::string process_environment(std::string_view name);

// Whether Qt will find a display to show windows on: on Linux and the like an X or Wayland
// server named in the environment, unless QT_QPA_PLATFORM names a platform that needs none
// (offscreen, for one). Decided before Qt starts, which would abort without one.
[[nodiscard]] bool display_available(const Environment& environment);

} // namespace kestrel
