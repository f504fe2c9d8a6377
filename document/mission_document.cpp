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
    document.ends_.reserve(spans.size());
    for (const LineSpan& span : spans)
        document.ends_.push_back(line_end_after(bytes, span));
    document.source_ends_ = document.ends_;
    document.line_feeds_end_lines_ = line_feeds_end_lines(bytes);
    document.changed_slot_.assign(spans.size(), unchanged_line);
    document.source_bytes_ = std::move(bytes);
    document.source_lines_ = std::move(spans);
    return document;
}

std::optional<MissionDocument> MissionDocument::from_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (std::string line : lines) {
        std::erase(line, '\r');
        bytes += line + "\r\n";
    }
    return from_bytes(std::move(bytes));
}

void MissionDocument::drop_line_ends(std::string& text) const {
    std::erase(text, '\r');
    if (line_feeds_end_lines_)
        std::erase(text, '\n');
}

void MissionDocument::replace_with(MissionDocument other) {
    const std::uint64_t next_revision = revision_ + 1;
    *this = std::move(other);
    revision_ = next_revision;
}

std::string_view MissionDocument::source_line(std::size_t at) const {
    const LineSpan& span = source_lines_[at];
    return std::string_view(source_bytes_).substr(span.start, span.length);
}

bool MissionDocument::differs_at(std::size_t at) const {
    if (at >= source_lines_.size())
        return true;
    if (changed_slot_[at] == unchanged_line)
        return false;
    return changed_texts_[changed_slot_[at]] != source_line(at) || ends_[at] != source_ends_[at];
}

std::string_view MissionDocument::line(int index) const {
    if (index < 1 || index > line_count())
        return {};
    const auto at = static_cast<std::size_t>(index - 1);
    if (changed_slot_[at] == unchanged_line)
        return source_line(at);
    return changed_texts_[changed_slot_[at]];
}

LineEnd MissionDocument::line_end(int index) const {
    if (index < 1 || index > line_count())
        return LineEnd::none;
    return ends_[static_cast<std::size_t>(index - 1)];
}

LineChange MissionDocument::set_line(int index, std::string text) {
    if (index < 1 || index > line_count())
        return LineChange::outside_table;
    drop_line_ends(text);
    if (line(index) == text)
        return LineChange::unchanged;
    if (recording_)
        recording_->push_back({index, std::string(line(index)), text});
    const auto at = static_cast<std::size_t>(index - 1);
    differing_lines_ -= differs_at(at);
    if (changed_slot_[at] == unchanged_line) {
        changed_slot_[at] = static_cast<std::uint32_t>(changed_texts_.size());
        changed_texts_.push_back(std::move(text));
    } else {
        changed_texts_[changed_slot_[at]] = std::move(text);
    }
    differing_lines_ += differs_at(at);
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
        bytes.append(bytes_of(ends_[static_cast<std::size_t>(index - 1)]));
    }
    return bytes;
}

void MissionDocument::mark_saved(std::string written_bytes) {
    // The lines are laid out from the table's own, not read again from the bytes, which would lose
    // an empty last line without a line end.
    std::vector<LineSpan> spans(changed_slot_.size());
    std::uint32_t start = 0;
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const auto length = static_cast<std::uint32_t>(line(static_cast<int>(at) + 1).size());
        spans[at] = {start, length};
        start += length + static_cast<std::uint32_t>(bytes_of(ends_[at]).size());
    }
    source_bytes_ = std::move(written_bytes);
    source_lines_ = std::move(spans);
    source_ends_ = ends_;
    changed_slot_.assign(source_lines_.size(), unchanged_line);
    changed_texts_.clear();
    differing_lines_ = 0;
}

bool MissionDocument::restore_lines(std::string_view table_bytes) {
    return restore_table(table_bytes, 0);
}

bool MissionDocument::restore_table(std::string_view table_bytes, int lines_held) {
    if (table_bytes.size() > max_mission_bytes)
        return false;
    std::vector<LineSpan> spans = line_spans(table_bytes);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return false;
    const bool ends_with_line_end =
        spans.empty() || line_end_after(table_bytes, spans.back()) != LineEnd::none;
    if (ends_with_line_end && lines_held == static_cast<int>(spans.size()) + 1 &&
        lines_held <= max_mission_lines)
        spans.push_back({static_cast<std::uint32_t>(table_bytes.size()), 0});
    if (recording_)
        recording_->push_back(
            {0, bytes(), std::string(table_bytes), line_count(), static_cast<int>(spans.size())});
    std::vector<std::uint32_t> slots;
    std::deque<std::string> texts;
    std::vector<LineEnd> ends;
    slots.reserve(spans.size());
    ends.reserve(spans.size());
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const std::string_view text = table_bytes.substr(spans[at].start, spans[at].length);
        const LineEnd end = line_end_after(table_bytes, spans[at]);
        ends.push_back(end);
        // A line as it stands in the source stays a view of it.
        if (at < source_lines_.size() && text == source_line(at) && end == source_ends_[at]) {
            slots.push_back(unchanged_line);
            continue;
        }
        slots.push_back(static_cast<std::uint32_t>(texts.size()));
        texts.emplace_back(text);
    }
    changed_slot_ = std::move(slots);
    changed_texts_ = std::move(texts);
    ends_ = std::move(ends);
    line_feeds_end_lines_ = line_feeds_end_lines(table_bytes);
    // A line has a text of its own exactly when it differs from the source.
    differing_lines_ = changed_texts_.size();
    ++revision_;
    return true;
}

void MissionDocument::start_recording() {
    recording_.emplace();
}

TableEdits MissionDocument::stop_recording() {
    TableEdits edits = recording_ ? std::move(*recording_) : TableEdits{};
    recording_.reset();
    return edits;
}

void MissionDocument::take_back(const TableEdits& edits) {
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        if (edit->line == 0)
            restore_table(edit->before, edit->line_count_before);
        else
            set_line(edit->line, edit->before);
    }
}

void MissionDocument::make_again(const TableEdits& edits) {
    for (const TableEdit& edit : edits) {
        if (edit.line == 0)
            restore_table(edit.after, edit.line_count_after);
        else
            set_line(edit.line, edit.after);
    }
}

} // namespace kestrel
