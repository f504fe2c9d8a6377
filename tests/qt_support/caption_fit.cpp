#include "caption_fit.hpp"
#include "window_controls.hpp"

#include "window_support/editor_font.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace kestrel::tests {
namespace {

// A push button's size hint has a minimum width of its own; the caption needs its text and the
// button's margins and frame.
int room_needed(const QPushButton& button) {
    const QStyle* style = button.style();
    return button.fontMetrics().horizontalAdvance(caption_text(button.text())) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

// A box that takes typed text shows its choices in its text field, beside the arrow.
int room_needed(const QComboBox& box) {
    int widest = 0;
    for (int item = 0; item < box.count(); ++item)
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(box.itemText(item)));
    return widest + box.width() - box.lineEdit()->contentsRect().width();
}

QStringList controls_cut_short_in_current_font(const QWidget& window) {
    QStringList cut_short;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        int needed = 0;
        const auto* box = qobject_cast<const QComboBox*>(control);
        if (const auto* button = qobject_cast<const QPushButton*>(control))
            needed = room_needed(*button);
        else if (box && box->isEditable())
            needed = room_needed(*box);
        else if (qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control) ||
                 qobject_cast<const QRadioButton*>(control) || box)
            needed = control->sizeHint().width();
        if (needed > control->width())
            cut_short << QStringLiteral("%1 needs %2 of %3 pixels in %4")
                             .arg(control->objectName())
                             .arg(needed)
                             .arg(control->width())
                             .arg(QFontInfo(control->font()).family());
    }
    return cut_short;
}

// Where Windows' Tahoma is not installed, Wine's, made to its metrics, stands in for it.
void add_stand_in_for_tahoma() {
    static const int added =
        QFontDatabase::addApplicationFont(QStringLiteral(KESTREL_TAHOMA_STAND_IN));
    Q_UNUSED(added);
}

// The windows that exist take the new font when its event comes, which is posted.
void use_application_font(const QFont& font) {
    QApplication::setFont(font);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
}

} // namespace

QStringList controls_cut_short(const QWidget& window) {
    add_stand_in_for_tahoma();
    const QFont previous = QApplication::font();
    QStringList cut_short;
    for (const QFont& font : editor_fonts()) {
        if (QFontInfo(font).family() != font.family()) {
            cut_short << QStringLiteral("%1 is not installed here (%2 stands in)")
                             .arg(font.family(), QFontInfo(font).family());
            continue;
        }
        use_application_font(font);
        cut_short << controls_cut_short_in_current_font(window);
    }
    use_application_font(previous);
    return cut_short;
}

} // namespace kestrel::tests
