#include "window_controls.hpp"

namespace kestrel::testing {

QStringList focus_chain_among(const QWidget& window, const QStringList& names) {
    QStringList chain;
    for (const QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain())
        if (names.contains(widget->objectName()))
            chain << widget->objectName();
    return chain;
}

} // namespace kestrel::testing
