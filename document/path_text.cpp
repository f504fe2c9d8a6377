#include "document/path_text.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrel {

#ifdef _WIN32

std::string utf8_from_wide(std::wstring_view text) {
    if (text.empty())
        return {};
    const int wide_length = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_length, utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

#endif

std::string path_text(const std::filesystem::path& path) {
#ifdef _WIN32
    // Not path::string(): depending on the compiler it converts through the C library's locale or
    // the code page, and throws for a character that they lack.
    return utf8_from_wide(path.native());
#else
    return path.native();
#endif
}

std::filesystem::path path_from_latin1(std::string_view text) {
#ifdef _WIN32
    // Latin-1 is the first 256 characters of UTF-16, unlike the code page of any one Windows.
    std::wstring wide;
    wide.reserve(text.size());
    for (const char byte : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return wide;
#else
    return utf8_from_latin1(text);
#endif
}

std::string utf8_from_latin1(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8.push_back(byte);
        } else {
            utf8.push_back(static_cast<char>(0xc0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        }
    }
    return utf8;
}

} // namespace kestrel
