/*
 * Parses the program's arguments into a CommandLine and supplies the texts and checks needed
 * before Qt starts. parse_command_line walks the arguments once, recording flags, file positions
 * and the first misuse, then picks a Start mode by a fixed priority. Qt's own options are
 * recognised only so that they and their values are skipped, though -platform and -display are
 * also kept for display_available. display_available lays those two values over the environment,
 * as Qt would see it, and tries each platform listed in QT_QPA_PLATFORM until one can draw.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrel {
namespace {

// Appended to every usage error, so texts passed to usage_error end without it.
const std::string see_help = "; see kestrel --help";

// Qt's own options, as QApplication, QGuiApplication and the platform plugins read them, and the
// older X11 ones that Qt's documentation still names and Qt 6 passes over.
// clang-format off
constexpr std::string_view qt_flags[] = {
    "-reverse", "-widgetcount", "-testability", "-qdevel", "-qdebug", "-nograb", "-dograb",
    "-sync", "-cmap"};
constexpr std::string_view qt_options_with_value[] = {
    "-style", "-stylesheet", "-platform", "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session", "-qmljsdebugger", "-display",
    "-geometry", "-title", "-icon", "-name", "-visual", "-ncols", "-fn", "-font", "-bg",
    "-background", "-fg", "-foreground", "-btn", "-button", "-im", "-inputstyle"};
// clang-format on

// The options Qt also reads as -option=value.
constexpr std::string_view qt_options_joined[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// A lone "-" is not an option, so it is taken as a file name.
bool is_option(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

bool listed(std::string_view name, const auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

CommandLine usage_error(std::string error) {
    CommandLine command;
    command.start = Start::usage_error;
    command.error = std::move(error) + see_help;
    return command;
}

#if !defined(_WIN32) && !defined(__APPLE__)

bool platform_has_display(std::string_view platform, const Environment& environment) {
    platform = platform.substr(0, platform.find(':')); // options follow a colon
    // An empty platform means none was chosen, so either display variable is enough.
    if (platform.empty())
        return !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty();
    if (platform == "xcb")
        return !environment("DISPLAY").empty();
    // Covers wayland and every name beginning with it, such as wayland-egl.
    if (platform.starts_with("wayland"))
        return !environment("WAYLAND_DISPLAY").empty();
    // offscreen, minimal, vnc, linuxfb, eglfs and the like draw without a display server.
    return true;
}

#endif

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine command;
    // Until a -- is met, every argument counts as one Qt may see. A -- lowers the count to its own
    // position, hiding it and everything after it from Qt.
    command.qt_arguments = arguments.size();
    bool help = false;
    bool version = false;
    bool map_settings = false;
    bool check = false;
    bool diff = false;
    std::vector<std::size_t> files;
    std::string error; // the first wrong use; --help and --version still win over it
    // Later misuses are dropped, so the reported error is always the earliest one.
    const auto wrong = [&error](std::string message) {
        if (error.empty())
            error = std::move(message);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After --, every argument is a file, even one starting with - and even a second --.
        if (i >= command.qt_arguments || !is_option(argument)) {
            files.push_back(i);
        } else if (argument == "--") {
            command.qt_arguments = i;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--json") {
            command.json = true;
        } else if (argument == "--diff") {
            diff = true;
        } else if (argument == "--map-settings") {
            map_settings = true;
            // Only files already collected trigger this, so "a.ota --map-settings" is an error
            // while "--map-settings a.ota" is not.
            if (!files.empty())
                wrong("--map-settings comes before the mission file");
        } else {
            // Qt takes --style as -style.
            const std::string_view name =
                std::string_view(argument).substr(argument.starts_with("--") ? 1 : 0);
            if (listed(name, qt_flags))
                continue;
            if (std::any_of(std::begin(qt_options_joined), std::end(qt_options_joined),
                            [name](std::string_view joined) { return name.starts_with(joined); }))
                continue;
            // Other -name=value forms, such as -platform=x, are in no table and are refused as
            // unknown.
            if (!listed(name, qt_options_with_value)) {
                wrong("unknown option \"" + argument + "\"");
            } else if (i + 1 == arguments.size()) {
                wrong("option \"" + argument + "\" needs a value");
            } else {
                // The value is consumed here, so in "-style fusion x.ota" only x.ota becomes a
                // file. A later -platform or -display overwrites an earlier one.
                const std::string& value = arguments[++i];
                if (name == "-platform")
                    command.platform = value;
                else if (name == "-display")
                    command.display = value;
            }
        }
    }
    // This order sets precedence. Help and then version ignore any misuse, a misuse comes before
    // every combination check, and --check with --diff is refused before either is examined. For
    // example, "--json a.ota b.ota" fails with "--json goes with --check", not with the one-file
    // message.
    if (help) {
        command.start = Start::help;
    } else if (version) {
        command.start = Start::version;
    } else if (!error.empty()) {
        return usage_error(error);
    } else if (check && diff) {
        return usage_error("--check and --diff do not go together");
    } else if (check) {
        if (map_settings)
            return usage_error("--check opens no editor, so it takes no --map-settings");
        if (files.empty())
            return usage_error("--check needs a mission file or folder to check");
        command.start = Start::check;
        // checked and checked_positions are filled together, so each index refers to the same
        // argument in both.
        for (const std::size_t position : files) {
            command.checked.emplace_back(arguments[position]);
            command.checked_positions.push_back(position);
        }
    } else if (command.json) {
        return usage_error("--json goes with --check");
    } else if (diff) {
        if (map_settings)
            return usage_error("--diff compares files without opening an editor");
        if (files.size() != 2)
            return usage_error("--diff needs two mission files");
        command.start = Start::diff;
        command.file_position = files[0];
        command.file = arguments[files[0]];
        command.other_file_position = files[1];
        command.other_file = arguments[files[1]];
    } else if (files.size() > 1) {
        return usage_error("one mission file at a time");
    } else if (files.empty()) {
        if (map_settings)
            return usage_error("--map-settings needs the mission file to open");
        command.start = Start::chooser;
    } else {
        // By elimination exactly one file remains here.
        command.start = map_settings ? Start::map_settings_editor : Start::unit_editor;
        command.file_position = files.front();
        command.file = arguments[files.front()];
    }
    return command;
}

std::string help_text() {
#if defined(_WIN32)
    const std::string recovery_folder = "%LOCALAPPDATA%\\kestrel\\.\n";
#else
    const std::string recovery_folder =
        "$XDG_STATE_HOME/kestrel/\n(~/.local/state/kestrel/ when XDG_STATE_HOME is not set).\n";
#endif
    return "Usage: kestrel [QT-OPTION]... [[--map-settings] [--] FILE]\n"
           "  or:  kestrel --check [--json] [--] FILE...\n"
           "  or:  kestrel --diff [--] FILE OTHER_FILE\n"
           "Edits the campaign mission files (.ota) of a real-time strategy game.\n"
           "\n"
           "Without FILE the mission chooser opens on the game's mission folder.\n"
           "  FILE                  open the mission file FILE in the unit editor\n"
           "  --map-settings FILE   open the mission file FILE in the map settings editor\n"
           "  --check FILE...       check the missions, or the .ota missions of a folder, without\n"
           "                        a window: one line per problem, FILE:LINE: error|warning: "
           "text\n"
           "  --json                with --check, write the problems as JSON\n"
           "  --diff FILE OTHER_FILE\n"
           "                        print what differs from FILE to OTHER_FILE, one change a\n"
           "                        line: map settings, units added, removed and changed per\n"
           "                        difficulty, other lines; no display needed; exit status 0\n"
           "                        when they hold the same lines, 1 when they differ, 2 when\n"
           "                        one cannot be read\n"
           "  --                    end of the options: FILE follows, even if it starts with -\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "--check exits with 0 when it finds no problem, 1 when it finds some, and 2 when a\n"
           "file cannot be read. Unit types are checked against those of the game's missions and\n"
           "of unit-types.txt in the configuration folder.\n"
           "\n"
           "Keys in the editors:\n"
           "  Ctrl+S                Save Changes in both editors, then write the file\n"
           "  Ctrl+Z                undo the last change; Ctrl+Shift+Z or Ctrl+Y redoes it\n"
           "  Ctrl+E                the other editor of the same mission\n"
           "  Ctrl+O                close the mission, asking first about unsaved changes,\n"
           "                        and choose another (in the chooser: open a mission file\n"
           "                        from any folder)\n"
           "  F1                    every key of the windows\n"
           "\n"
           "Unsaved changes are kept, until they are saved or discarded, in a recovery file\n"
           "that the next opening of the mission offers back: MISSION-DIGEST-EDITOR.recovery\n"
           "in " +
           recovery_folder +
           "\n"
           "Qt's standard options are accepted and passed to Qt, such as -style NAME,\n"
           "-platform NAME, -reverse or -qwindowgeometry WIDTHxHEIGHT+X+Y.\n";
}

std::string version_text() {
    // KESTREL_VERSION must expand to a string literal, since it is joined to "kestrel " at compile
    // time.
    return "kestrel " KESTREL_VERSION;
}

std::string no_display_text() {
    return "kestrel: no display to show its windows on; run it in a desktop session (with DISPLAY "
           "or WAYLAND_DISPLAY set)";
}

std::string process_environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // A variable set to an empty string is treated the same as an unset one.
    return value ? value : "";
}

bool display_available([[maybe_unused]] const Environment& environment,
                       [[maybe_unused]] const CommandLine& command) {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    // Values given by -platform and -display take the place of QT_QPA_PLATFORM and DISPLAY; every
    // other name is read from the given environment.
    const Environment qt_sees = [&](std::string_view name) {
        if (name == "QT_QPA_PLATFORM" && !command.platform.empty())
            return command.platform;
        if (name == "DISPLAY" && !command.display.empty())
            return command.display;
        return environment(name);
    };
    const std::string platforms = qt_sees("QT_QPA_PLATFORM");
    // A list separated by ";" names platforms to try in turn.
    std::string_view rest = platforms;
    // With QT_QPA_PLATFORM unset, the empty string is tried once and either display variable
    // decides. With "wayland;xcb" and only DISPLAY set, wayland fails, xcb succeeds and the result
    // is true. The loop returns false only after the last entry fails.
    while (true) {
        const std::size_t end = rest.find(';');
        if (platform_has_display(rest.substr(0, end), qt_sees))
            return true;
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
#endif
}

} // namespace kestrel
