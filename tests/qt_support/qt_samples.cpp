#include "qt_samples.hpp"

namespace kestrel::tests {

QByteArray qt_bytes(std::string_view bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

QList<QByteArray> qt_lines(const Lines& lines) {
    QList<QByteArray> converted;
    converted.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        converted.append(qt_bytes(line));
    return converted;
}

QByteArray crlf_lines(const QList<QByteArray>& lines) {
    Lines plain;
    for (const QByteArray& line : lines)
        plain.push_back(line.toStdString());
    return qt_bytes(crlf_lines(plain));
}

} // namespace kestrel::tests
