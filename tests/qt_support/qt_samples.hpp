#pragma once

#include "mission_samples.hpp"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <string_view>

namespace kestrel::tests {

// The missions of mission_samples.hpp, and bytes of the tests, as Qt holds them.
[[nodiscard]] QByteArray qt_bytes(std::string_view bytes);
[[nodiscard]] QList<QByteArray> qt_lines(const Lines& lines);

// The lines, each followed by CR LF, as the editor writes them.
[[nodiscard]] QByteArray crlf_lines(const QList<QByteArray>& lines);

} // namespace kestrel::tests
