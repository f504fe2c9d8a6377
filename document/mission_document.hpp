#pragma once

#include "document/line_codec.hpp"
#include "document/status.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The one in-memory copy of the mission being edited: its lines numbered from 1, the line count
// and the game path of its file.
class MissionDocument {
  public:
    // Reads the mission at the game path into the table. On failure (unreadable, or more than
    // max_mission_lines lines) the table, line count and mission path stay as they were.
    Status load(std::string_view game_path);

    // Writes lines 1 to the line count to the game path, each followed by CR LF. On failure the
    // file on disk keeps its old bytes.
    Status write(std::string_view game_path);

    [[nodiscard]] int line_count() const { return line_count_; }
    [[nodiscard]] const std::string& mission_path() const { return mission_path_; }

    // Lines 1 to the line count; any other index reads as empty text.
    [[nodiscard]] const std::string& line(int index) const;

    // Only entries 1 to the line count can be set; other indices are ignored. A line never holds
    // a carriage return: any in text are dropped.
    void set_line(int index, std::string text);

    // True when the table differs from what was last loaded or written.
    [[nodiscard]] bool has_unsaved_changes() const { return unsaved_changes_; }

  private:
    std::vector<std::string> lines_; // line i at lines_[i - 1]
    int line_count_ = 0;
    std::string mission_path_;
    bool unsaved_changes_ = false;
};

} // namespace kestrel
