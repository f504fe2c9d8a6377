#pragma once

// What finding a game path on this machine shares between the part that is the same on every
// system (mission_path.cpp) and each system's own (mission_path_posix.cpp,
// mission_path_windows.cpp).

#include "document/status.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kestrel {

// ASCII letters compared without regard to case, as Windows compares names.
[[nodiscard]] bool same_ignoring_case(std::string_view a, std::string_view b);

// The failure of a game path that cannot be opened, and why.
[[nodiscard]] Status refused(std::string_view game_path, std::string_view why);

// Each system's own: the file that the parts of a checked game path (drive first) name here.
Status resolve_on_drive_c(const std::vector<std::string_view>& parts, std::string_view game_path,
                          std::filesystem::path& local_file);

} // namespace kestrel
