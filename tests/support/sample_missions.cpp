#include "sample_missions.hpp"

#include "mission_samples.hpp"

namespace kestrel::testing {

QList<QByteArray> qt_lines(const std::vector<std::string>& lines) {
    QList<QByteArray> converted;
    converted.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        converted.append(QByteArray::fromStdString(line));
    return converted;
}

QByteArray crlf_lines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QList<QByteArray> sample_mission_lines() {
    return qt_lines(samples::map_settings_lines());
}

QByteArray numbered_lines(int count) {
    QByteArray bytes;
    for (int index = 1; index <= count; ++index)
        bytes += "line" + QByteArray::number(index) + "\r\n";
    return bytes;
}

} // namespace kestrel::testing
