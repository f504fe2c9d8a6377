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
