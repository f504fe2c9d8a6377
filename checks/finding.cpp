#include "checks/finding.hpp"

#include <array>

namespace kestrel {

std::string_view severity_name(Severity severity) {
    return severity == Severity::error ? "error" : "warning";
}

std::string_view rule_name(Rule rule) {
    switch (rule) {
    case Rule::misread_value:
        return "misread-value";
    case Rule::not_a_setting:
        return "not-a-setting";
    case Rule::end_condition:
        return "end-condition";
    case Rule::short_mission:
        return "short-mission";
    case Rule::off_the_map:
        return "off-the-map";
    case Rule::health_range:
        return "health-range";
    case Rule::angle_range:
        return "angle-range";
    case Rule::same_place:
        return "same-place";
    case Rule::numbering_gap:
        return "numbering-gap";
    case Rule::numbering_repeat:
        return "numbering-repeat";
    case Rule::unreachable_unit:
        return "unreachable-unit";
    case Rule::missing_section:
        return "missing-section";
    case Rule::repeated_section:
        return "repeated-section";
    case Rule::short_unit_block:
        return "short-unit-block";
    case Rule::unknown_unit_type:
        return "unknown-unit-type";
    }
    return "unknown";
}

std::string difficulty_name(int schema) {
    constexpr std::array<std::string_view, 3> names{"Easy", "Medium", "Hard"};
    if (schema >= 0 && schema < static_cast<int>(names.size()))
        return std::string(names[static_cast<std::size_t>(schema)]);
    return "Schema " + std::to_string(schema);
}

std::string_view field_name(const CheckedField& field) {
    if (const auto* unit_field = std::get_if<UnitField>(&field))
        return place_of(*unit_field).name;
    if (const auto* setting = std::get_if<MapSettingField>(&field))
        for (const MapSettingPlace& place : map_setting_places)
            if (place.line == setting->line)
                return place.name;
    return {};
}

} // namespace kestrel
