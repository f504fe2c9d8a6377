#include "app/editor_windows.hpp"
#include "document/mission_document.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setFont(kestrel::editor_font());

    kestrel::MissionDocument document;
    kestrel::EditorWindows windows(document);
    windows.start();
    return QApplication::exec();
}
