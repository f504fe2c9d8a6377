#include "storage/digest.hpp"

namespace kestrel {

std::uint64_t digest_of(std::string_view bytes) {
    constexpr std::uint64_t prime = 0x100000001b3;
    std::uint64_t digest = 0xcbf29ce484222325 ^ bytes.size();
    const auto mix = [&digest](std::uint64_t word) {
        digest = (digest ^ word) * prime;
        // Multiplying moves bits only upwards; this brings the high ones down again.
        digest ^= digest >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        for (std::size_t b = 8; b-- > 0;)
            word = word << 8 | static_cast<unsigned char>(bytes[i + b]);
        mix(word);
    }
    for (; i < bytes.size(); ++i)
        mix(static_cast<unsigned char>(bytes[i]));
    return digest;
}

std::string hex_of(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int digit = digits - 1; digit >= 0; --digit, value >>= 4)
        text[static_cast<std::size_t>(digit)] = "0123456789abcdef"[value & 15];
    return text;
}

} // namespace kestrel
