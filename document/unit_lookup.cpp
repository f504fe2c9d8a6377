#include "document/unit_lookup.hpp"

#include "document/number_text.hpp"

#include <algorithm>

namespace kestrel {

std::string schema_header_for(std::string_view difficulty_text) {
    if (difficulty_text == "Easy")
        return "[Schema 0]";
    if (difficulty_text == "Medium")
        return "[Schema 1]";
    return "[Schema 2]";
}

std::string unit_header_for(std::string_view unit_number_text) {
    return "[unit" + decimal_text(numeric_value(unit_number_text), Precision::double_precision) +
           "]";
}

std::optional<std::string_view> header_number(std::string_view line, std::string_view prefix) {
    if (!line.ends_with(']'))
        return std::nullopt;
    line.remove_suffix(1);
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto digits_start = static_cast<std::size_t>(
        std::find_if_not(line.rbegin(), line.rend(), is_digit).base() - line.begin());
    if (digits_start == line.size() || !line.substr(0, digits_start).ends_with(prefix))
        return std::nullopt;
    return line.substr(digits_start);
}

ScanResult scan(const MissionDocument& document, std::string_view target, int start) {
    int index = start;
    while (index <= document.line_count()) {
        if (std::string_view(document.line(index)).ends_with(target))
            return {true, index};
        ++index;
    }
    return {false, index};
}

std::optional<int> find_unit(const MissionDocument& document, std::string_view difficulty_text,
                             std::string_view unit_number_text) {
    const ScanResult section = scan(document, schema_header_for(difficulty_text), 1);
    // Goes on from where the section search stopped, past the section's end if need be.
    const ScanResult unit = scan(document, unit_header_for(unit_number_text), section.index);
    if (!unit.found)
        return std::nullopt;
    return unit.index;
}

} // namespace kestrel
