#include "checks/value_rules.hpp"

#include "checks/text_conversion.hpp"
#include "document/number_text.hpp"
#include "storage/eight_bit_text.hpp"

namespace kestrel {

ValueProblem value_problem(std::u16string_view typed, std::string_view bytes, FieldHolds holds) {
    if (!characters_not_held(typed).empty())
        return ValueProblem::characters_not_held;
    if (const std::size_t semicolon = bytes.find(';'); semicolon != std::string_view::npos)
        return bytes.find('=', semicolon) != std::string_view::npos
                   ? ValueProblem::semicolon_and_equals
                   : ValueProblem::semicolon;
    if (holds == FieldHolds::number && !is_number(bytes))
        return ValueProblem::not_a_number;
    return ValueProblem::none;
}

bool game_would_misread(ValueProblem problem) {
    switch (problem) {
    case ValueProblem::characters_not_held:
    case ValueProblem::semicolon_and_equals:
    case ValueProblem::semicolon:
        return true;
    case ValueProblem::none:
    case ValueProblem::not_a_number:
        return false;
    }
    return false;
}

std::string value_problem_sentence(ValueProblem problem, std::u16string_view typed) {
    switch (problem) {
    case ValueProblem::none:
        return {};
    case ValueProblem::characters_not_held:
        return "It holds " + utf8_from_utf16(characters_not_held(typed)) +
               ", which a mission file cannot hold: it would be written as \"?\".";
    case ValueProblem::semicolon_and_equals:
        return "It holds \";\" and \"=\": the game would read it as more than one setting. "
               "Take the \";\" out.";
    case ValueProblem::semicolon:
        return "It holds \";\": the game ends the value there. Take the \";\" out.";
    case ValueProblem::not_a_number: {
        const std::string bytes = mission_bytes(typed).value_or(std::string{});
        return "It is not a number: it reads as " +
               decimal_text(numeric_value(bytes), Precision::double_precision) +
               ". Write a number, with a full stop before a fraction.";
    }
    }
    return {};
}

} // namespace kestrel
