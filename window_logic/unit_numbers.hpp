#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"

#include <string>

namespace kestrel {

// A numeric field of one unit as its setting line holds it.
struct UnitNumber {
    int line = 0;
    double value = 0;
    bool whole = false;  // the value is a whole number
    std::string refusal; // why it is not a number: empty when it is
};

// The field's number for the unit whose header is at base_line. Refused, saying which field of
// which unit at which line, when the line lies outside the table, holds no "=" or holds a value
// that is not a number.
[[nodiscard]] UnitNumber unit_number(const MissionDocument& document, int base_line,
                                     UnitField field);

// The text a field's new number is written as: a number that was whole stays whole, rounded
// halves away from zero.
[[nodiscard]] std::string number_written(double value, bool whole);

} // namespace kestrel
