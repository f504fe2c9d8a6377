#pragma once

#include "document/line_codec.hpp"

#include <cstdint>
#include <deque>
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

// The one in-memory copy of the mission being edited: its lines numbered from 1 and the line
// count, made from a file's bytes and giving bytes back. The bytes it was made from are kept
// whole, and each line is a view into them until it is changed; changed lines are held apart.
class MissionDocument {
  public:
    MissionDocument() = default;

    // A table of the lines of bytes, as a load would give it. Nothing when there are more than
    // max_mission_lines lines or max_mission_bytes bytes.
    [[nodiscard]] static std::optional<MissionDocument> from_bytes(std::string bytes);

    // A table of the given lines (carriage returns dropped, as set_line drops them).
    [[nodiscard]] static std::optional<MissionDocument>
    from_lines(const std::vector<std::string>& lines);

    // Takes the lines of other in place of its own, as a new load does; the revision goes on
    // growing.
    void replace_with(MissionDocument other);

    [[nodiscard]] int line_count() const { return static_cast<int>(lines_.size()); }

    // Lines 1 to the line count; any other index reads as empty text. The view lasts until the
    // line is set again or the table is replaced.
    [[nodiscard]] std::string_view line(int index) const;

    // Only entries 1 to the line count can be set. A line never holds a carriage return: any in
    // text are dropped.
    LineChange set_line(int index, std::string text);

    // The file's bytes for the table: every line followed by CR LF.
    [[nodiscard]] std::string bytes() const;

    // The bytes the table was made from.
    [[nodiscard]] const std::string& source_bytes() const { return source_bytes_; }

    // True when the table has changed since it was made or last marked saved.
    [[nodiscard]] bool has_unsaved_changes() const { return unsaved_changes_; }
    // The table's bytes are now in its file.
    void mark_saved() { unsaved_changes_ = false; }

    // Grows with every change of the table (a line set to another text, a replacement, a
    // restore), so that whoever keeps a copy of the table can tell whether it is still current.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // The table takes the lines of table_bytes (as bytes() gives them) in place of its own, as
    // changes not yet saved; the bytes it was made from stay. Views of lines end as with a
    // replacement. False, and nothing changed, when there are more than max_mission_lines lines.
    bool restore_lines(std::string_view table_bytes);

  private:
    // A line not changed since the table was made is a span of source_bytes_; a changed one has
    // the length changed_line and its start is its place in changed_lines_.
    static constexpr std::uint32_t changed_line = 0xFFFF'FFFF;

    std::string source_bytes_;
    std::vector<LineSpan> lines_; // line i at lines_[i - 1]
    // A deque: setting one line leaves the views of the others valid.
    std::deque<std::string> changed_lines_;
    bool unsaved_changes_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace kestrel
