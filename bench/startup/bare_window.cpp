// The least a Qt Widgets program does to show a window: what the editor's start is measured
// against. Built a second time with one line of text in the window, to show what the first text
// costs (Qt sets up its font database then), and a third time with the chooser's controls and
// captions in their places, drawn by Qt alone: what the chooser cannot do without.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

[[maybe_unused]] void add_the_choosers_controls(QWidget& window) {
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(0, 0, 241, 241);
    auto* core = new QRadioButton(QStringLiteral("&Core"), frame);
    core->setGeometry(160, 24, 57, 17);
    core->setChecked(true);
    (new QRadioButton(QStringLiteral("&Arm"), frame))->setGeometry(160, 48, 49, 17);
    auto* number = new QComboBox(frame);
    number->setEditable(true);
    for (int mission = 1; mission <= 25; ++mission)
        number->addItem(QStringLiteral("%1").arg(mission, 2, 10, QLatin1Char('0')));
    number->setGeometry(24, 40, 81, 21);
    auto* label = new QLabel(QStringLiteral("Mission &Number"), frame);
    label->setBuddy(number);
    label->setGeometry(24, 24, 81, 17);
    (new QPushButton(QStringLiteral("&Open a Mission File..."), frame))
        ->setGeometry(40, 168, 169, 25);
    (new QPushButton(QStringLiteral("Edit &Units"), frame))->setGeometry(40, 208, 73, 25);
    (new QPushButton(QStringLiteral("Edit &Map Settings"), frame))->setGeometry(112, 208, 97, 25);
    core->setFocus();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(247, 246);
#if defined(BARE_WINDOW_WITH_TEXT)
    new QLabel(QStringLiteral("Mission Number"), &window);
#elif defined(BARE_WINDOW_WITH_CAPTIONS)
    add_the_choosers_controls(window);
#endif
    window.show();
    return application.exec();
}
