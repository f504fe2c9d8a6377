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

// One change of the table, as it can be taken back and made again: a line set to another text,
// or, for line 0, the whole table replaced (before and after are then the table's bytes, and their
// line counts are kept too: bytes whose last line is empty and has no line end read as one line
// fewer).
struct TableEdit {
    int line = 0;
    std::string before;
    std::string after;
    int line_count_before = 0;
    int line_count_after = 0;

    bool operator==(const TableEdit&) const = default;
};
using TableEdits = std::vector<TableEdit>;

// The one in-memory copy of the mission being edited: its lines numbered from 1 and the line
// count, made from a file's bytes and giving bytes back, each line with the line end it had. The
// bytes it was made from are kept whole, and each line is a view into them until it is changed;
// changed lines are held apart.
class MissionDocument {
  public:
    MissionDocument() = default;

    // A table of the lines of bytes, as a load would give it. Nothing when there are more than
    // max_mission_lines lines or max_mission_bytes bytes.
    [[nodiscard]] static std::optional<MissionDocument> from_bytes(std::string bytes);

    // A table of the given lines, each ending in CR LF (carriage returns in them dropped, as
    // set_line drops them).
    [[nodiscard]] static std::optional<MissionDocument>
    from_lines(const std::vector<std::string>& lines);

    // Takes the lines of other in place of its own, as a new load does; the revision goes on
    // growing.
    void replace_with(MissionDocument other);

    [[nodiscard]] int line_count() const { return static_cast<int>(changed_slot_.size()); }

    // Lines 1 to the line count, without their line ends; any other index reads as empty text.
    // The view lasts until the line is set again, the table is replaced or restored, or it is
    // marked saved.
    [[nodiscard]] std::string_view line(int index) const;

    // Only entries 1 to the line count can be set; the line keeps its line end. A line never
    // holds what would end it early in the file and shift every line after it: a carriage return,
    // or a line feed in a table whose lines end at line feeds (one that holds no carriage return);
    // any in text are dropped. Elsewhere a line feed is text of the line and stays.
    LineChange set_line(int index, std::string text);

    // The line end of lines 1 to the line count, as the file gave it or as it was restored;
    // LineEnd::none for any other index.
    [[nodiscard]] LineEnd line_end(int index) const;

    // The file's bytes for the table: every line followed by its own line end.
    [[nodiscard]] std::string bytes() const;

    // The bytes the table was made from, or that it was last marked saved with.
    [[nodiscard]] const std::string& source_bytes() const { return source_bytes_; }

    // True when the table's bytes differ from its source bytes, whichever way it got there.
    [[nodiscard]] bool has_unsaved_changes() const {
        return differing_lines_ != 0 || changed_slot_.size() != source_lines_.size();
    }

    // The table's bytes, exactly as bytes() gave them, are now in its file: they become its source
    // bytes, and the table keeps every line it has, an empty last line without a line end (which
    // the bytes cannot show) included. Views of lines end.
    void mark_saved(std::string written_bytes);

    // Grows with every change of the table (a line set to another text, a replacement, a
    // restore), so that whoever keeps a copy of the table can tell whether it is still current.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // The table takes the lines of table_bytes (as bytes() gives them) in place of its own; its
    // source bytes stay, so that what differs from them counts as unsaved. Views of lines end.
    // False, and nothing changed, when there are more than max_mission_lines lines or
    // max_mission_bytes bytes.
    bool restore_lines(std::string_view table_bytes);

    // Keeps every change of the table from now on, until stop_recording gives them, in order.
    void start_recording();
    [[nodiscard]] TableEdits stop_recording();

    // Takes recorded changes back, last first, or makes them again, first first.
    void take_back(const TableEdits& edits);
    void make_again(const TableEdits& edits);

  private:
    static constexpr std::uint32_t unchanged_line = 0xFFFF'FFFF;

    // restore_lines, for a table that held lines_held lines (0: as many as the bytes show): one
    // more than the bytes show is an empty last line without a line end.
    bool restore_table(std::string_view table_bytes, int lines_held);
    // A line as set_line stores it in this table.
    void drop_line_ends(std::string& text) const;

    [[nodiscard]] std::string_view source_line(std::size_t at) const;
    // Whether the line at this place of the table is not the source's line at the same place.
    [[nodiscard]] bool differs_at(std::size_t at) const;

    std::string source_bytes_;
    std::vector<LineSpan> source_lines_;
    std::vector<LineEnd> source_ends_;
    // For each line of the table: its place in changed_texts_, or unchanged_line while it is the
    // source's line at the same place.
    std::vector<std::uint32_t> changed_slot_;
    // A deque: setting one line leaves the views of the others valid.
    std::deque<std::string> changed_texts_;
    std::vector<LineEnd> ends_;
    bool line_feeds_end_lines_ = true;
    std::size_t differing_lines_ = 0;
    std::uint64_t revision_ = 0;
    std::optional<TableEdits> recording_;
};

} // namespace kestrel
