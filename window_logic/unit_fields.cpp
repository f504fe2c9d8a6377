#include "window_logic/unit_fields.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"

#include <array>
#include <optional>

namespace kestrel {
namespace {

// A unit's values stand at fixed offsets below its header line.
enum class Field { UnitType, XPosition, Height, YPosition, Owner, Health, Angle, Kills };

struct Row {
    int offset;
    Field field;
};

constexpr std::array<Row, 8> fill_order{{{2, Field::UnitType},
                                         {4, Field::XPosition},
                                         {5, Field::Height},
                                         {6, Field::YPosition},
                                         {7, Field::Owner},
                                         {8, Field::Health},
                                         {9, Field::Angle},
                                         {10, Field::Kills}}};

constexpr std::array<Row, 8> save_order{{{2, Field::UnitType},
                                         {4, Field::XPosition},
                                         {5, Field::Height},
                                         {7, Field::Owner},
                                         {6, Field::YPosition},
                                         {8, Field::Health},
                                         {9, Field::Angle},
                                         {10, Field::Kills}}};

std::optional<int> line_below(const MissionDocument& document, double base_line, int offset) {
    if (base_line >= 1 && base_line + offset <= document.line_count())
        return static_cast<int>(base_line) + offset;
    return std::nullopt;
}

void put_value(UnitFields& fields, Field field, std::string value) {
    switch (field) {
    case Field::UnitType:
        fields.unit_type = std::move(value);
        break;
    case Field::XPosition:
        fields.x_position = std::move(value);
        break;
    case Field::Height:
        fields.height = std::move(value);
        break;
    case Field::YPosition:
        fields.y_position = std::move(value);
        break;
    case Field::Owner:
        fields.owner = std::move(value);
        break;
    case Field::Health:
        fields.health = integer_of(value);
        break;
    case Field::Angle:
        fields.angle = integer_of(value);
        break;
    case Field::Kills:
        fields.kills = std::move(value);
        break;
    }
}

std::string value_of(const UnitFields& fields, Field field) {
    switch (field) {
    case Field::UnitType:
        return fields.unit_type;
    case Field::XPosition:
        return fields.x_position;
    case Field::Height:
        return fields.height;
    case Field::YPosition:
        return fields.y_position;
    case Field::Owner:
        return fields.owner;
    case Field::Health:
        return decimal_text(fields.health, Precision::double_precision);
    case Field::Angle:
        return decimal_text(fields.angle, Precision::double_precision);
    case Field::Kills:
        return fields.kills;
    }
    return {};
}

} // namespace

void fill_unit_fields(const MissionDocument& document, double base_line, UnitFields& fields) {
    for (const Row& row : fill_order)
        if (const auto index = line_below(document, base_line, row.offset))
            put_value(fields, row.field, read_value(document.line(*index)));
}

void save_unit_fields(MissionDocument& document, const std::function<double()>& base_line,
                      const UnitFields& fields) {
    for (const Row& row : save_order)
        if (const auto index = line_below(document, base_line(), row.offset))
            document.set_line(*index,
                              replace_value(document.line(*index), value_of(fields, row.field)));
}

} // namespace kestrel
