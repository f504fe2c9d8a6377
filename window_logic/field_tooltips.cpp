#include "window_logic/field_tooltips.hpp"

#include "document/number_text.hpp"
#include "document/unit_lookup.hpp"

namespace kestrel {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The difficulty whose section the lookup searches: any text but "Easy" and "Medium" is Hard's.
std::string_view difficulty_searched(std::string_view difficulty_text) {
    const std::string header = schema_header_for(difficulty_text);
    if (header == schema_header_for("Easy"))
        return "Easy";
    if (header == schema_header_for("Medium"))
        return "Medium";
    return "Hard";
}

} // namespace

std::optional<std::string> key_of(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimmed(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return std::string(key);
}

std::optional<std::string> unit_field_key(const MissionDocument& document, int header_line,
                                          UnitField field) {
    const auto line = unit_line_of(document, header_line, field);
    if (!line)
        return std::nullopt;
    return key_of(document.line(*line));
}

std::optional<std::string> line_key(const MissionDocument& document, int line) {
    if (line < 1 || line > document.line_count())
        return std::nullopt;
    return key_of(document.line(line));
}

std::string tooltip_text(const FieldHelp& help, const std::optional<std::string>& key) {
    std::string text(help.what);
    if (key)
        text += "\nKey in the file: " + *key;
    if (!help.range.empty())
        text += "\nRange: " + std::string(help.range);
    return text;
}

std::string unit_not_found_text(std::string_view difficulty_text,
                                std::string_view unit_number_text) {
    return "Unit " + decimal_text(numeric_value(unit_number_text), Precision::double_precision) +
           " was not found among the " + std::string(difficulty_searched(difficulty_text)) +
           " units; the fields are as they were.";
}

} // namespace kestrel
