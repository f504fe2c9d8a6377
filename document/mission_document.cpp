#include "document/mission_document.hpp"

#include "document/file_io.hpp"
#include "document/mission_path.hpp"

#include <filesystem>
#include <string>
#include <new>

namespace kestrel {

Status MissionDocument::load(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    std::string bytes;
    std::vector<std::string> read_lines;
    // A file can claim, or hold, more bytes than this machine can give it.
    try {
        if (Status read = read_file(file, bytes); !read.ok())
            return read;
        read_lines = split_lines(bytes);
    } catch (const std::bad_alloc&) {
        return Status::failure("Could not open \"" + file.string() +
                               "\": it is too large to hold in memory.");
    }
    if (read_lines.size() > static_cast<std::size_t>(max_mission_lines))
        return Status::failure("Could not open \"" + file.string() + "\": it has more than " +
                               std::to_string(max_mission_lines) +
                               " lines, more than the editor can hold.");

    lines_.swap(read_lines);
    line_count_ = static_cast<int>(lines_.size());
    mission_path_ = game_path;
    unsaved_changes_ = false;
    return Status::success();
}

Status MissionDocument::write(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    if (Status written = replace_file(file, join_lines(lines_)); !written.ok())
        return written;
    if (game_path == mission_path_)
        unsaved_changes_ = false;
    return Status::success();
}

const std::string& MissionDocument::line(int index) const {
    static const std::string empty;
    return index >= 1 && index <= line_count_ ? lines_[static_cast<std::size_t>(index - 1)] : empty;
}

void MissionDocument::set_line(int index, std::string text) {
    if (index < 1 || index > line_count_)
        return;
    // A carriage return would end the line early in the file and shift every line after it.
    std::erase(text, '\r');
    std::string& entry = lines_[static_cast<std::size_t>(index - 1)];
    if (entry != text)
        unsaved_changes_ = true;
    entry = std::move(text);
}

} // namespace kestrel
