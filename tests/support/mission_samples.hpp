#pragma once

#include <string>
#include <vector>

namespace kestrel::tests {

using Lines = std::vector<std::string>;

// The lines, each followed by CR LF, as the editor writes them.
[[nodiscard]] std::string crlf_lines(const Lines& lines);

// A mission of count lines named line1 ... lineN, CR LF after each.
[[nodiscard]] std::string numbered_lines(int count);

// A mission's first 30 lines with the map settings at their places: planet Green Planet,
// line of sight 0, mapping 1, tidal 20, sun 30, wind 1000 to 3000, gravity 112, win on, lose off.
[[nodiscard]] Lines map_settings_lines();

// The values of one unit as a mission file writes them.
struct UnitValues {
    std::string type;
    std::string x;
    std::string height;
    std::string y;
    std::string owner;
    std::string health;
    std::string angle;
    std::string kills;
};

// A unit's header line ([unitN], indented) and the ten lines below it.
[[nodiscard]] Lines unit_block(int number, const UnitValues& values);
// The same block closed by its "}", as the game's files have it.
[[nodiscard]] Lines closed_unit_block(int number, const UnitValues& values);

// Header lines of the units in unit_mission_lines().
namespace standard {
inline constexpr int easy_unit0 = 6;
inline constexpr int easy_unit1 = 17;
inline constexpr int easy_unit12 = 28;
inline constexpr int medium_unit1 = 42;
inline constexpr int hard_unit3 = 56; // three lines before the end of the file
inline constexpr int line_count = 59;
} // namespace standard

// Easy units 0, 1 and 12, Medium unit 1 and, at the file's end, Hard unit 3 cut short after its
// +3 line. Unit 1 of Easy: CORAK at 1000, 500, height 40, owner 2, health 87.5, angle 90, 3 kills.
[[nodiscard]] Lines unit_mission_lines();

} // namespace kestrel::tests
