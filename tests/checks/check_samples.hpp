#pragma once

#include "mission_samples.hpp"

#include "checks/finding.hpp"
#include "checks/unit_types.hpp"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {
// How a failed comparison shows a finding.
void PrintTo(const Finding& finding, std::ostream* out);
} // namespace kestrel

namespace kestrel::tests {

// Header lines of the units of clean_mission_lines(): the map settings on lines 1 to 25, then
// the Easy, Medium and Hard sections, each with units 0 and 1 of eleven lines (the last closed
// by a "}" of its section). Each unit has a place of its own.
namespace clean {
inline constexpr int easy_section = 26;
inline constexpr int easy_unit0 = 28;
inline constexpr int easy_unit1 = 39;
inline constexpr int medium_section = 51;
inline constexpr int medium_unit0 = 53;
inline constexpr int medium_unit1 = 64;
inline constexpr int hard_section = 76;
inline constexpr int hard_unit0 = 78;
inline constexpr int hard_unit1 = 89;
inline constexpr int line_count = 100;
} // namespace clean

// A mission that every check passes.
[[nodiscard]] Lines clean_mission_lines();

// The lines with some replaced: (line number from 1, its new text).
[[nodiscard]] Lines with_lines(Lines lines,
                               const std::vector<std::pair<int, std::string>>& changes);

// The setting line key=value; for the unit's field, as clean_mission_lines() spells it.
[[nodiscard]] std::string unit_line(std::string_view key, std::string_view value);

// What a test compares of a finding: its rule, line and severity.
struct Found {
    Rule rule;
    int line;
    Severity severity;

    bool operator==(const Found&) const = default;
};
void PrintTo(const Found& found, std::ostream* out);

[[nodiscard]] std::vector<Finding> check_lines(const Lines& lines,
                                               const KnownUnitTypes* known_types = nullptr);
[[nodiscard]] std::vector<Found> found_in(const std::vector<Finding>& findings);

} // namespace kestrel::tests
