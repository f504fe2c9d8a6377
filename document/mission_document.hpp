#pragma once

#include "document/file_identity.hpp"
#include "document/line_codec.hpp"
#include "document/status.hpp"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// What setting a line did.
enum class LineChange {
    changed,
    unchanged,     // the line already held that text
    outside_table, // the index is not a line of the table: nothing was stored
};

// The one in-memory copy of the mission being edited: its lines numbered from 1, the line count
// and the game path of its file. The file's bytes are kept whole, and each line is a view into
// them until it is changed; changed lines are held apart.
class MissionDocument {
  public:
    MissionDocument() = default;

    // A table of the lines of bytes, as a load would give it, with no file behind it. Nothing
    // when there are more than max_mission_lines lines or max_mission_bytes bytes.
    [[nodiscard]] static std::optional<MissionDocument> from_bytes(std::string bytes);

    // A table of the given lines (carriage returns dropped, as set_line drops them).
    [[nodiscard]] static std::optional<MissionDocument>
    from_lines(const std::vector<std::string>& lines);

    // Reads the mission at the game path into the table. The game path is looked up on this
    // machine once, here: every later save writes the file that was read. On failure
    // (unreadable, or more than max_mission_lines lines) the table, line count, mission path and
    // file stay as they were.
    Status load(std::string_view game_path);

    // The same for a mission file anywhere on this machine; its path is then the mission path.
    Status load_file(const std::filesystem::path& file);

    // Writes lines 1 to the line count to the file that was read, each followed by CR LF, and
    // remembers what it wrote. On failure the file on disk keeps its old bytes. It does not look
    // at the file first: change_on_disk does, before the windows call this.
    Status save();

    // Writes the table to the file that the game path names.
    Status write(std::string_view game_path);

    [[nodiscard]] int line_count() const { return static_cast<int>(lines_.size()); }
    // The game path, or the path of a file read from any folder, as UTF-8 text to show.
    [[nodiscard]] const std::string& mission_path() const { return mission_path_; }
    // The file on this machine that was read; empty until a load.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Lines 1 to the line count; any other index reads as empty text. The view lasts until the
    // line is set again or the table is loaded anew.
    [[nodiscard]] std::string_view line(int index) const;

    // Only entries 1 to the line count can be set. A line never holds a carriage return: any in
    // text are dropped.
    LineChange set_line(int index, std::string text);

    // The file's bytes for the table: every line followed by CR LF.
    [[nodiscard]] std::string bytes() const;

    // True when the table differs from what was last loaded or written.
    [[nodiscard]] bool has_unsaved_changes() const { return unsaved_changes_; }

    // Grows with every change of the table (a line set to another text, a load, a restore), so
    // that whoever keeps a copy of the table can tell whether it is still current.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // What the file held when it was last read or written here, and its identity then.
    [[nodiscard]] const std::string& disk_bytes() const {
        return written_bytes_ ? *written_bytes_ : file_bytes_;
    }
    [[nodiscard]] const FileIdentity& disk_identity() const { return disk_identity_; }

    // The table takes the lines of table_bytes (as bytes() gives them) in place of its own, as
    // changes not yet in the file; the file and what it held stay as they were known. Views of
    // lines end as with a load. False, and nothing changed, when there are more than
    // max_mission_lines lines.
    bool restore_lines(std::string_view table_bytes);

  private:
    void remember_written(std::string bytes);

    // A line not changed since the load is a span of file_bytes_; a changed one has the length
    // changed_line and its start is its place in changed_lines_.
    static constexpr std::uint32_t changed_line = 0xFFFF'FFFF;

    std::string file_bytes_;
    std::vector<LineSpan> lines_; // line i at lines_[i - 1]
    // A deque: setting one line leaves the views of the others valid.
    std::deque<std::string> changed_lines_;
    std::string mission_path_;
    std::filesystem::path file_;
    // Set once the table has been written: then the file holds these bytes, not file_bytes_.
    std::optional<std::string> written_bytes_;
    FileIdentity disk_identity_;
    bool unsaved_changes_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace kestrel
