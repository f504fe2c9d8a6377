#include "storage/path_text.hpp"

#include <windows.h>

namespace kestrel {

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

std::string path_text(const std::filesystem::path& path) {
    // Not path::string(): depending on the compiler it converts through the C library's locale or
    // the code page, and throws for a character that they lack.
    return utf8_from_wide(path.native());
}

std::string comparable_path_text(const std::filesystem::path& path) {
    std::string text = path_text(path);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::filesystem::path path_from_latin1(std::string_view text) {
    // Latin-1 is the first 256 characters of UTF-16, unlike the code page of any one Windows.
    std::wstring wide;
    wide.reserve(text.size());
    for (const char byte : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return wide;
}

} // namespace kestrel
