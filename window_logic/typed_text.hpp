#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// A field's text after an edit, with the line feeds that the edit brought in (typed, pasted or
// dropped) taken out: the game may end a line at one. Line feeds the text held before, as read
// from the mission file, stay where they are.
[[nodiscard]] std::u16string without_typed_line_feeds(std::u16string_view before,
                                                      std::u16string_view after);

} // namespace kestrel
