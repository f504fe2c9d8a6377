#include "app/command_line.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrel {
namespace {

const std::string see_help = "; see kestrel --help";

bool given(const std::vector<std::string>& arguments,
           std::initializer_list<std::string_view> names) {
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return std::find(names.begin(), names.end(), argument) != names.end();
    });
}

bool is_option(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

CommandLine usage_error(std::string error) {
    return {Start::usage_error, {}, std::move(error) + see_help};
}

#if !defined(_WIN32) && !defined(__APPLE__)

bool platform_has_display(std::string_view platform, const Environment& environment) {
    platform = platform.substr(0, platform.find(':')); // options follow a colon
    if (platform.empty())
        return !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty();
    if (platform == "xcb")
        return !environment("DISPLAY").empty();
    if (platform.starts_with("wayland"))
        return !environment("WAYLAND_DISPLAY").empty();
    // offscreen, minimal, vnc, linuxfb, eglfs and the like draw without a display server.
    return true;
}

#endif

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    if (given(arguments, {"--help", "-h"}))
        return {Start::help, {}, {}};
    if (given(arguments, {"--version"}))
        return {Start::version, {}, {}};
    if (arguments.empty())
        return {Start::chooser, {}, {}};
    const bool map_settings = arguments.front() == "--map-settings";
    const std::size_t files = arguments.size() - (map_settings ? 1 : 0);
    const auto unknown =
        std::find_if(arguments.begin() + (map_settings ? 1 : 0), arguments.end(),
                     [](const std::string& argument) { return is_option(argument); });
    if (unknown != arguments.end() && *unknown == "--map-settings")
        return usage_error("--map-settings comes before the mission file");
    if (unknown != arguments.end())
        return usage_error("unknown option \"" + *unknown + "\"");
    if (files == 0)
        return usage_error("--map-settings needs the mission file to open");
    if (files > 1)
        return usage_error("one mission file at a time");
    return {map_settings ? Start::map_settings_editor : Start::unit_editor, arguments.back(), {}};
}

std::string help_text() {
    return "Usage: kestrel [FILE | --map-settings FILE]\n"
           "Edits the campaign mission files (.ota) of a real-time strategy game.\n"
           "\n"
           "Without FILE the mission chooser opens on the game's mission folder.\n"
           "  FILE                  open the mission file FILE in the unit editor\n"
           "  --map-settings FILE   open the mission file FILE in the map settings editor\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n";
}

std::string version_text() {
    return "kestrel " KESTREL_VERSION;
}

std::string no_display_text() {
    return "kestrel: no display to show its windows on; run it in a desktop session (with DISPLAY "
           "or WAYLAND_DISPLAY set)";
}

std::string process_environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

bool display_available([[maybe_unused]] const Environment& environment) {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    const std::string platforms = environment("QT_QPA_PLATFORM");
    // A list separated by ";" names platforms to try in turn.
    std::string_view rest = platforms;
    while (true) {
        const std::size_t end = rest.find(';');
        if (platform_has_display(rest.substr(0, end), environment))
            return true;
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
#endif
}

} // namespace kestrel
