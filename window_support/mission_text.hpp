#pragma once

#include <QLineEdit>
#include <QString>

#include <string>
#include <string_view>

namespace kestrel {

// Mission files are 8-bit text. Every byte maps to one character and back, so a value that is
// shown and written back unchanged keeps its exact bytes.
[[nodiscard]] inline QString text_from_mission(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

[[nodiscard]] inline std::string mission_text_from(const QString& text) {
    return text.toLatin1().toStdString();
}

// A value longer than its field shows from its start, where a reader looks first.
inline void show_in_field(QLineEdit& field, std::string_view bytes) {
    field.setText(text_from_mission(bytes));
    field.setCursorPosition(0);
}

} // namespace kestrel
