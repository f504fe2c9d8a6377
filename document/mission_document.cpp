#include "document/mission_document.hpp"

#include <algorithm>
#include <iterator>

namespace kestrel {

std::optional<MissionDocument> MissionDocument::from_bytes(std::string bytes) {
    if (bytes.size() > max_mission_bytes)
        return std::nullopt;
    std::vector<LineSpan> spans = line_spans(bytes);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return std::nullopt;
    MissionDocument document;
    document.source_bytes_ = std::move(bytes);
    document.lines_ = std::move(spans);
    return document;
}

std::optional<MissionDocument> MissionDocument::from_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        std::copy_if(line.begin(), line.end(), std::back_inserter(bytes),
                     [](char c) { return c != '\r'; });
        bytes += "\r\n";
    }
    return from_bytes(std::move(bytes));
}

void MissionDocument::replace_with(MissionDocument other) {
    const std::uint64_t next_revision = revision_ + 1;
    *this = std::move(other);
    revision_ = next_revision;
}

bool MissionDocument::restore_lines(std::string_view table_bytes) {
    if (table_bytes.size() > max_mission_bytes)
        return false;
    const std::vector<LineSpan> spans = line_spans(table_bytes);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return false;
    std::deque<std::string> restored;
    std::vector<LineSpan> lines;
    lines.reserve(spans.size());
    for (const LineSpan& span : spans) {
        lines.push_back({static_cast<std::uint32_t>(restored.size()), changed_line});
        restored.emplace_back(table_bytes.substr(span.start, span.length));
    }
    changed_lines_ = std::move(restored);
    lines_ = std::move(lines);
    unsaved_changes_ = true;
    ++revision_;
    return true;
}

std::string_view MissionDocument::line(int index) const {
    if (index < 1 || index > line_count())
        return {};
    const LineSpan& span = lines_[static_cast<std::size_t>(index - 1)];
    if (span.length == changed_line)
        return changed_lines_[span.start];
    return std::string_view(source_bytes_).substr(span.start, span.length);
}

LineChange MissionDocument::set_line(int index, std::string text) {
    if (index < 1 || index > line_count())
        return LineChange::outside_table;
    // A carriage return would end the line early in the file and shift every line after it.
    std::erase(text, '\r');
    if (line(index) == text)
        return LineChange::unchanged;
    LineSpan& span = lines_[static_cast<std::size_t>(index - 1)];
    if (span.length == changed_line) {
        changed_lines_[span.start] = std::move(text);
    } else {
        span = {static_cast<std::uint32_t>(changed_lines_.size()), changed_line};
        changed_lines_.push_back(std::move(text));
    }
    unsaved_changes_ = true;
    ++revision_;
    return LineChange::changed;
}

std::string MissionDocument::bytes() const {
    std::size_t size = 0;
    for (int index = 1; index <= line_count(); ++index)
        size += line(index).size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (int index = 1; index <= line_count(); ++index) {
        bytes.append(line(index));
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace kestrel
