#pragma once

#include <QByteArray>
#include <QList>

#include <string>
#include <vector>

namespace kestrel::testing {

[[nodiscard]] QList<QByteArray> qt_lines(const std::vector<std::string>& lines);

// The lines, each followed by CR LF, as the editor writes them.
[[nodiscard]] QByteArray crlf_lines(const QList<QByteArray>& lines);

// A mission's first 30 lines with the map settings at their places: planet Green Planet,
// line of sight 0, mapping 1, tidal 20, sun 30, wind 1000 to 3000, gravity 112, win on, lose off.
[[nodiscard]] QList<QByteArray> sample_mission_lines();

// A mission of count lines named line1 ... lineN.
[[nodiscard]] QByteArray numbered_lines(int count);

} // namespace kestrel::testing
