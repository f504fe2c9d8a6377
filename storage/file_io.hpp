#pragma once

#include "document/status.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel {

// Reads the whole file into bytes. On failure bytes is left as it was.
Status read_file(const std::filesystem::path& file, std::string& bytes);

// Puts bytes in place of the file's contents without ever leaving a partly written file: the
// bytes go to a new file in the same folder, which replaces the old one only once every byte is
// written and flushed to disk. The old file's permissions are kept. On failure the old file is
// untouched and no temporary file remains.
Status replace_file(const std::filesystem::path& file, std::string_view bytes);

} // namespace kestrel
