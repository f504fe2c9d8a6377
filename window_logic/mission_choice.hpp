#pragma once

#include "document/mission_document.hpp"
#include "document/mission_path.hpp"
#include "document/status.hpp"

#include <string_view>

namespace kestrel {

// Reads the mission of the chosen side and number text (taken as typed) into the table. On
// failure the table stays as it was and the status names the file and the reason.
inline Status load_chosen_mission(MissionDocument& document, Side side,
                                  std::string_view number_text) {
    return document.load(mission_path_for(side, number_text));
}

} // namespace kestrel
