#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// Why the game would not read a typed value as the one setting it is meant to be: a ";" ends a
// value there, and what follows it may read as settings of its own. Nothing when the value is
// safe to write.
[[nodiscard]] std::optional<std::string> setting_value_problem(std::string_view value);

} // namespace kestrel
