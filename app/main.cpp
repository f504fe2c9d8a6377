#include "app/check_command.hpp"
#include "app/command_line.hpp"
#include "app/editor_windows.hpp"
#include "app/mission_diff.hpp"
#include "app/termination_signals.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/editor_icon.hpp"
#include "window_support/readability.hpp"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

namespace {

// argv spells the arguments in the code page, which may lack some of their characters; Windows
// keeps the command line in UTF-16. Read from there at the place the parser found the argument,
// since Qt's arguments() leaves out the ones Qt read, by value.
std::filesystem::path utf16_argument(int argc, char* argv[], std::size_t position) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // A C runtime that expands wildcards gives argv other arguments than the command line.
    const bool same = arguments && count == argc && position < static_cast<std::size_t>(argc);
    const std::filesystem::path argument =
        same ? std::filesystem::path(arguments[position]) : std::filesystem::path(argv[position]);
    LocalFree(arguments);
    return argument;
}

} // namespace
#endif

namespace {

// The argument at position (counted after the program's name) as the user typed it.
std::filesystem::path file_argument([[maybe_unused]] int argc, char* argv[], std::size_t position) {
#ifdef _WIN32
    return utf16_argument(argc, argv, position + 1);
#else
    return argv[position + 1];
#endif
}

// The files and folders --check names, as the system spells them.
std::vector<std::filesystem::path> checked_paths(int argc, char* argv[],
                                                 const kestrel::CommandLine& command) {
    std::vector<std::filesystem::path> paths;
    for (const std::size_t position : command.checked_positions)
        paths.push_back(file_argument(argc, argv, position));
    return paths;
}

} // namespace

int main(int argc, char* argv[]) {
    using kestrel::Start;
    const kestrel::CommandLine command =
        kestrel::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.start) {
    case Start::diff:
        return kestrel::print_mission_diff(file_argument(argc, argv, command.file_position),
                                           file_argument(argc, argv, command.other_file_position),
                                           std::cout, std::cerr);
    case Start::help:
        std::cout << kestrel::help_text();
        return 0;
    case Start::version:
        std::cout << kestrel::version_text() << '\n';
        return 0;
    case Start::usage_error:
        std::cerr << "kestrel: " << command.error << '\n';
        return 2;
    case Start::check:
        return kestrel::run_check(checked_paths(argc, argv, command), command.json,
                                  kestrel::installed_unit_type_sources(), std::cout, std::cerr);
    default:
        break;
    }
    // Qt aborts with a message of its own when it finds no display.
    if (!kestrel::display_available(kestrel::process_environment, command)) {
        std::cerr << kestrel::no_display_text() << '\n';
        return 1;
    }

    kestrel::end_at_once_on_termination_signals();
    // Qt reads its own options from what it is given, and takes them out; it is not given what
    // follows --, which is a file whatever its name.
    int qt_argc = 1 + static_cast<int>(command.qt_arguments);
    QApplication application(qt_argc, argv);
    QApplication::setFont(kestrel::editor_font());
    QApplication::setPalette(kestrel::readable_palette(QApplication::palette()));
    // Drawn from its picture once the first window shows: loading the picture's reader would
    // hold that window up.
    QTimer::singleShot(0, &application,
                       [] { QApplication::setWindowIcon(kestrel::editor_icon()); });

    kestrel::EditorWindows windows;
    kestrel::keep_recovery_on_termination_signals(application,
                                                  [&windows] { windows.keep_recovery_now(); });
    if (command.start == Start::chooser) {
        windows.start();
    } else {
        const kestrel::Status opened =
            windows.start_with(file_argument(argc, argv, command.file_position),
                               command.start == Start::unit_editor ? kestrel::Editor::units
                                                                   : kestrel::Editor::map_settings);
        if (!opened.ok()) {
            std::cerr << opened.message() << '\n';
            return 1;
        }
    }
    return QApplication::exec();
}
