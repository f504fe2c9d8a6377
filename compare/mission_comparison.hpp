#pragma once

#include "document/line_codec.hpp"
#include "document/mission_document.hpp"
#include "document/mission_layout.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrel {

enum class ChangeKind {
    setting_changed,   // a map setting's line, at its fixed line number
    unit_added,        // a unit that only the new mission has
    unit_removed,      // a unit that only the old mission has
    unit_line_changed, // a line the editor reads of a unit that both have, within its block: a
                       // value, or its header
    line_changed,      // any other line, matched with the old one by the lines around it
    line_added,
    line_removed,
};

// A line as a table holds it.
struct ComparedLine {
    std::string text;
    LineEnd end = LineEnd::none;

    bool operator==(const ComparedLine&) const = default;
};

// The unit a change belongs to, and where a window finds it.
struct ChangedUnit {
    std::string difficulty;  // "Easy", "Medium", "Hard", or "Schema N" for another section
    std::string number;      // the digits of its header's [unitN]
    int old_header_line = 0; // 0 when the old mission lacks it
    int new_header_line = 0; // 0 when the new mission lacks it

    bool operator==(const ChangedUnit&) const = default;
};

// One difference between two missions.
struct MissionDifference {
    ChangeKind kind = ChangeKind::line_changed;
    // For the unit kinds, and for a line of a unit's block past the lines the editor reads.
    std::optional<ChangedUnit> unit;
    // For unit_line_changed: the value the line holds, if the editor names one, and the line's
    // offset below the unit's header.
    std::optional<UnitField> field;
    int offset = 0;
    // For setting_changed: the setting's name as the map settings editor labels it.
    std::string setting;
    // The lines in each mission, 0 where that mission lacks the line (an added or removed line,
    // a setting or value past its line count). For a unit added or removed: its header line.
    int old_line = 0;
    int new_line = 0;
    // The lines themselves, where the mission has them; for a unit added or removed, its type
    // line, when it has one.
    std::optional<ComparedLine> before;
    std::optional<ComparedLine> after;

    bool operator==(const MissionDifference&) const = default;
};

// What differs from old_mission to new_mission: the map settings whose lines differ, in their
// order; then unit by unit, each difficulty's section in file order, units added, removed, and
// the lines the editor reads of units both have (header and the lines below it up to the
// kills, as far as the unit's block goes), matched by section and unit number; then every other
// line added, removed or changed, matched by a line diff, so that lines inserted or removed
// elsewhere do not count as changed.
// Lines differing only in their line end count. Empty when the missions hold the same lines.
[[nodiscard]] std::vector<MissionDifference> compare_missions(const MissionDocument& old_mission,
                                                              const MissionDocument& new_mission);

} // namespace kestrel
