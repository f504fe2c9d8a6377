#include "window_logic/unit_fields.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace kestrel {
namespace {

constexpr std::array<UnitField, 8> fill_order{
    UnitField::unit_type, UnitField::x_position, UnitField::height, UnitField::y_position,
    UnitField::owner,     UnitField::health,     UnitField::angle,  UnitField::kills};

// Owner before Y, as the window always saved them.
constexpr std::array<UnitField, 8> save_order{
    UnitField::unit_type,  UnitField::x_position, UnitField::height, UnitField::owner,
    UnitField::y_position, UnitField::health,     UnitField::angle,  UnitField::kills};

SliderValue slider_value_of(const std::string& text, SliderRange range) {
    const int nearest = std::clamp(integer_of(text), range.minimum, range.maximum);
    const double value = numeric_value(text);
    if (is_number(text) && value >= range.minimum && value <= range.maximum)
        return {nearest, std::nullopt};
    return {nearest, text};
}

void put_value(UnitFields& fields, UnitField field, std::string value) {
    switch (field) {
    case UnitField::unit_type:
        fields.unit_type = std::move(value);
        break;
    case UnitField::x_position:
        fields.x_position = std::move(value);
        break;
    case UnitField::height:
        fields.height = std::move(value);
        break;
    case UnitField::y_position:
        fields.y_position = std::move(value);
        break;
    case UnitField::owner:
        fields.owner = std::move(value);
        break;
    case UnitField::health:
        fields.health = slider_value_of(value, health_range);
        break;
    case UnitField::angle:
        fields.angle = slider_value_of(value, angle_range);
        break;
    case UnitField::kills:
        fields.kills = std::move(value);
        break;
    }
}

// What Save Changes writes for the field; nothing for a slider that keeps its line's value.
std::optional<std::string> value_of(const UnitFields& fields, UnitField field) {
    const auto slider_text = [](const SliderValue& slider) -> std::optional<std::string> {
        if (slider.kept)
            return std::nullopt;
        return decimal_text(slider.position, Precision::double_precision);
    };
    switch (field) {
    case UnitField::unit_type:
        return fields.unit_type;
    case UnitField::x_position:
        return fields.x_position;
    case UnitField::height:
        return fields.height;
    case UnitField::y_position:
        return fields.y_position;
    case UnitField::owner:
        return fields.owner;
    case UnitField::health:
        return slider_text(fields.health);
    case UnitField::angle:
        return slider_text(fields.angle);
    case UnitField::kills:
        return fields.kills;
    }
    return std::nullopt;
}

bool same_field(const UnitFields& a, const UnitFields& b, UnitField field) {
    switch (field) {
    case UnitField::health:
        return a.health == b.health;
    case UnitField::angle:
        return a.angle == b.angle;
    default:
        return value_of(a, field) == value_of(b, field);
    }
}

// The field's line when Save Changes may write it: it exists and is a setting line.
std::optional<int> setting_line_of(const MissionDocument& document, double base_line,
                                   UnitField field) {
    const auto index = unit_line_of(document, base_line, field);
    if (index && holds_setting(document.line(*index)))
        return index;
    return std::nullopt;
}

} // namespace

std::optional<int> unit_line_of(const MissionDocument& document, double base_line,
                                UnitField field) {
    const int offset = line_offset_of(field);
    if (base_line >= 1 && base_line + offset <= document.line_count())
        return static_cast<int>(base_line) + offset;
    return std::nullopt;
}

void fill_unit_fields(const MissionDocument& document, double base_line, UnitFields& fields) {
    for (const UnitField field : fill_order)
        if (const auto index = unit_line_of(document, base_line, field))
            put_value(fields, field, read_value(document.line(*index)));
}

void save_unit_fields(MissionDocument& document, const std::function<double()>& base_line,
                      const UnitFields& fields) {
    for (const UnitField field : save_order) {
        const auto index = setting_line_of(document, base_line(), field);
        const auto value = value_of(fields, field);
        if (index && value)
            document.set_line(*index, replace_value(document.line(*index), *value));
    }
}

std::vector<UnitField> fields_without_setting(const MissionDocument& document, double base_line) {
    std::vector<UnitField> fields;
    for (const UnitField field : fill_order) {
        const auto index = unit_line_of(document, base_line, field);
        if (index && !holds_setting(document.line(*index)))
            fields.push_back(field);
    }
    return fields;
}

bool has_unsaved_field_edits(const MissionDocument& document, double base_line,
                             const UnitFields& shown, const UnitFields& filled) {
    return std::any_of(save_order.begin(), save_order.end(), [&](UnitField field) {
        return setting_line_of(document, base_line, field) && !same_field(shown, filled, field);
    });
}

} // namespace kestrel
