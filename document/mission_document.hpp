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

// One line of a table's bytes: the length of its text and the line end after it.
struct LineLayout {
    std::uint32_t length = 0;
    LineEnd end = LineEnd::none;

    bool operator==(const LineLayout&) const = default;
};
using LinesLayout = std::vector<LineLayout>;

// One change of the table, as it can be taken back and made again.
struct TableEdit {
    enum class Kind : std::uint8_t {
        // Line `line` set from the text before to the text after; it keeps its line end.
        line_set,
        // From line `line` on, the lines before holds replaced by those after holds, each line
        // with its line end as bytes() gives it: lines inserted when before is empty, removed when
        // after is. lines_before and lines_after say where each line lies in them.
        lines_replaced,
        // The whole table: before and after are its bytes, and line is 0. Their line counts
        // are kept too: bytes whose last line is empty and has no line end read as one line
        // fewer.
        table_replaced,
    };

    int line = 0;
    std::string before = {};
    std::string after = {};
    Kind kind = Kind::line_set;
    int line_count_before = 0;
    int line_count_after = 0;
    // Kept rather than read again from the bytes: a line feed in a line's text would end it
    // there when the bytes hold no carriage return.
    LinesLayout lines_before = {};
    LinesLayout lines_after = {};

    bool operator==(const TableEdit&) const = default;
};
using TableEdits = std::vector<TableEdit>;

// The one in-memory copy of the mission being edited: its lines numbered from 1 and the line
// count, made from a file's bytes and giving bytes back, each line with the line end it had. The
// bytes it was made from are kept whole, and each line is a view into them until it is changed;
// changed and new lines are held apart.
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

    [[nodiscard]] int line_count() const { return static_cast<int>(slots_.size()); }

    // Lines 1 to the line count, without their line ends; any other index reads as empty text.
    // The view lasts until the line is set again or removed, the table is replaced or restored,
    // or it is marked saved; lines inserted or removed before it leave it valid.
    [[nodiscard]] std::string_view line(int index) const;

    // Only entries 1 to the line count can be set; the line keeps its line end. A line never
    // holds what would end it early in the file and shift every line after it: a carriage return,
    // or a line feed in a table whose lines end at line feeds (one that holds no carriage return);
    // any in text are dropped. Elsewhere a line feed is text of the line and stays.
    LineChange set_line(int index, std::string text);

    // The line end of lines 1 to the line count, as the file gave it or as it was restored or
    // inserted; LineEnd::none for any other index.
    [[nodiscard]] LineEnd line_end(int index) const;

    // From line first on, count lines give way to the lines of `lines`, each with its own line
    // end as bytes() gives them (lines are inserted when count is 0, removed when lines is
    // empty). False, and nothing changed, when the lines replaced are not lines of the table
    // (first from 1 to the line count + 1), when a line without a line end would stand before
    // another line, or when the table would hold more than max_mission_lines lines.
    bool replace_lines(int first, int count, std::string_view lines);

    // The line end most of the table's lines have, the one new lines take: CR LF when no line
    // has one; on a tie CR LF, then LF, then CR.
    [[nodiscard]] LineEnd line_end_style() const;

    // The edit that inserts the texts (lines without line ends) before line `before` (the line
    // count + 1 to append them), each with the table's line end style. A table whose last line
    // has no line end keeps it so: appended lines take that over, the old last line getting the
    // style. Made with make_again; before must lie from 1 to the line count + 1.
    [[nodiscard]] TableEdit insertion(int before, const std::vector<std::string>& texts) const;

    // The edit that removes count lines from first on. When they end the table, the line before
    // them takes over the end of the last one. Made with make_again; the lines must be lines of
    // the table.
    [[nodiscard]] TableEdit removal(int first, int count) const;

    // The file's bytes for the table: every line followed by its own line end.
    [[nodiscard]] std::string bytes() const;

    // The bytes the table was made from, or that it was last marked saved with.
    [[nodiscard]] const std::string& source_bytes() const { return source_bytes_; }

    // True when the table's bytes differ from its source bytes, whichever way it got there.
    [[nodiscard]] bool has_unsaved_changes() const;

    // The table's bytes, exactly as bytes() gave them, are now in its file: they become its source
    // bytes, and the table keeps every line it has, an empty last line without a line end (which
    // the bytes cannot show) included. Views of lines end.
    void mark_saved(std::string written_bytes);

    // Grows with every change of the table (a line set to another text, lines replaced, the
    // table replaced or restored), so that whoever keeps a copy of the table can tell whether it is
    // still current.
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
    // A line's slot: the source line it is, or, with this bit, its place in changed_texts_.
    static constexpr std::uint32_t changed_text = 0x8000'0000;

    // restore_lines, for a table that held lines_held lines (0: as many as the bytes show): one
    // more than the bytes show is an empty last line without a line end.
    bool restore_table(std::string_view table_bytes, int lines_held);
    // A line as set_line stores it in this table.
    void drop_line_ends(std::string& text) const;
    // Whether no line ends at a carriage return, so that line feeds end lines in the file.
    [[nodiscard]] bool ends_hold_no_carriage_return() const;

    [[nodiscard]] std::string_view source_line(std::size_t at) const;
    [[nodiscard]] LineEnd source_end(std::size_t at) const;
    [[nodiscard]] std::string_view text_of(std::uint32_t slot) const;
    // Whether the line at this place of the table is not the source's line at the same place.
    [[nodiscard]] bool differs_at(std::size_t at) const;
    // replace_lines with the lines laid out as given, not as line_spans would read them.
    bool replace_laid_out(int first, int count, std::string_view lines, const LinesLayout& layout);
    // Appends count lines from the place at on, each with its line end, to bytes and layout.
    void append_lines(std::size_t at, std::size_t count, std::string& bytes,
                      LinesLayout& layout) const;
    // A slot for a new text: one that a removed line left, or a new one.
    [[nodiscard]] std::uint32_t hold_text(std::string text);

    std::string source_bytes_;
    std::vector<LineSpan> source_lines_;
    std::vector<LineEnd> source_ends_;
    // For each line of the table: its slot.
    std::vector<std::uint32_t> slots_;
    // A deque: holding one more text leaves the views of the others valid.
    std::deque<std::string> changed_texts_;
    // Places in changed_texts_ that no line holds any more.
    std::vector<std::uint32_t> free_texts_;
    std::vector<LineEnd> ends_;
    bool line_feeds_end_lines_ = true;
    // How many lines differ from the source's line at the same place; counted again when asked
    // after lines were inserted or removed, which shifts every line after them.
    mutable std::optional<std::size_t> differing_lines_ = 0;
    std::uint64_t revision_ = 0;
    std::optional<TableEdits> recording_;
};

} // namespace kestrel
