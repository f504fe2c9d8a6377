#include "storage/eight_bit_text.hpp"

#include <windows.h>

namespace kestrel {
namespace {

const wchar_t* wide(std::u16string_view text) {
    return reinterpret_cast<const wchar_t*>(text.data());
}

} // namespace

std::u16string mission_characters(std::string_view bytes) {
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        length);
    return text;
}

std::optional<std::string> mission_bytes(std::u16string_view text) {
    if (text.empty())
        return std::string();
    const int size = static_cast<int>(text.size());
    // UTF-8 as the code page takes neither flag; a character it cannot hold is an unpaired
    // surrogate, which it refuses.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL used_default = FALSE;
    BOOL* const defaulted = utf8 ? nullptr : &used_default;
    const int length =
        WideCharToMultiByte(CP_ACP, flags, wide(text), size, nullptr, 0, nullptr, defaulted);
    if (length == 0 || used_default)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide(text), size, bytes.data(), length, nullptr, defaulted);
    if (used_default)
        return std::nullopt;
    return bytes;
}

bool mission_holds(std::u16string_view character) {
    return mission_bytes(character).has_value();
}

} // namespace kestrel
