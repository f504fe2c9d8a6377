#include "storage/eight_bit_text.hpp"

namespace kestrel {

std::u16string characters_not_held(std::u16string_view text) {
    std::u16string missing;
    for (std::size_t at = 0; at < text.size();) {
        const bool pair = at + 1 < text.size() && text[at] >= 0xd800 && text[at] <= 0xdbff &&
                          text[at + 1] >= 0xdc00 && text[at + 1] <= 0xdfff;
        const std::u16string_view character = text.substr(at, pair ? 2 : 1);
        at += character.size();
        if (!mission_holds(character) && missing.find(character) == std::u16string::npos)
            missing += character;
    }
    return missing;
}

} // namespace kestrel
