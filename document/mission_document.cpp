#include "document/mission_document.hpp"

#include "document/file_io.hpp"
#include "document/mission_path.hpp"
#include "document/path_text.hpp"

#include <algorithm>
#include <filesystem>
#include <new>

namespace kestrel {

std::optional<MissionDocument> MissionDocument::from_bytes(std::string bytes) {
    if (bytes.size() > max_mission_bytes)
        return std::nullopt;
    std::vector<LineSpan> spans = line_spans(bytes);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return std::nullopt;
    MissionDocument document;
    document.file_bytes_ = std::move(bytes);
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

Status MissionDocument::load(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    if (Status loaded = load_file(file); !loaded.ok())
        return loaded;
    mission_path_ = utf8_from_latin1(game_path);
    return Status::success();
}

Status MissionDocument::load_file(const std::filesystem::path& file) {
    const auto too_large = [&file] {
        return Status::failure("Could not open \"" + path_text(file) +
                               "\": it is too large to hold in memory.");
    };
    std::error_code size_unknown;
    if (const auto size = std::filesystem::file_size(file, size_unknown);
        !size_unknown && size > max_mission_bytes)
        return too_large();
    std::optional<MissionDocument> loaded;
    // A file can claim, or hold, more bytes than this machine can give it.
    try {
        std::string bytes;
        if (Status read = read_file(file, bytes); !read.ok())
            return read;
        if (bytes.size() > max_mission_bytes) // it grew while it was read
            return too_large();
        loaded = from_bytes(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return too_large();
    }
    if (!loaded)
        return Status::failure("Could not open \"" + path_text(file) + "\": it has more than " +
                               std::to_string(max_mission_lines) +
                               " lines, more than the editor can hold.");
    const std::uint64_t next_revision = revision_ + 1;
    *this = std::move(*loaded);
    mission_path_ = path_text(file);
    file_ = file;
    disk_identity_ = identity_of(file);
    revision_ = next_revision;
    return Status::success();
}

Status MissionDocument::save() {
    if (file_.empty())
        return Status::failure("Could not save: no mission has been read.");
    std::string written = bytes();
    if (Status saved = replace_file(file_, written); !saved.ok())
        return saved;
    remember_written(std::move(written));
    return Status::success();
}

Status MissionDocument::write(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    std::string written = bytes();
    if (Status saved = replace_file(file, written); !saved.ok())
        return saved;
    if (utf8_from_latin1(game_path) == mission_path_)
        remember_written(std::move(written));
    return Status::success();
}

void MissionDocument::remember_written(std::string bytes) {
    written_bytes_ = std::move(bytes);
    disk_identity_ = identity_of(file_);
    unsaved_changes_ = false;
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
    return std::string_view(file_bytes_).substr(span.start, span.length);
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
