#pragma once

#include "window_logic/field_tooltips.hpp"
#include "window_support/mission_text.hpp"

#include <QString>

#include <optional>
#include <string>

namespace kestrel {

// The tooltip of a field; the key comes from the file and keeps its 8-bit characters.
[[nodiscard]] inline QString field_tooltip(const FieldHelp& help,
                                           const std::optional<std::string>& key = std::nullopt) {
    return text_from_mission(tooltip_text(help, key));
}

} // namespace kestrel
