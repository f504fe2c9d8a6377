#pragma once

#include "document/mission_document.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace kestrel {

// A line of a table as a number: equal numbers, equal lines. Numbers are given across all the
// tables numbered together, so that lines of different tables compare by their numbers.
using LineId = std::uint32_t;

// Whether two lines that differ only in their line end count as the same line.
enum class LineEnds { compared, ignored };

// The lines 1 to the line count of each table as numbers, in the order of the tables given.
[[nodiscard]] std::vector<std::vector<LineId>>
line_ids(const std::vector<const MissionDocument*>& tables, LineEnds ends);

// Where two sequences of lines differ: the lines from old_start (0-based) on, old_count of them,
// stand where the new sequence has new_count lines from new_start. Either count may be 0: lines
// removed, or added.
struct LineHunk {
    int old_start = 0;
    int old_count = 0;
    int new_start = 0;
    int new_count = 0;

    bool operator==(const LineHunk&) const = default;
};

// The hunks of a shortest edit from old_lines to new_lines, in order, by Wu, Manber and Myers'
// O(NP) algorithm: lines inserted or removed are found as such, the lines around them matched
// wherever they moved. Every line outside the hunks is matched with an equal line.
[[nodiscard]] std::vector<LineHunk> line_hunks(const std::vector<LineId>& old_lines,
                                               const std::vector<LineId>& new_lines);

// Whether a line added (in the new sequence) or removed (in the old one), 0-based, is a good first
// line for a hunk.
using StartsWell = std::function<bool(bool added, int line)>;

// A hunk that only adds or only removes lines can often stand a few lines higher or lower with
// the same effect, where the lines it moves past equal its own ("}" of one block and of the
// next). Each such hunk is moved to the nearest of its places whose first line starts well,
// where it has one.
void slide_hunks(std::vector<LineHunk>& hunks, const std::vector<LineId>& old_lines,
                 const std::vector<LineId>& new_lines, const StartsWell& starts_well);

} // namespace kestrel
