#pragma once

#include <clocale>
#include <string>
#include <string_view>

namespace kestrel::tests {

// Locales of the C library with different character sets: Windows code pages, one of them
// multi-byte (Japanese), and UTF-8. Each machine has only some of them.
inline const char* const c_locales[] = {"C", ".1252", ".932", ".936", ".65001", "C.UTF-8"};

// Puts the C library's locale to the named one while it lives, where this machine has it.
class CLocale {
  public:
    explicit CLocale(const char* name)
        : previous_(std::setlocale(LC_ALL, nullptr)),
          in_force_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~CLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    [[nodiscard]] bool in_force() const { return in_force_; }

  private:
    std::string previous_;
    bool in_force_;
};

// UTF-8 text as the bytes of a std::string, as messages carry it.
inline std::string utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

} // namespace kestrel::tests
