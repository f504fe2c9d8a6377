#pragma once

#include <string>

namespace kestrel {

// The bytes of a mission of exactly max_mission_lines lines, CR LF after each, about 230 KB: map
// settings, then three sections of units of thirteen lines each.
[[nodiscard]] std::string generated_mission();

} // namespace kestrel

namespace kestrel {

// The bytes of a mission of exactly max_mission_lines lines, CR LF after each, whose Easy section
// holds units Easy units (numbered from 0). A unit takes three lines: its header, which also
// holds a Y value, an X value and a health value. The editor reads a unit's fields at fixed
// offsets past its header, so each unit's later fields are those of the units after it: only so
// do thousands of units fit into the lines the editor holds. Every value is a number; positions
// stay on the map. A few units follow in Medium and Hard.
[[nodiscard]] std::string crowded_mission(int units);

} // namespace kestrel

namespace kestrel {

// The bytes of a mission, CR LF after each line, whose three sections hold whole blocks of
// thirteen lines a unit, as the demo missions write them: each section braced and stating its
// count of units, easy_units Easy units then 80 Medium and 80 Hard. With filled_up, comment lines
// after the sections make it max_mission_lines lines: with 600 Easy units, 760 units in all.
[[nodiscard]] std::string full_block_mission(int easy_units, bool filled_up);

} // namespace kestrel
