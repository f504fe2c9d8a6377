#include "window_support/held_values.hpp"

#include "window_logic/long_values.hpp"
#include "window_support/mission_text.hpp"

#include <QLineEdit>

namespace kestrel {
QString start_of_long_value(std::string_view value) {
    return text_from_mission(shown_part_of(value)) + QChar(0x2026);
}

// The value is held, or let go, before the field's text changes: whoever follows the text asks
// whether it is held.
void HeldValues::show(QLineEdit& field, std::string_view value) {
    const auto held = held_.find(&field);
    if (too_long_to_edit(value)) {
        if (held != held_.end() && held->second == value)
            return;
        held_.insert_or_assign(&field, std::string(value));
        field.setReadOnly(true);
        field.setText(start_of_long_value(value));
        field.setCursorPosition(0);
        return;
    }
    if (held != held_.end()) {
        held_.erase(held);
        field.setReadOnly(false);
    } else if (mission_text_from(field.text()) == value) {
        return;
    }
    show_in_field(field, value);
}

std::string HeldValues::value_of(const QLineEdit& field) const {
    const auto held = held_.find(&field);
    return held != held_.end() ? held->second : mission_text_from(field.text());
}

std::size_t HeldValues::held_length(const QLineEdit& field) const {
    const auto held = held_.find(&field);
    return held != held_.end() ? held->second.size() : 0;
}

} // namespace kestrel
