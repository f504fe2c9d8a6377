#pragma once

#include <cstddef>
#include <string_view>

namespace kestrel {

// A field edits values up to this many characters. Qt lays a field's whole text out each time it
// is set or drawn, which for a value of several megabytes takes a quarter of a second; a longer
// value is shown in part and kept as it stands.
inline constexpr std::size_t longest_editable_value = 65536;

// How much of a value too long to edit its field shows.
inline constexpr std::size_t shown_part_of_long_value = 256;

[[nodiscard]] constexpr bool too_long_to_edit(std::string_view value) {
    return value.size() > longest_editable_value;
}

// The start of a value too long to edit, as its field shows it.
[[nodiscard]] constexpr std::string_view shown_part_of(std::string_view value) {
    return value.substr(0, shown_part_of_long_value);
}

} // namespace kestrel
