#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace kestrel {

// Mission lines are 8-bit text. Latin-1 gives every byte a character of its own, so a value
// shown in a field and saved back keeps its bytes.
[[nodiscard]] inline QString field_text(std::string_view line_text) {
    return QString::fromLatin1(line_text.data(), static_cast<qsizetype>(line_text.size()));
}

[[nodiscard]] inline std::string line_text(const QString& field_text) {
    const QByteArray bytes = field_text.toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace kestrel
