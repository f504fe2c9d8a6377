#include "window_logic/unit_fields.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"

#include <algorithm>

namespace kestrel {
namespace {

// Owner before Y, as the window always saved them.
constexpr std::array<UnitField, 8> save_order{
    UnitField::unit_type,  UnitField::x_position, UnitField::height, UnitField::owner,
    UnitField::y_position, UnitField::health,     UnitField::angle,  UnitField::kills};

// The field's line when Save Changes may write it: it exists and is a setting line.
std::optional<int> setting_line_of(const MissionDocument& document, int header_line,
                                   UnitField field) {
    const auto index = unit_line_of(document, header_line, field);
    if (index && holds_setting(document.line(*index)))
        return index;
    return std::nullopt;
}

} // namespace

int slider_position_for(std::string_view value, SliderRange range) {
    return std::clamp(integer_of(value), range.minimum, range.maximum);
}

std::optional<int> unit_line_of(const MissionDocument& document, int header_line, UnitField field) {
    const int offset = line_offset_of(field);
    if (header_line >= 1 && header_line <= document.line_count() - offset)
        return header_line + offset;
    return std::nullopt;
}

void fill_unit_fields(const MissionDocument& document, int header_line, UnitFields& fields) {
    for (const UnitFieldInfo& info : unit_field_table) {
        const auto index = unit_line_of(document, header_line, info.field);
        if (!index)
            continue;
        fields[info.field] = read_value(document.line(*index));
    }
}

void save_unit_fields(MissionDocument& document, int header_line, const UnitFields& shown,
                      const UnitFields& filled) {
    for (const UnitField field : save_order) {
        const auto index = setting_line_of(document, header_line, field);
        if (index && shown[field] != filled[field])
            document.set_line(*index, replace_value(document.line(*index), shown[field]));
    }
}

std::vector<UnitField> fields_without_setting(const MissionDocument& document, int header_line) {
    std::vector<UnitField> fields;
    for (const UnitFieldInfo& info : unit_field_table) {
        const auto index = unit_line_of(document, header_line, info.field);
        if (index && !holds_setting(document.line(*index)))
            fields.push_back(info.field);
    }
    return fields;
}

bool has_unsaved_field_edits(const MissionDocument& document, int header_line,
                             const UnitFields& shown, const UnitFields& filled) {
    return std::any_of(save_order.begin(), save_order.end(), [&](UnitField field) {
        return setting_line_of(document, header_line, field) && shown[field] != filled[field];
    });
}

} // namespace kestrel
