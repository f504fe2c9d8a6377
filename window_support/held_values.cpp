#include "window_support/held_values.hpp"

#include "window_logic/long_values.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/tints.hpp"

#include <QLineEdit>
#include <QObject>
#include <QPalette>

namespace kestrel {
namespace {

void hold(QLineEdit& field, std::string_view value) {
    field.setText(start_of_long_value(value));
    field.setCursorPosition(0);
    field.setReadOnly(true);
    QPalette tinted = field.palette();
    tinted.setColor(QPalette::Base, held_value_tint(unmarked_palette(field)));
    field.setPalette(tinted);
}

void release(QLineEdit& field) {
    field.setReadOnly(false);
    // An empty palette inherits the window's again.
    field.setPalette(QPalette());
}

} // namespace

QString start_of_long_value(std::string_view value) {
    return text_from_mission(shown_part_of(value)) + QChar(0x2026);
}

void HeldValues::show(QLineEdit& field, std::string_view value) {
    const auto held = held_.find(&field);
    if (too_long_to_edit(value)) {
        if (held != held_.end() && held->second == value)
            return;
        hold(field, value);
        held_.insert_or_assign(&field, std::string(value));
        return;
    }
    if (held != held_.end()) {
        held_.erase(held);
        release(field);
    } else if (mission_text_from(field.text()) == value) {
        return;
    }
    show_in_field(field, value);
}

std::string HeldValues::value_of(const QLineEdit& field) const {
    const auto held = held_.find(&field);
    return held != held_.end() ? held->second : mission_text_from(field.text());
}

void HeldValues::explain_in_tooltips() const {
    for (const auto& [field, value] : held_) {
        const QString note =
            QObject::tr("This value is %1 characters long, too long to edit here: the field shows "
                        "its start, and Save Changes keeps it as it stands.")
                .arg(value.size());
        const QString tooltip = field->toolTip();
        field->setToolTip(tooltip.isEmpty() ? note : tooltip + QLatin1Char('\n') + note);
    }
}

} // namespace kestrel
