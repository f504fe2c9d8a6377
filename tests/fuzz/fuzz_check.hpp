#pragma once

#include <cstdio>
#include <cstdlib>

namespace kestrel::fuzzing {

// Stops the run when a property fails; libFuzzer then keeps the input that broke it.
inline void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Property failed: %s\n", property);
    std::abort();
}

} // namespace kestrel::fuzzing
