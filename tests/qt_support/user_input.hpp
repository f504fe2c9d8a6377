#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace kestrel::tests {

// What every window's driver does as a user would.

// Replaces a field's text by typing, as the user would after selecting it all; any character may
// be typed.
void retype(QLineEdit* field, const QString& keys);

// Clicks the button or box with the mouse.
void press(QAbstractButton* button);

// Presses keys with the focus on the window itself, outside any field, where they reach the
// window's commands.
void press_on_window(QWidget& window, const QKeySequence& keys);

} // namespace kestrel::tests
