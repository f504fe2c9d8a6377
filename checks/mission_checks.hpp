#pragma once

#include "checks/finding.hpp"
#include "document/mission_document.hpp"

#include <vector>

namespace kestrel {

class KnownUnitTypes;

// Every problem of the mission, in line order: values the game would misread, values out of their
// range, units off the map or at one place, sections and their units' numbering, unit blocks
// shorter than the editor reads, and, when known types are given and not empty, unit types none of
// them matches. Reads only the document; safe to run on any thread that owns it or a copy of it.
[[nodiscard]] std::vector<Finding> check_mission(const MissionDocument& document,
                                                 const KnownUnitTypes* known_types = nullptr);

// How many of the findings are errors and how many warnings.
struct FindingCount {
    int errors = 0;
    int warnings = 0;
};
[[nodiscard]] FindingCount count_of(const std::vector<Finding>& findings);

} // namespace kestrel
