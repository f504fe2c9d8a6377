#include "window_support/setting_fields.hpp"

#include "window_logic/typed_text.hpp"

#include <QFont>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace kestrel {

void mark_not_a_setting(QWidget& control, Editing editing, bool marked) {
    QFont struck_through;
    struck_through.setStrikeOut(true);
    // An empty font inherits everything from the window again.
    control.setFont(marked ? struck_through : QFont());
    const QString note = QObject::tr("This line of the mission holds no \"=\": it is not a "
                                     "setting, and Save Changes leaves it as it is.");
    // The note follows whatever else the tooltip says about the field.
    QString tooltip = control.toolTip();
    tooltip.remove(QLatin1Char('\n') + note);
    tooltip.remove(note);
    if (marked)
        tooltip += tooltip.isEmpty() ? note : QLatin1Char('\n') + note;
    control.setToolTip(tooltip);
    if (editing == Editing::by_user)
        control.setEnabled(!marked);
}

void drop_typed_line_feeds(QLineEdit& field) {
    // textEdited comes before textChanged, so this still holds the text before the edit.
    auto before = std::make_shared<QString>(field.text());
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, before] { *before = field.text(); });
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field, before](const QString& text) {
        const QString kept = QString::fromStdU16String(
            without_typed_line_feeds(before->toStdU16String(), text.toStdU16String()));
        if (kept.size() == text.size())
            return;
        const auto dropped = static_cast<int>(text.size() - kept.size());
        const int cursor = field.cursorPosition();
        field.setText(kept);
        field.setCursorPosition(std::max(0, cursor - dropped));
    });
}

} // namespace kestrel
