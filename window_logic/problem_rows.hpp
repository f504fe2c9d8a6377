#pragma once

#include "checks/finding.hpp"
#include "document/mission_document.hpp"
#include "window_logic/editor_place.hpp"

#include <optional>
#include <string>

namespace kestrel {

// What the problems list shows of a finding, a column each. Texts are UTF-8.
struct ProblemRow {
    std::string severity; // "Error" or "Warning"
    std::string line;     // the line's number
    // What it concerns: "Medium unit 4, Height", "Map settings, Gravity", "Easy", or empty for
    // the mission as a whole.
    std::string concerns;
    std::string text;

    bool operator==(const ProblemRow&) const = default;
};

[[nodiscard]] ProblemRow problem_row(const Finding& finding);

// Where the unit editor shows what a finding is about: the unit, as choosing it in the list of
// units shows it, and the field to put the focus in, if the finding names one.
struct ProblemTarget {
    EditorPlace place;
    std::optional<UnitField> field;

    bool operator==(const ProblemTarget&) const = default;
};

// The unit the finding concerns, as the document holds it now: its header line, the number that
// line writes, and the difficulty of the section it stands in. Nothing for a finding about no
// unit (a map setting, a section), or when that line is no longer a unit header within a section.
[[nodiscard]] std::optional<ProblemTarget> problem_target(const MissionDocument& document,
                                                          const Finding& finding);

} // namespace kestrel
