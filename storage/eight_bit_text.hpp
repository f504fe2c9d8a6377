#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// Mission files hold 8-bit text, one character a byte, in the character set the game's system
// gives it: the ANSI code page on Windows; elsewhere, under Wine, Latin-1. Qt-free, so that the
// windows and the tools see the same characters.

// The characters of a mission's bytes. Every byte gives a character, and that character gives the
// byte back.
[[nodiscard]] std::u16string mission_characters(std::string_view bytes);

// The bytes of text in a mission; nothing when a character of it cannot be held there.
[[nodiscard]] std::optional<std::string> mission_bytes(std::u16string_view text);

// Each character of text that a mission cannot hold, once, in the order of their first use; a
// character outside the first 65536 keeps both halves of its pair.
[[nodiscard]] std::u16string characters_not_held(std::u16string_view text);

// Whether the one character (or surrogate pair) can be held; each system's own.
[[nodiscard]] bool mission_holds(std::u16string_view character);

} // namespace kestrel
