#include "user_input.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace kestrel::tests {

void retype(QLineEdit* field, const QString& keys) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar key : keys) {
        // QTest names keys for ASCII characters only; others come as text, as a keyboard layout
        // gives them.
        if (key.unicode() < 0x80)
            QTest::keyClick(field, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(key), {});
    }
}

void press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void press_on_window(QWidget& window, const QKeySequence& keys) {
    QWidget* top = window.window();
    // Shortcuts are offered to the focus first: a field with typing of its own would take them.
    // The offscreen platform does not make the window active again after a message box.
    QApplication::setActiveWindow(top);
    top->setFocus();
    const QKeyCombination key = keys[0];
    QTest::keyClick(top, key.key(), key.keyboardModifiers());
}

} // namespace kestrel::tests
