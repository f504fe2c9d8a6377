#pragma once

#include <string_view>

namespace kestrel {

// What a field holds and, where the value has one, its range.
struct FieldHelp {
    std::string_view what;
    std::string_view range;
};

} // namespace kestrel
