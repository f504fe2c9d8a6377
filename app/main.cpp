#include "app/command_line.hpp"
#include "app/editor_windows.hpp"
#include "app/termination_signals.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using kestrel::Start;
    const kestrel::CommandLine command =
        kestrel::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.start) {
    case Start::help:
        std::cout << kestrel::help_text();
        return 0;
    case Start::version:
        std::cout << kestrel::version_text() << '\n';
        return 0;
    case Start::usage_error:
        std::cerr << "kestrel: " << command.error << '\n';
        return 2;
    default:
        break;
    }
    // Qt aborts with a message of its own when it finds no display.
    if (!kestrel::display_available(kestrel::process_environment)) {
        std::cerr << kestrel::no_display_text() << '\n';
        return 1;
    }

    kestrel::end_at_once_on_termination_signals();
    QApplication application(argc, argv);
    QApplication::setFont(kestrel::editor_font());

    kestrel::EditorWindows windows;
    if (command.start == Start::chooser) {
        windows.start();
    } else {
#ifdef _WIN32
        // argv spells the file's name in the code page, which may lack some of its characters;
        // Qt reads the command line as Windows keeps it, in UTF-16. The file comes last.
        const std::filesystem::path file = QCoreApplication::arguments().constLast().toStdWString();
#else
        const std::filesystem::path& file = command.file;
#endif
        const kestrel::Status opened = windows.start_with(
            file, command.start == Start::unit_editor ? kestrel::Editor::units
                                                      : kestrel::Editor::map_settings);
        if (!opened.ok()) {
            std::cerr << opened.message() << '\n';
            return 1;
        }
    }
    return QApplication::exec();
}
