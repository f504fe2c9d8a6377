#pragma once

#include "checks/unit_types.hpp"
#include "document/mission_document.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestrel {

// Where unit types are learnt from: the missions of a folder and the user's list of names.
struct UnitTypeSources {
    std::filesystem::path mission_folder; // empty for none
    std::filesystem::path user_list;      // empty for none
};

// The game's mission folder and unit-types.txt in the configuration folder, as this machine has
// them; an empty path where the environment names no such place. Reads the environment, so call
// it where nothing changes the environment at the same time (the window thread, before a scan).
[[nodiscard]] UnitTypeSources installed_unit_type_sources();

struct UnitTypeScan {
    UnitTypeCatalogue catalogue;
    // What could not be read, each a sentence naming the file and why: a mission that cannot be
    // read or is too large, a list that cannot be read, a line of the list whose name a mission
    // cannot hold. A missing folder or list is not a failure: there is simply nothing to learn.
    std::vector<std::string> notes;
};

// The mission files of the folder: its files named *.ota, without regard to case, in name order.
// On failure to read the folder, error says why and the list holds what was read before.
[[nodiscard]] std::vector<std::filesystem::path>
mission_files_in(const std::filesystem::path& folder, std::error_code& error);

// Learns the types of every mission file of the folder (*.ota, without regard to case, in name
// order) and of the user's list. Reads only files and touches no state of its own, so that it can
// run on a thread of its own while the windows start.
[[nodiscard]] UnitTypeScan scan_unit_types(const UnitTypeSources& sources);

// The types of the mission's units, added to the catalogue as found in the numbered mission: the
// value of each unit header's +2 line, in any section, where that line lies within the unit's
// block, holds a setting and a value without ";".
void add_mission_types(const MissionDocument& document, std::size_t mission,
                       UnitTypeCatalogue& catalogue);

// The names of a user's list: UTF-8 text, one name a line, blanks and tabs around a name left out,
// empty lines and lines starting with "#" passed over. Each name that a mission cannot hold, and
// each line that is not UTF-8, is told in notes, with the list's name and the line's number.
void add_listed_types(std::string_view list_bytes, std::string_view list_name,
                      UnitTypeCatalogue& catalogue, std::vector<std::string>& notes);

} // namespace kestrel
