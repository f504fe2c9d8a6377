#pragma once

#include "document/status.hpp"
#include "storage/mission_path.hpp"

#include <filesystem>
#include <string>

namespace kestrel {

inline constexpr int demo_mission_count = 25;

// The bytes of a made-up mission: map settings at their line numbers, the three difficulty
// sections and a handful of units in each, CR LF after every line. The same side and number
// always give the same bytes.
[[nodiscard]] std::string demo_mission(Side side, int number);

// The file name of a mission, such as Cc03.ota.
[[nodiscard]] std::string demo_mission_file_name(Side side, int number);

// Writes the missions 01 to 25 of both sides into folder, creating it when needed. Files that
// are already there are kept as they are, so that edits made to a demo mission survive.
Status write_demo_missions(const std::filesystem::path& folder, int& written);

} // namespace kestrel
