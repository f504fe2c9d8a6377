#include "document/line_codec.hpp"

namespace kestrel {

std::vector<std::string> split_lines(std::string_view bytes, int max_lines) {
    std::vector<std::string> lines;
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

std::string join_lines(const std::vector<std::string>& lines, int first, int last) {
    std::size_t size = 0;
    for (int index = first; index <= last; ++index)
        size += lines[index].size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (int index = first; index <= last; ++index) {
        bytes.append(lines[index]);
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace kestrel
