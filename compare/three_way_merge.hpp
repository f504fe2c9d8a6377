#pragma once

#include "document/line_codec.hpp"
#include "document/mission_document.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// The mission in memory is ours; the file as another program left it is theirs.
enum class MergeSide { ours, theirs };

struct MergedLine {
    std::string text;
    LineEnd end = LineEnd::none;

    bool operator==(const MergedLine&) const = default;
};
using MergedLines = std::vector<MergedLine>;

// Lines that both sides changed, each its own way: the user takes one version.
struct MergeConflict {
    // The lines of the base both changed: base_count of them from base_line (1-based). Lines
    // that both inserted at one place have base_count 0, and base_line the line they stand
    // before (the line count + 1 at the end).
    int base_line = 0;
    int base_count = 0;
    MergedLines base;
    MergedLines ours;
    MergedLines theirs;

    bool operator==(const MergeConflict&) const = default;
};

enum class MergeOrigin {
    unchanged, // as in the base, on both sides (each line with the line end a side gave it)
    ours,      // changed in memory only
    theirs,    // changed on disk only
    both,      // changed alike on both sides
    conflict,
};

// A run of the merged mission's lines of one origin, or one conflict.
struct MergePiece {
    MergeOrigin origin = MergeOrigin::unchanged;
    MergedLines lines; // empty for a conflict
    int conflict = -1; // for a conflict: its place in MissionMerge::conflicts

    bool operator==(const MergePiece&) const = default;
};

// A three-way merge by lines of two missions made from one base: the file as the editor read it
// (base), the mission in memory (ours), the file on disk now (theirs). Each side is aligned with
// the base by a line diff, so that lines one side inserted or removed move the other's edits
// with them. Lines changed on one side only are taken from that side; lines both changed alike
// are taken once; lines both changed differently, or places where both inserted different lines,
// are conflicts. An edit that replaces lines one for one is merged line by line, so that two
// sides' edits of neighbouring lines do not conflict. Line ends are merged apart from the
// text: each line takes the end that a side changed it to, so that a file whose line ends another
// program rewrote keeps them beside the edits in memory (ours wins where both changed one).
struct MissionMerge {
    std::vector<MergePiece> pieces;
    std::vector<MergeConflict> conflicts;
    // The line end of the file on disk's first line that has one (else the mission in memory's,
    // else CR LF): a line left without one before others takes it, where no line near it has one.
    LineEnd usual_end = LineEnd::cr_lf;

    // The merged mission's bytes, conflict i resolved as choices[i] says; nothing when choices
    // does not hold exactly one choice per conflict. A line left without a line end before
    // others (a last line that a side's lines now follow) takes the end of the nearest line
    // before it that has one, or else after it, or else the usual end.
    [[nodiscard]] std::optional<std::string> bytes(const std::vector<MergeSide>& choices) const;
    // Every conflict resolved alike.
    [[nodiscard]] std::string bytes_taking_all(MergeSide side) const;
};

[[nodiscard]] MissionMerge merge_missions(const MissionDocument& base, const MissionDocument& ours,
                                          const MissionDocument& theirs);

} // namespace kestrel
