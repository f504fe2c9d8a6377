#pragma once

#include "checks/unit_type_scan.hpp"

#include <filesystem>
#include <ostream>
#include <vector>

namespace kestrel {

// What `kestrel --check` does, before and without any window: checks each mission file, and the
// .ota missions of each folder, in the order given, learning unit types from the sources first.
// Writes one line per finding to out, or with json the whole report as JSON; what could not be
// read goes to errors, one line each (in the JSON report instead, with json), and so do notes on
// the unit types. Gives the exit status: 2 when a file or folder could not be read (the others are
// checked all the same), else 1 when anything was found, else 0.
[[nodiscard]] int run_check(const std::vector<std::filesystem::path>& targets, bool json,
                            const UnitTypeSources& sources, std::ostream& out,
                            std::ostream& errors);

} // namespace kestrel
