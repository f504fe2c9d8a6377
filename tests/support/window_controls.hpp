#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kestrel::testing {

// The control of window with the given object name. A missing one ends the run at once: every
// later step would only fail on a null pointer.
template <typename Control> Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The object names of the top-level windows that are shown.
[[nodiscard]] QStringList visible_windows();

// Those of names that window's focus chain passes, in the order it passes them.
[[nodiscard]] QStringList focus_chain_among(const QWidget& window, const QStringList& names);

} // namespace kestrel::testing
