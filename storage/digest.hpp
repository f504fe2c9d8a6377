#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// A digest of bytes, the same on every machine and in every build.
[[nodiscard]] std::uint64_t digest_of(std::string_view bytes);

// The value as hexadecimal digits, the given number of lowest ones.
[[nodiscard]] std::string hex_of(std::uint64_t value, int digits = 16);

} // namespace kestrel
