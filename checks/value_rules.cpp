/*
 * Decides the one problem of a value that is to be written into a mission, and words that problem
 * for the user. value_problem tries the problems in the order ValueProblem lists them: characters
 * are checked in the typed UTF-16 text, the rest in the 8-bit bytes. game_would_misread splits the
 * problems into those to ask about and those only marked. value_problem_sentence builds its
 * sentence from the same typed text.
 */
#include "checks/value_rules.hpp"

#include "checks/text_conversion.hpp"
#include "document/number_text.hpp"
#include "storage/eight_bit_text.hpp"

#include <algorithm>

namespace kestrel {
namespace {

// Four hexadecimal digits, in capitals as code points are written.
std::string hex_digits(char16_t unit) {
    std::string digits(4, '0');
    // Fills from the last digit, shifting unit right by four each time: 0x1B gives "001B".
    for (int at = 3; at >= 0; --at, unit = static_cast<char16_t>(unit >> 4))
        digits[static_cast<std::size_t>(at)] = "0123456789ABCDEF"[unit & 15];
    return digits;
}

// Line breaks are not among them: the mission drops them from a value, as the game would end
// the line there.
bool is_control(char32_t code) {
    // Covers the controls below 0x20 and the range 0x7F to 0x9F, with CR and LF left out.
    return (code < 0x20 && code != '\r' && code != '\n') || (code >= 0x7f && code <= 0x9f);
}

// The control characters of typed, each once, as U+XXXX, at most a few of them.
std::string control_characters_in(std::u16string_view typed) {
    // Repeats are skipped through seen. Once four distinct controls are named, a fifth distinct
    // one adds " and others" and ends the list; e.g. NUL and then tab twice give "U+0000, U+0009".
    constexpr int shown_at_most = 4;
    std::u16string seen;
    std::string named;
    for (const char16_t unit : typed) {
        if (!is_control(unit) || seen.find(unit) != std::u16string::npos)
            continue;
        if (static_cast<int>(seen.size()) == shown_at_most) {
            named += " and others";
            break;
        }
        named += (seen.empty() ? "" : ", ") + std::string("U+") + hex_digits(unit);
        seen += unit;
    }
    return named;
}

bool has_control_characters(std::u16string_view typed, std::string_view bytes) {
    // A value held whole shows only its start: its bytes may hold more. The bytes 0x80 to 0x9f are
    // characters of the 8-bit text, not controls.
    return std::any_of(typed.begin(), typed.end(),
                       [](char16_t unit) { return is_control(unit); }) ||
           std::any_of(bytes.begin(), bytes.end(), [](char byte) {
               // The byte is read as unsigned, so bytes from 0x80 up give codes of 128 and over
               // rather than negative values.
               const auto code = static_cast<unsigned char>(byte);
               return is_control(code) && code < 0x80;
           });
}

} // namespace

// Because the tests follow the enum's order, a value holding both a control character and ";"
// reports only the control character.
ValueProblem value_problem(std::u16string_view typed, std::string_view bytes, FieldHolds holds) {
    if (!characters_not_held(typed).empty())
        return ValueProblem::characters_not_held;
    if (has_control_characters(typed, bytes))
        return ValueProblem::control_characters;
    // Length is counted in bytes: 4096 bytes pass and 4097 do not.
    if (bytes.size() > longest_value_bytes)
        return ValueProblem::too_long;
    // Only an "=" after the first ";" counts: "a=b;c" is a plain semicolon, while "a;b=c" would be
    // read as another setting.
    if (const std::size_t semicolon = bytes.find(';'); semicolon != std::string_view::npos)
        return bytes.find('=', semicolon) != std::string_view::npos
                   ? ValueProblem::semicolon_and_equals
                   : ValueProblem::semicolon;
    // A text field never gets not_a_number.
    if (holds == FieldHolds::number && !is_number(bytes))
        return ValueProblem::not_a_number;
    return ValueProblem::none;
}

bool game_would_misread(ValueProblem problem) {
    switch (problem) {
    case ValueProblem::characters_not_held:
    case ValueProblem::control_characters:
    case ValueProblem::too_long:
    case ValueProblem::semicolon_and_equals:
    case ValueProblem::semicolon:
        return true;
    case ValueProblem::none:
    // A value that is not a number is still written as it stands, so it is only marked.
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
        // Names the very characters that cannot be held, converted back to UTF-8.
        return "It holds " + utf8_from_utf16(characters_not_held(typed)) +
               ", which a mission file cannot hold: it would be written as \"?\".";
    case ValueProblem::control_characters: {
        const std::string named = control_characters_in(typed);
        return "It holds control characters" + (named.empty() ? "" : " (" + named + ")") +
               ", which the game does not read as text. Take them out.";
    }
    case ValueProblem::too_long:
        return "It is longer than " + std::to_string(longest_value_bytes) +
               " bytes, far longer than any value of the game's own files: the game may not "
               "read it whole. Shorten it.";
    case ValueProblem::semicolon_and_equals:
        return "It holds \";\" and \"=\": the game would read it as more than one setting. "
               "Take the \";\" out.";
    case ValueProblem::semicolon:
        return "It holds \";\": the game ends the value there. Take the \";\" out.";
    case ValueProblem::not_a_number: {
        // The typed text is made 8-bit again, and if that fails the empty text is used. The
        // sentence shows the number numeric_value reads from it.
        const std::string bytes = mission_bytes(typed).value_or(std::string{});
        return "It is not a number: it reads as " +
               decimal_text(numeric_value(bytes), Precision::double_precision) +
               ". Write a number, with a full stop before a fraction.";
    }
    }
    return {};
}

} // namespace kestrel
