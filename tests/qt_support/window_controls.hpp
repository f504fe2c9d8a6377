#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace kestrel::tests {

// The control of window with the given object name, for a window's driver. A missing one ends the
// run at once: every later step would only fail on a null pointer.
template <typename Control> Control* control(const QWidget& window, const char* role) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(role));
    if (!found)
        qFatal("no control %s", role);
    return found;
}

// A caption as it reads, without the "&" that marks its Alt key.
[[nodiscard]] QString caption_text(const QString& caption);

// The label of window with the given caption (its Alt key's "&" aside); the run ends where there
// is none.
[[nodiscard]] QLabel* label(const QWidget& window, const QString& caption);

// Where a control of a window should stand, in twips from its container's top-left corner.
struct ExpectedPlace {
    QWidget* control;
    QRect twips;
};

// Those of places whose control stands elsewhere, each as a line naming it and both places.
[[nodiscard]] QStringList misplaced(const std::vector<ExpectedPlace>& places);

// The controls' object names, for a comparison that reads well when it fails.
[[nodiscard]] QStringList object_names(const std::vector<QWidget*>& controls);

// The object names of the top-level windows that are shown.
[[nodiscard]] QStringList visible_windows();

// The controls of window that take the focus, in the order in which Tab passes them, from first
// (the focus chain is a ring) or from the start of the chain. A control that hands its focus on
// to another (an editable box's own text field) is passed over, as Tab passes it.
[[nodiscard]] std::vector<QWidget*> tab_order(const QWidget& window, QWidget* first = nullptr);

} // namespace kestrel::tests
