#include "window_logic/typed_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct TypedCase {
    const char* name;
    std::u16string before;
    std::u16string after;
    std::u16string kept;
};

class TypedLineFeeds : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedLineFeeds, GoWhileThoseReadFromTheFileStay) {
    EXPECT_EQ(without_typed_line_feeds(GetParam().before, GetParam().after), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TypedLineFeeds,
    ::testing::Values(TypedCase{"Typed", u"90", u"901", u"901"},
                      TypedCase{"PastedIntoTheMiddle", u"ab", u"a1\n2\r\nb", u"a12\rb"},
                      TypedCase{"PastedOverEverything", u"abc", u"\nx\n", u"x"},
                      TypedCase{"PastedAtTheEnd", u"a", u"a\n\n", u"a"},
                      TypedCase{"FromTheFileKept", u"a\nb", u"a\nbc", u"a\nbc"},
                      TypedCase{"FromTheFileKeptBesideAPastedOne", u"a\n", u"a\n\n", u"a\n"},
                      TypedCase{"FromTheFileKeptWhenTextBeforeIsDeleted", u"a\nb", u"\nb", u"\nb"},
                      TypedCase{"NonLatinCharactersKept", u"x", u"x\u20ac\n", u"x\u20ac"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
