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

// The lines of a mission file's bytes: a line ends at CR, and an LF right after that CR belongs to
// the line end; the last line needs no line end. Stops once more than max_lines lines are seen,
// so the result then holds max_lines + 1 entries and the caller knows the file is too long. The
// bytes are at most max_mission_bytes.
[[nodiscard]] std::vector<LineSpan> line_spans(std::string_view bytes,
                                               int max_lines = max_mission_lines);

} // namespace kestrel
