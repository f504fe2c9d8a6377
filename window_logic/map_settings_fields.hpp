#pragma once

#include "document/mission_document.hpp"
#include "document/mission_layout.hpp"

#include <array>
#include <optional>
#include <string>

namespace kestrel {

// An end-of-game condition as the file holds it. The game writes 0 or 1; any other number is
// kept apart so that a save does not turn it into one of the two.
enum class EndCondition { off, on, other };

struct MapSettings {
    // Empty when the mission is too short to hold the planet type line.
    std::optional<std::string> planet_type;
    std::array<std::string, setting_field_lines.size()> fields;
    std::array<EndCondition, end_condition_lines.size()> end_conditions{};

    bool operator==(const MapSettings&) const = default;
};

[[nodiscard]] MapSettings read_map_settings(const MissionDocument& document);

// Puts the settings the user changed (those that differ from what was filled or last saved) into
// their lines of the table; a setting the user did not change leaves its line exactly as it was.
// Lines beyond the line count are left alone, and so are lines that hold no "=" and a condition
// that is still "other". The planet type is shown only, never stored.
void store_map_settings(MissionDocument& document, const MapSettings& shown,
                        const MapSettings& filled);

// True when the line exists but holds no "=": it is not a setting, and Save Changes cannot save
// its field.
[[nodiscard]] bool holds_no_setting(const MissionDocument& document, int line);

// Whether the settings shown hold an edit that Save Changes would put into the table: one that
// differs from what was filled or last saved, on a line it writes.
[[nodiscard]] bool has_unsaved_setting_edits(const MissionDocument& document,
                                             const MapSettings& shown, const MapSettings& filled);

} // namespace kestrel
