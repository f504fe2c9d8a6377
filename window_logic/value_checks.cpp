#include "window_logic/value_checks.hpp"

namespace kestrel {

std::optional<std::string> setting_value_problem(std::string_view value) {
    const std::size_t semicolon = value.find(';');
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    if (value.find('=', semicolon) != std::string_view::npos)
        return "It holds \";\" and \"=\": the game would read it as more than one setting.";
    return "It holds \";\": the game ends the value there.";
}

} // namespace kestrel
