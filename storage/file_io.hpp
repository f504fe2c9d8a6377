#pragma once

#include "document/status.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestrel {

// Reads the whole file into bytes. On failure bytes is left as it was.
Status read_file(const std::filesystem::path& file, std::string& bytes);

// Whether the file still is what the caller expects, asked once the new bytes are written and
// flushed, right before they take its place.
using StillExpected = std::function<bool()>;

// Puts bytes in place of the file's contents without ever leaving a partly written file: the
// bytes go to a new file in the same folder, which replaces the old one only once every byte is
// written and flushed to disk. The old file's permissions are kept. On failure the old file is
// untouched and no temporary file remains. When still_expected says no, nothing is written and
// the failure is_changed_on_disk().
//
// A file with more than one name (hard links) keeps them: once a whole copy of the new bytes is
// flushed beside it, the file itself is rewritten and the copy removed. Should that rewrite fail
// part way, the message says where the copy is.
Status replace_file(const std::filesystem::path& file, std::string_view bytes,
                    const StillExpected& still_expected = {});

} // namespace kestrel
