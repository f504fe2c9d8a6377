#include "storage/eight_bit_text.hpp"

namespace kestrel {

// Latin-1: each byte is the character of the same number.
std::u16string mission_characters(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<std::string> mission_bytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t character : text) {
        if (character > 0xff)
            return std::nullopt;
        bytes.push_back(static_cast<char>(character));
    }
    return bytes;
}

bool mission_holds(std::u16string_view character) {
    return character.size() == 1 && character[0] <= 0xff;
}

} // namespace kestrel
