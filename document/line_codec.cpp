#include "document/line_codec.hpp"

#include <algorithm>

namespace kestrel {

std::vector<std::string> split_lines(std::string_view bytes, int max_lines) {
    std::vector<std::string> lines;
    const auto line_ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    lines.reserve(std::min(line_ends + 1, static_cast<std::size_t>(max_lines) + 1));
    std::size_t position = 0;
    while (position < bytes.size() && lines.size() <= static_cast<std::size_t>(max_lines)) {
        const std::size_t end = bytes.find('\r', position);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(position));
            break;
        }
        lines.emplace_back(bytes.substr(position, end - position));
        position = end + 1;
        if (position < bytes.size() && bytes[position] == '\n')
            ++position;
    }
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes.append(line);
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace kestrel
