#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel {

// Text that the editor shows (messages, the mission path) is UTF-8. None of these throws, whatever
// the path holds and whatever locale or code page is in force.

// A path as UTF-8 text. Windows spells paths in UTF-16, converted here; elsewhere a path is
// bytes, taken as they stand (UTF-8 on any current system).
[[nodiscard]] std::string path_text(const std::filesystem::path& path);

// A path as text in the form this system compares names: as it stands, or on Windows, whose
// names ignore case, with its ASCII letters in lower case.
[[nodiscard]] std::string comparable_path_text(const std::filesystem::path& path);

// Game paths are 8-bit text, one Latin-1 character a byte, as the windows give them: the file's
// name holds the same characters. Under Wine that is the UTF-8 name Wine gives a Windows name.
[[nodiscard]] std::filesystem::path path_from_latin1(std::string_view text);

[[nodiscard]] std::string utf8_from_latin1(std::string_view text);

#ifdef _WIN32
// UTF-16 text of Windows as UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string utf8_from_wide(std::wstring_view text);
#endif

} // namespace kestrel
