#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// What a field holds, as far as the checks of its value go.
enum class FieldHolds { text, number };

// What is wrong with a value that is to be written into a mission. A value has at most one: the
// first of these that applies, in this order.
enum class ValueProblem {
    none,
    // Characters that the mission's 8-bit text cannot hold: each would be written as "?".
    characters_not_held,
    // Control characters (NUL, tab, escape and the like), which the game does not read as text.
    control_characters,
    // More than longest_value_bytes: far longer than any value of the game's own files.
    too_long,
    // A ";" with an "=" after it: the game would read more than one setting.
    semicolon_and_equals,
    // A ";": the game ends the value there.
    semicolon,
    // Text where the field holds a number: written as it stands, but likely a mistake.
    not_a_number,
};

// The longest value that is not too_long, in bytes. The game's own missions hold values of a few
// hundred characters at most.
inline constexpr std::size_t longest_value_bytes = 4096;

// The problem of a value: typed is its text as the user sees it (UTF-16), bytes what the mission
// would hold for it, holds what its field holds. The characters are checked in typed; the rest in
// bytes, since a value held whole may be longer than the text its field shows.
[[nodiscard]] ValueProblem value_problem(std::u16string_view typed, std::string_view bytes,
                                         FieldHolds holds);

// Whether the game would read a value with this problem as something else than meant: such values
// are asked about before they are written; the others are only marked.
[[nodiscard]] bool game_would_misread(ValueProblem problem);

// The sentence that tells the user what is wrong and what would be right, in UTF-8; typed is the
// text given to value_problem, whose characters it names. Empty for none.
[[nodiscard]] std::string value_problem_sentence(ValueProblem problem, std::u16string_view typed);

} // namespace kestrel
