#include "storage/eight_bit_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Every byte gives a character and comes back from it, whatever the code page: a mission is
// written back as it was read.
TEST(EightBitText, EveryByteComesBackFromItsCharacter) {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    const std::u16string text = mission_characters(bytes);
    EXPECT_EQ(text.size(), 256u);
    EXPECT_EQ(mission_bytes(text), bytes);
    EXPECT_EQ(mission_characters("ARMCOM;"), u"ARMCOM;");
    EXPECT_EQ(mission_bytes(u""), std::string());
}

// Characters no 8-bit code page holds: CJK, an emoji (a surrogate pair), a lone surrogate.
TEST(EightBitText, ACharacterItCannotHoldGivesNothingAndIsNamedOnce) {
    const std::u16string text = u"a\u4e00b\U0001F600\u4e00\xd800";
    EXPECT_EQ(mission_bytes(text), std::nullopt);
    EXPECT_EQ(characters_not_held(text), u"\u4e00\U0001F600\xd800");
    EXPECT_EQ(characters_not_held(u"plain text"), u"");
}

} // namespace
} // namespace kestrel
