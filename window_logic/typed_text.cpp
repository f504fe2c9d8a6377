#include "window_logic/typed_text.hpp"

#include <algorithm>

namespace kestrel {

std::u16string without_typed_line_feeds(std::u16string_view before, std::u16string_view after) {
    // The edit replaced what lies between the parts both texts share at their start and end.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    std::size_t end = 0;
    while (start + end < shorter &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    std::u16string text(after.substr(0, start));
    const std::u16string_view inserted = after.substr(start, after.size() - start - end);
    std::copy_if(inserted.begin(), inserted.end(), std::back_inserter(text),
                 [](char16_t c) { return c != u'\n'; });
    text += after.substr(after.size() - end);
    return text;
}

} // namespace kestrel
