#pragma once

#include "document/mission_document.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// "[Schema 0]" for "Easy", "[Schema 1]" for "Medium", "[Schema 2]" for any other text.
[[nodiscard]] std::string schema_header_for(std::string_view difficulty_text);

// "[unit" + decimal text of the numeric value of the unit number text + "]".
[[nodiscard]] std::string unit_header_for(std::string_view unit_number_text);

inline constexpr std::string_view schema_header_prefix = "[Schema ";
inline constexpr std::string_view unit_header_prefix = "[unit";

// The digits of a line that ends with prefix, one or more digits and "]": "04" for a line ending
// with "[unit04]" and unit_header_prefix. Nothing for any other line.
[[nodiscard]] std::optional<std::string_view> header_number(std::string_view line,
                                                            std::string_view prefix);

struct ScanResult {
    bool found = false;
    int index = 0; // the matching line, or line count + 1 when nothing matched
};

// The first line at or after start that ends with target.
[[nodiscard]] ScanResult scan(const MissionDocument& document, std::string_view target, int start);

// The header line of the unit: the first line ending with the unit header at or after the first
// line ending with the difficulty's schema header. Not bounded by the section's end.
[[nodiscard]] std::optional<int> find_unit(const MissionDocument& document,
                                           std::string_view difficulty_text,
                                           std::string_view unit_number_text);

} // namespace kestrel
