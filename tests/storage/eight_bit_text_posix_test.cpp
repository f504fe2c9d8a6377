#include "storage/eight_bit_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Under Wine the game's 8-bit text is Latin-1: each byte the character of the same number.
TEST(EightBitTextUnderWine, IsLatin1) {
    EXPECT_EQ(mission_characters("caf\xe9 \x80"), u"caf\u00e9 \u0080");
    EXPECT_EQ(mission_bytes(u"caf\u00e9\u00ff"), std::string("caf\xe9\xff"));
    EXPECT_EQ(mission_bytes(u"5 \u20ac"), std::nullopt) << "Latin-1 has no euro sign";
    EXPECT_EQ(characters_not_held(u"\u20ac and \u0100"), u"\u20ac\u0100");
}

} // namespace
} // namespace kestrel
