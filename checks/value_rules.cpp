#include "checks/value_rules.hpp"

#include "document/number_text.hpp"
#include "storage/eight_bit_text.hpp"

namespace kestrel {
namespace {

bool high_surrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool low_surrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// A surrogate without its other half becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (high_surrogate(unit) && at + 1 < text.size() && low_surrogate(text[at + 1])) {
            append_utf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xd800) << 10) +
                                 (static_cast<char32_t>(text[at + 1]) - 0xdc00));
            ++at;
        } else if (high_surrogate(unit) || low_surrogate(unit)) {
            append_utf8(out, 0xfffd);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

} // namespace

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
        return "It holds \";\" and \"=\": the game would read it as more than one setting.";
    case ValueProblem::semicolon:
        return "It holds \";\": the game ends the value there.";
    case ValueProblem::not_a_number:
        return "It is not a number: Save Changes writes it as it stands.";
    }
    return {};
}

} // namespace kestrel
