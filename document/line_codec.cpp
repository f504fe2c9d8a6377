#include "document/line_codec.hpp"

#include <algorithm>

namespace kestrel {

std::vector<LineSpan> line_spans(std::string_view bytes, int max_lines) {
    const auto limit = static_cast<std::size_t>(max_lines) + 1;
    std::vector<LineSpan> spans;
    // Room for every line the file could hold, without a pass to count them: at most the limit,
    // a few pages of memory, of which only those the lines use are ever touched.
    spans.reserve(std::min(bytes.size() + 1, limit));
    std::size_t position = 0;
    while (position < bytes.size() && spans.size() < limit) {
        const std::size_t end = bytes.find('\r', position);
        if (end == std::string_view::npos) {
            spans.push_back({position, bytes.size() - position});
            break;
        }
        spans.push_back({position, end - position});
        position = end + 1;
        if (position < bytes.size() && bytes[position] == '\n')
            ++position;
    }
    return spans;
}

std::vector<std::string_view> split_lines(std::string_view bytes, int max_lines) {
    std::vector<std::string_view> lines;
    for (const LineSpan& span : line_spans(bytes, max_lines))
        lines.push_back(bytes.substr(span.start, span.length));
    return lines;
}

std::string join_lines(const std::vector<std::string_view>& lines) {
    std::size_t size = 0;
    for (const std::string_view line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string_view line : lines) {
        bytes.append(line);
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace kestrel
