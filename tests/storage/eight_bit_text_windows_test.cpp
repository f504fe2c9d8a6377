#include "storage/eight_bit_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace kestrel {
namespace {

// Mission text is the ANSI code page of the system, here Windows-1252: a typed euro sign has its
// byte, 0x80, and a character that the code page only resembles is refused, not replaced.
TEST(EightBitTextOnWindows, IsTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the test runs with the Windows-1252 code page";
    EXPECT_EQ(mission_bytes(u"5 \u20ac"), std::string("5 \x80"));
    EXPECT_EQ(mission_characters("5 \x80 caf\xe9"), u"5 \u20ac caf\u00e9");
    // Best fit would give 'A' for A with a macron.
    EXPECT_EQ(mission_bytes(u"\u0100"), std::nullopt);
    EXPECT_EQ(characters_not_held(u"\u20ac\u0100\u00e9"), u"\u0100");
}

} // namespace
} // namespace kestrel
