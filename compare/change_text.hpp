#pragma once

#include "compare/mission_comparison.hpp"

#include <string>
#include <string_view>

namespace kestrel {

// One line in UTF-8 that says what changed, for a list of changes or a terminal:
// "Medium unit 4: Health 87 → 50", "Map settings: Gravity 100 → 120", "Hard unit 9 added
// (CORAK)", "Line 412: "a=1;" → "a=2;"". Lines are quoted, without the blanks and tabs around
// them unless those are what changed; a value is shown bare unless it is empty or starts or ends
// with a blank.
[[nodiscard]] std::string describe(const MissionDifference& change);

// Mission text (8-bit, the system's character set for missions) as UTF-8.
[[nodiscard]] std::string utf8_of_mission_text(std::string_view text);

} // namespace kestrel
