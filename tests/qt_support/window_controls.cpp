#include "window_controls.hpp"

#include "window_support/controls.hpp"
#include "window_support/twips.hpp"

#include <QApplication>
#include <QDebug>

#include <algorithm>

namespace kestrel::tests {

QString caption_text(const QString& caption) {
    return without_alt_key(caption);
}

QLabel* label(const QWidget& window, const QString& caption) {
    for (QLabel* found : window.findChildren<QLabel*>())
        if (caption_text(found->text()) == caption)
            return found;
    qFatal("no label %s", qPrintable(caption));
}

QStringList misplaced(const std::vector<ExpectedPlace>& places) {
    QStringList wrong;
    for (const ExpectedPlace& place : places) {
        const QRect expected = rect_from_twips(
            {place.twips.x(), place.twips.y(), place.twips.width(), place.twips.height()});
        if (place.control->geometry() == expected)
            continue;
        QString name = place.control->objectName();
        if (const auto* caption = qobject_cast<const QLabel*>(place.control))
            name = caption->text();
        QString line;
        QDebug(&line) << name << place.control->geometry() << "instead of" << expected;
        wrong << line;
    }
    return wrong;
}

QStringList object_names(const std::vector<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* control : controls)
        names << control->objectName();
    return names;
}

QStringList visible_windows() {
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            names << widget->objectName();
    return names;
}

std::vector<QWidget*> tab_order(const QWidget& window, QWidget* first) {
    std::vector<QWidget*> order;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            order.push_back(widget);
    if (const auto start = std::find(order.begin(), order.end(), first); start != order.end())
        std::rotate(order.begin(), start, order.end());
    return order;
}

} // namespace kestrel::tests
