/*
 * Turns 8-bit mission text into a quoted UTF-8 fragment for a finding's sentence. At most the
 * first 40 bytes go through mission_characters to UTF-16 and are then encoded as UTF-8. In the
 * UTF-16 to UTF-8 step, a surrogate pair joins into one code point and a lone half becomes U+FFFD.
 */
#include "checks/quoted_text.hpp"

#include "storage/eight_bit_text.hpp"

namespace kestrel {
namespace {

constexpr std::size_t longest_quote = 40;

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
        // Example: U+00E9 takes the two-byte form, 0xC0|0x03 and 0x80|0x29, which gives C3 A9.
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

} // namespace

std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (high_surrogate(unit) && at + 1 < text.size() && low_surrogate(text[at + 1])) {
            // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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

std::string quoted_text(std::string_view mission_text) {
    // "..." is added only when the text is longer than the 40 bytes kept, so a text of exactly 40
    // bytes shows whole.
    const bool long_text = mission_text.size() > longest_quote;
    std::string text =
        "\"" + utf8_from_utf16(mission_characters(mission_text.substr(0, longest_quote)));
    return text + (long_text ? "...\"" : "\"");
}

} // namespace kestrel
