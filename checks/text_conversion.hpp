#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// A mission's 8-bit text in double quotes, as UTF-8 for a sentence; a long one is cut short after
// its first 40 characters, with "..." before the closing quote.
[[nodiscard]] std::string quoted_text(std::string_view mission_text);

// UTF-16 text as UTF-8; a surrogate without its other half becomes U+FFFD.
[[nodiscard]] std::string utf8_from_utf16(std::u16string_view text);

// UTF-8 text as UTF-16; nothing when it is not UTF-8 (a byte out of place, an overlong form, a
// surrogate, a character past U+10FFFF).
[[nodiscard]] std::optional<std::u16string> utf16_from_utf8(std::string_view text);

} // namespace kestrel
