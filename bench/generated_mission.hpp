#pragma once

#include <string>

namespace kestrel {

// The bytes of a mission of exactly max_mission_lines lines, CR LF after each, about 230 KB: map
// settings, then three sections of units of thirteen lines each.
[[nodiscard]] std::string generated_mission();

} // namespace kestrel
