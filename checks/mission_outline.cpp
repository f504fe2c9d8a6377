/*
 * Splits a mission into sections and unit blocks in one pass from top to bottom, looking only at
 * lines that end with "]". Each header closes the open block before it at the preceding line, and
 * the mission's end closes the last ones. A unit block therefore ends before the next unit or
 * section header, and a section ends before the next section header.
 */
#include "checks/mission_outline.hpp"

#include <algorithm>
#include <optional>

namespace kestrel {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a line that ends with prefix, one or more digits and "]"; nothing otherwise.
std::optional<std::string_view> number_after(std::string_view line, std::string_view prefix) {
    // Example: "x[Schema 12]" loses its "]", the backward scan stops at the space, and "12" is
    // returned because "x[Schema " ends with the prefix. "[Schema ]" has no digits and gives
    // nothing.
    if (!line.ends_with(']'))
        return std::nullopt;
    line.remove_suffix(1);
    const auto digits_start = static_cast<std::size_t>(
        std::find_if_not(line.rbegin(), line.rend(), is_digit).base() - line.begin());
    if (digits_start == line.size() || !line.substr(0, digits_start).ends_with(prefix))
        return std::nullopt;
    return line.substr(digits_start);
}

} // namespace

std::vector<OutlineSection> outline_of(const MissionDocument& document) {
    std::vector<OutlineSection> sections;
    const int count = document.line_count();
    // A last_line of 0 marks a unit that is still open, since header lines start at 1.
    const auto close_unit = [&sections](int last_line) {
        if (!sections.empty() && !sections.back().units.empty() &&
            sections.back().units.back().last_line == 0)
            sections.back().units.back().last_line = last_line;
    };
    for (int index = 1; index <= count; ++index) {
        const std::string_view line = document.line(index);
        if (line.empty() || line.back() != ']')
            continue;
        if (const auto schema = number_after(line, "[Schema ")) {
            close_unit(index - 1);
            if (!sections.empty())
                sections.back().last_line = index - 1;
            sections.push_back({index, 0, *schema, {}});
        } else if (const auto number = number_after(line, "[unit"); number && !sections.empty()) {
            close_unit(index - 1);
            sections.back().units.push_back({index, 0, *number});
        }
    }
    close_unit(count);
    if (!sections.empty())
        sections.back().last_line = count;
    return sections;
}

} // namespace kestrel
