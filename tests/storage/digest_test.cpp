#include "storage/digest.hpp"

#include "mission_samples.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(DigestOf, TellsTheSmallestChangesApart) {
    const std::string bytes = tests::numbered_lines(1000);
    std::string last_byte = bytes;
    last_byte.back() = 'x';
    std::string first_byte = bytes;
    first_byte.front() = 'L';
    EXPECT_NE(digest_of(bytes), digest_of(last_byte));
    EXPECT_NE(digest_of(bytes), digest_of(first_byte));
    EXPECT_NE(digest_of(""), digest_of(std::string(1, '\0')));
    // Recovery files outlive builds: the digest of the same bytes must never change.
    EXPECT_EQ(digest_of("a=1;\r\nb=2;\r\n"), 7740615286443238567u);
}

} // namespace
} // namespace kestrel
