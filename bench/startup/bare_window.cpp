// The least a Qt Widgets program does to show a window: what the editor's start is measured
// against. Built a second time with one line of text in the window, to show what the first text
// costs (Qt sets up its font database then).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(247, 246);
#ifdef BARE_WINDOW_WITH_TEXT
    new QLabel(QStringLiteral("Mission Number"), &window);
#endif
    window.show();
    return application.exec();
}
