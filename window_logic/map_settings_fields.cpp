#include "window_logic/map_settings_fields.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"

namespace kestrel {
namespace {

// A line beyond the line count has no value.
std::string value_of_line(const MissionDocument& document, int line) {
    return line <= document.line_count() ? read_value(document.line(line)) : std::string{};
}

EndCondition end_condition_of(const std::string& value) {
    switch (integer_of(value)) {
    case 0:
        return EndCondition::off;
    case 1:
        return EndCondition::on;
    default:
        return EndCondition::other;
    }
}

bool is_setting_line(const MissionDocument& document, int line) {
    return line <= document.line_count() && holds_setting(document.line(line));
}

void store_value(MissionDocument& document, int line, std::string_view value) {
    if (is_setting_line(document, line))
        document.set_line(line, replace_value(document.line(line), value));
}

} // namespace

MapSettings read_map_settings(const MissionDocument& document) {
    MapSettings settings;
    if (document.line_count() >= planet_type_line)
        settings.planet_type = value_of_line(document, planet_type_line);
    for (std::size_t i = 0; i < setting_field_lines.size(); ++i)
        settings.fields[i] = value_of_line(document, setting_field_lines[i]);
    for (std::size_t i = 0; i < end_condition_lines.size(); ++i)
        settings.end_conditions[i] =
            end_condition_of(value_of_line(document, end_condition_lines[i]));
    return settings;
}

void store_map_settings(MissionDocument& document, const MapSettings& shown,
                        const MapSettings& filled) {
    for (std::size_t i = 0; i < setting_field_lines.size(); ++i)
        if (shown.fields[i] != filled.fields[i])
            store_value(document, setting_field_lines[i], shown.fields[i]);
    for (std::size_t i = 0; i < end_condition_lines.size(); ++i) {
        const EndCondition condition = shown.end_conditions[i];
        if (condition != filled.end_conditions[i] && condition != EndCondition::other)
            store_value(document, end_condition_lines[i],
                        condition == EndCondition::on ? "1" : "0");
    }
}

bool holds_no_setting(const MissionDocument& document, int line) {
    return line <= document.line_count() && !holds_setting(document.line(line));
}

bool has_unsaved_setting_edits(const MissionDocument& document, const MapSettings& shown,
                               const MapSettings& filled) {
    for (std::size_t i = 0; i < setting_field_lines.size(); ++i)
        if (is_setting_line(document, setting_field_lines[i]) &&
            shown.fields[i] != filled.fields[i])
            return true;
    for (std::size_t i = 0; i < end_condition_lines.size(); ++i)
        if (is_setting_line(document, end_condition_lines[i]) &&
            shown.end_conditions[i] != filled.end_conditions[i])
            return true;
    return false;
}

} // namespace kestrel
