#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrel::tests {

using Texts = std::vector<std::string>;

// Whether AddressSanitizer watches this build: it manages memory its own way, so the tests of
// memory limits skip themselves under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool under_address_sanitizer = true;
#else
inline constexpr bool under_address_sanitizer = false;
#endif
#else
inline constexpr bool under_address_sanitizer = false;
#endif

struct ChildEnd {
    bool exited = false; // false: killed by a signal
    int exit_code = 0;
    int signal = 0;
    Texts texts; // what the child sent back; empty when it died first
};

// Runs body in a forked child and waits for it. Whatever the child changes in its own process
// (system call filters, mounts in its own namespace, its user) dies with it.
ChildEnd run_in_child(const std::function<Texts()>& body);

} // namespace kestrel::tests
