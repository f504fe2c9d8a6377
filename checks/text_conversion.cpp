/*
 * Converts text between UTF-16 and UTF-8 and quotes mission text for findings. quoted_text cuts
 * the 8-bit text to its first 40 bytes, gets its UTF-16 characters from mission_characters and
 * encodes them as UTF-8. utf16_from_utf8 goes the other way and gives nothing for input that is
 * not well-formed UTF-8, replacing nothing.
 */
#include "checks/text_conversion.hpp"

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

// The byte count follows the code point's size: one byte below 0x80, two below 0x800, three below
// 0x10000 and four above, each continuation byte carrying six bits.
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

} // namespace

std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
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

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte sets the length. 0xC0 and 0xC1 could start only overlong forms, and 0xF5
        // and up only code points past U+10FFFF. These, like a stray continuation byte, give 0 and
        // so a failure.
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xc2 && lead < 0xe0 ? 2
                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                 : 0;
        if (length == 0 || at + length > text.size())
            return std::nullopt;
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
        // four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xc0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (byte & 0x3f);
        }
        // least holds the smallest code point each length may encode, so an overlong form such as
        // E0 80 80, which is 0 in three bytes, is refused.
        constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return std::nullopt;
        // Code points from 0x10000 up become a surrogate pair: the upper ten bits go to the high
        // half and the lower ten to the low half.
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(code);
        }
        at += length;
    }
    return out;
}

std::string quoted_text(std::string_view mission_text) {
    const bool long_text = mission_text.size() > longest_quote;
    std::string text =
        "\"" + utf8_from_utf16(mission_characters(mission_text.substr(0, longest_quote)));
    return text + (long_text ? "...\"" : "\"");
}

} // namespace kestrel
