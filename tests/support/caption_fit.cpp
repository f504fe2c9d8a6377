#include "caption_fit.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace kestrel::testing {
namespace {

// A push button's size hint has a minimum width of its own; the caption needs its text and the
// button's margins and frame.
int room_needed(const QPushButton& button) {
    const QStyle* style = button.style();
    return button.fontMetrics().horizontalAdvance(button.text()) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

} // namespace

QStringList controls_cut_short(const QWidget& window) {
    QStringList cut_short;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        int needed = 0;
        if (const auto* button = qobject_cast<const QPushButton*>(control))
            needed = room_needed(*button);
        else if (qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control) ||
                 qobject_cast<const QRadioButton*>(control) ||
                 qobject_cast<const QComboBox*>(control))
            needed = control->sizeHint().width();
        if (needed > control->width())
            cut_short << QStringLiteral("%1 needs %2 of %3 pixels")
                             .arg(control->objectName())
                             .arg(needed)
                             .arg(control->width());
    }
    return cut_short;
}

} // namespace kestrel::testing
