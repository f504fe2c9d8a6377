#pragma once

#include "storage/eight_bit_text.hpp"

#include <QLineEdit>
#include <QString>

#include <string>
#include <string_view>

namespace kestrel {

// Mission files are 8-bit text in the system's character set. Every byte maps to one character
// and back, so a value that is shown and written back unchanged keeps its exact bytes.
[[nodiscard]] inline QString text_from_mission(std::string_view bytes) {
    return QString::fromStdU16String(mission_characters(bytes));
}

// The bytes of text in a mission file. A character it cannot hold becomes "?", as the game's own
// conversion would make it; fields mark such characters, and Save Changes asks before it writes
// them.
[[nodiscard]] inline std::string mission_text_from(const QString& text) {
    if (auto bytes = mission_bytes(text.toStdU16String()))
        return *std::move(bytes);
    std::string bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const std::u16string character = text.mid(at, length).toStdU16String();
        bytes += mission_bytes(character).value_or("?");
        at += length - 1;
    }
    return bytes;
}

// A value longer than its field shows from its start, where a reader looks first.
inline void show_in_field(QLineEdit& field, std::string_view bytes) {
    field.setText(text_from_mission(bytes));
    field.setCursorPosition(0);
}

} // namespace kestrel
