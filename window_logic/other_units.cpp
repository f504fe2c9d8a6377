#include "window_logic/other_units.hpp"

#include "document/setting_value.hpp"
#include "document/unit_lookup.hpp"
#include "window_logic/unit_fields.hpp"

#include <algorithm>

namespace kestrel {
namespace {

constexpr int x_offset = line_offset_of(UnitField::x_position);
constexpr int y_offset = line_offset_of(UnitField::y_position);
constexpr int owner_offset = line_offset_of(UnitField::owner);

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// True when the line ends with prefix, one or more digits and "]".
bool ends_with_numbered(std::string_view line, std::string_view prefix) {
    if (!line.ends_with(']'))
        return false;
    line.remove_suffix(1);
    const auto digits_start =
        std::find_if_not(line.rbegin(), line.rend(), is_digit).base() - line.begin();
    if (digits_start == static_cast<std::ptrdiff_t>(line.size()))
        return false;
    return line.substr(0, static_cast<std::size_t>(digits_start)).ends_with(prefix);
}

} // namespace

std::vector<OtherUnit> other_units(const MissionDocument& document,
                                   std::string_view difficulty_text, int shown_base_line) {
    std::vector<OtherUnit> units;
    const ScanResult section = scan(document, schema_header_for(difficulty_text), 1);
    if (!section.found)
        return units;
    for (int index = section.index + 1; index <= document.line_count(); ++index) {
        const std::string_view line = document.line(index);
        if (ends_with_numbered(line, "[Schema "))
            break;
        if (!ends_with_numbered(line, "[unit") || index == shown_base_line ||
            index + y_offset > document.line_count())
            continue;
        const std::string owner = index + owner_offset <= document.line_count()
                                      ? read_value(document.line(index + owner_offset))
                                      : std::string{};
        units.push_back({index,
                         marker_spot_for(read_value(document.line(index + x_offset)),
                                         read_value(document.line(index + y_offset))),
                         owned_by_user(owner)});
    }
    return units;
}

} // namespace kestrel
