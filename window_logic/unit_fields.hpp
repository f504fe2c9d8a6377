#pragma once

#include "document/mission_document.hpp"

#include <functional>
#include <string>

namespace kestrel {

// What the unit editor's fields hold for one unit: texts as the user typed them, the two
// sliders as integers.
struct UnitFields {
    std::string unit_type;
    std::string x_position;
    std::string height;
    std::string y_position;
    std::string owner;
    int health = 0;
    int angle = 0;
    std::string kills;

    bool operator==(const UnitFields&) const = default;
};

// Takes the unit's values from the lines below its header line base_line. A value whose line
// lies outside the table (base line below 1, or past the line count) leaves its field as it was.
void fill_unit_fields(const MissionDocument& document, double base_line, UnitFields& fields);

// Writes the fields into the lines below the header line, under the same guard as the fill.
// base_line is asked again before each line, as the base line field is the one authority on
// which unit is shown.
void save_unit_fields(MissionDocument& document, const std::function<double()>& base_line,
                      const UnitFields& fields);

} // namespace kestrel
