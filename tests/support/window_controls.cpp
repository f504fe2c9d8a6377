#include "window_controls.hpp"

#include <QApplication>

namespace kestrel::testing {

QStringList visible_windows() {
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            names << widget->objectName();
    return names;
}

QStringList focus_chain_among(const QWidget& window, const QStringList& names) {
    QStringList chain;
    for (const QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain())
        if (names.contains(widget->objectName()))
            chain << widget->objectName();
    return chain;
}

} // namespace kestrel::testing
