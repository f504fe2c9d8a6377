// The least a Qt Widgets program does to show a window: what the editor's start is measured
// against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(247, 246);
    window.show();
    return application.exec();
}
