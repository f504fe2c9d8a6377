#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrel {

inline constexpr int max_mission_lines = 10000;

// The most bytes a mission file may have: a line's place in them fits 32 bits, which halves the
// table's memory. Mission files are a few hundred kilobytes.
inline constexpr std::size_t max_mission_bytes = 0xFFFF'FFFE;

// Where one line of a mission file's bytes lies, without its line end.
struct LineSpan {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

// How a line ends in its file. Each line keeps its own, so that a file is written back with the
// line ends it had.
enum class LineEnd : std::uint8_t { none, cr_lf, cr, lf };

// The bytes of a line end.
[[nodiscard]] constexpr std::string_view bytes_of(LineEnd end) {
    switch (end) {
    case LineEnd::cr_lf:
        return "\r\n";
    case LineEnd::cr:
        return "\r";
    case LineEnd::lf:
        return "\n";
    case LineEnd::none:
        break;
    }
    return {};
}

// The lines of a mission file's bytes: a line ends at a CR, and an LF right after it belongs to the
// line end; an LF anywhere else is part of its line. Only bytes that hold no CR at all end their
// lines at LF. The last line needs no line end. Stops once more than max_lines lines are seen, so
// the result then holds max_lines + 1 entries and the caller knows the file is too long. The bytes
// are at most max_mission_bytes.
[[nodiscard]] std::vector<LineSpan> line_spans(std::string_view bytes,
                                               int max_lines = max_mission_lines);
// The same, each line's end put in ends as line_end_after would give it, in the same pass.
[[nodiscard]] std::vector<LineSpan> line_spans(std::string_view bytes, std::vector<LineEnd>& ends,
                                               int max_lines = max_mission_lines);

// The lines of a text that is not a mission file (one pasted from anywhere): CR LF, CR and LF
// each end a line. The last line needs no line end. At most max_lines + 1 entries, as line_spans.
[[nodiscard]] std::vector<LineSpan> text_line_spans(std::string_view text,
                                                    int max_lines = max_mission_lines);

// The end of the line that the span gives, as the bytes after it hold it.
[[nodiscard]] LineEnd line_end_after(std::string_view bytes, const LineSpan& span);

// Whether a line feed ends a line in these bytes, as line_spans reads them: only when they hold no
// carriage return.
[[nodiscard]] inline bool line_feeds_end_lines(std::string_view bytes) {
    return bytes.find('\r') == std::string_view::npos;
}

} // namespace kestrel
