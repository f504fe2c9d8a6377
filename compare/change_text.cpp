#include "compare/change_text.hpp"

#include "document/setting_value.hpp"
#include "storage/eight_bit_text.hpp"

namespace kestrel {
namespace {

constexpr std::string_view arrow = " \u2192 ";

std::string_view end_name(LineEnd end) {
    switch (end) {
    case LineEnd::cr_lf:
        return "CR LF";
    case LineEnd::cr:
        return "CR";
    case LineEnd::lf:
        return "LF";
    case LineEnd::none:
        break;
    }
    return "no line end";
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A tab shown as \t, so that a change of indentation can be seen.
std::string with_tabs_shown(std::string_view text) {
    std::string shown;
    for (const char c : text)
        shown += c == '\t' ? std::string_view("\\t") : std::string_view(&c, 1);
    return shown;
}

std::string quoted(std::string_view text) {
    return "\"" + utf8_of_mission_text(text) + "\"";
}

std::string shown_value(std::string_view value) {
    if (value.empty() || value.front() == ' ' || value.back() == ' ')
        return quoted(value);
    return utf8_of_mission_text(value);
}

// The two lines as the reader can tell them apart: their values when both are settings whose
// values differ, else the lines, else their line ends. "(no line)" where one is missing.
std::string difference(const std::optional<ComparedLine>& before,
                       const std::optional<ComparedLine>& after, bool as_values) {
    if (!before || !after) {
        const auto side = [](const std::optional<ComparedLine>& line) {
            return line ? quoted(trimmed(line->text)) : std::string("(no line)");
        };
        return side(before) + std::string(arrow) + side(after);
    }
    if (as_values && before->text.find('=') != std::string::npos &&
        after->text.find('=') != std::string::npos) {
        const std::string old_value = read_value(before->text);
        const std::string new_value = read_value(after->text);
        if (old_value != new_value)
            return shown_value(old_value) + std::string(arrow) + shown_value(new_value);
    }
    if (before->text != after->text) {
        if (trimmed(before->text) != trimmed(after->text))
            return quoted(trimmed(before->text)) + std::string(arrow) +
                   quoted(trimmed(after->text));
        return quoted(with_tabs_shown(before->text)) + std::string(arrow) +
               quoted(with_tabs_shown(after->text));
    }
    return "line end " + std::string(end_name(before->end)) + std::string(arrow) +
           std::string(end_name(after->end));
}

std::string unit_name(const ChangedUnit& unit) {
    return unit.difficulty + " unit " + unit.number;
}

std::string place_of_line(const MissionDifference& change) {
    const std::string line = std::to_string(change.new_line ? change.new_line : change.old_line);
    if (change.unit)
        return unit_name(*change.unit) + ", line " + line;
    return "Line " + line;
}

// " (TYPE)" when the type line of a unit added or removed is a setting.
std::string type_of(const std::optional<ComparedLine>& type_line) {
    if (!type_line || type_line->text.find('=') == std::string::npos)
        return {};
    return " (" + utf8_of_mission_text(read_value(type_line->text)) + ")";
}

std::string unit_line_name(const MissionDifference& change) {
    if (change.field)
        return std::string(name_of(*change.field));
    if (change.offset == 0)
        return "header";
    return "line +" + std::to_string(change.offset);
}

} // namespace

std::string describe(const MissionDifference& change) {
    switch (change.kind) {
    case ChangeKind::setting_changed:
        return "Map settings: " + change.setting + (change.before && change.after ? " " : ": ") +
               difference(change.before, change.after, true);
    case ChangeKind::unit_added:
        return unit_name(*change.unit) + " added" + type_of(change.after);
    case ChangeKind::unit_removed:
        return unit_name(*change.unit) + " removed" + type_of(change.before);
    case ChangeKind::unit_line_changed: {
        const bool as_value = change.field.has_value();
        return unit_name(*change.unit) + ": " + unit_line_name(change) + " " +
               difference(change.before, change.after, as_value);
    }
    case ChangeKind::line_changed:
        return place_of_line(change) + ": " + difference(change.before, change.after, false);
    case ChangeKind::line_added:
        return place_of_line(change) + " added: " + quoted(trimmed(change.after->text));
    case ChangeKind::line_removed:
        return place_of_line(change) + " removed: " + quoted(trimmed(change.before->text));
    }
    return {};
}

std::string utf8_of_mission_text(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    const std::u16string characters = mission_characters(text);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        char32_t c = characters[at];
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < characters.size() &&
            characters[at + 1] >= 0xDC00 && characters[at + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (characters[++at] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        const auto byte = [](char32_t value) { return static_cast<char>(value); };
        if (c < 0x80) {
            utf8 += byte(c);
        } else if (c < 0x800) {
            utf8 += byte(0xC0 | (c >> 6));
            utf8 += byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += byte(0xE0 | (c >> 12));
            utf8 += byte(0x80 | ((c >> 6) & 0x3F));
            utf8 += byte(0x80 | (c & 0x3F));
        } else {
            utf8 += byte(0xF0 | (c >> 18));
            utf8 += byte(0x80 | ((c >> 12) & 0x3F));
            utf8 += byte(0x80 | ((c >> 6) & 0x3F));
            utf8 += byte(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

} // namespace kestrel
