#include "document/mission_document.hpp"

#include "document/file_io.hpp"
#include "document/mission_path.hpp"

#include <algorithm>
#include <filesystem>

namespace kestrel {

MissionDocument::MissionDocument() : lines_(max_mission_lines + 1) {}

Status MissionDocument::load(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    std::string bytes;
    if (Status read = read_file(file, bytes); !read.ok())
        return read;
    std::vector<std::string> read_lines = split_lines(bytes);
    if (read_lines.size() > static_cast<std::size_t>(max_mission_lines))
        return Status::failure("Could not open \"" + file.string() + "\": it has more than " +
                               std::to_string(max_mission_lines) +
                               " lines, more than the editor can hold.");

    std::vector<std::string> table(max_mission_lines + 1);
    std::move(read_lines.begin(), read_lines.end(), table.begin() + 1);
    lines_.swap(table);
    line_count_ = static_cast<int>(read_lines.size());
    mission_path_ = game_path;
    unsaved_changes_ = false;
    return Status::success();
}

Status MissionDocument::write(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    if (Status written = replace_file(file, join_lines(lines_, 1, line_count_)); !written.ok())
        return written;
    if (game_path == mission_path_)
        unsaved_changes_ = false;
    return Status::success();
}

const std::string& MissionDocument::line(int index) const {
    static const std::string outside_table;
    return index >= 0 && index <= max_mission_lines ? lines_[index] : outside_table;
}

void MissionDocument::set_line(int index, std::string text) {
    if (index < 1 || index > line_count_)
        return;
    if (lines_[index] != text)
        unsaved_changes_ = true;
    lines_[index] = std::move(text);
}

} // namespace kestrel
