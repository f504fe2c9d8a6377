#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The value of a setting line key=value; is everything after the first "=" except the line's
// last character (normally the ";"). Lines without "=" read as themselves without the last
// character.
[[nodiscard]] std::string read_value(std::string_view line);

// A setting line holds an "=": only such a line is ever given a new value by the windows, so that
// a header or a brace at a place where a setting was expected stays as it is.
[[nodiscard]] inline bool holds_setting(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

// Keeps the line up to and including its first "=" (nothing when there is none), then the new
// value and ";". Whatever followed the "=" is dropped.
[[nodiscard]] std::string replace_value(std::string_view line, std::string_view new_value);

} // namespace kestrel
