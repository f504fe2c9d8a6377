#pragma once

#include "document/status.hpp"
#include "storage/mission_file.hpp"
#include "storage/mission_path.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// Reads the mission of the chosen side and number text (taken as typed) into the table. On
// failure the table stays as it was and the status names the file and the reason, and, when
// the number's file is missing but its two-digit form's is there, that form.
Status load_chosen_mission(MissionFile& mission, Side side, std::string_view number_text);

// For a number text of digits whose file does not exist while the file of its two-digit form
// does ("3" and Cc03.ota): a sentence naming that file and the form to choose.
[[nodiscard]] std::optional<std::string> two_digit_hint(Side side, std::string_view number_text);

} // namespace kestrel
