#pragma once

#include <filesystem>
#include <ostream>

namespace kestrel {

// Prints to out what differs from the mission file first to second, one change a line
// ("Medium unit 4: Health 87 → 50"), in UTF-8. Returns the exit status: 0 when the two hold
// the same lines with the same line ends, 1 when they differ, 2 when one cannot be read, which
// is named on errors with the reason, and nothing is printed to out.
int print_mission_diff(const std::filesystem::path& first, const std::filesystem::path& second,
                       std::ostream& out, std::ostream& errors);

} // namespace kestrel
