#pragma once

#include "document/status.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// Reads the whole file into bytes. On failure bytes is left as it was: a file that is not a
// regular one, or that holds more than most_bytes bytes, is refused.
Status read_file(const std::filesystem::path& file, std::string& bytes,
                 std::uintmax_t most_bytes = std::numeric_limits<std::uintmax_t>::max());

// Whether the file still is what the caller expects, asked once the new bytes are written and
// flushed, right before they take its place.
using StillExpected = std::function<bool()>;

// Puts bytes in place of the file's contents without ever leaving a partly written file: the
// bytes go to a new file in the same folder, which replaces the old one only once every byte is
// written and flushed to disk. The old file's permissions are kept. On failure the old file is
// untouched and no temporary file remains. When still_expected says no, nothing is written and
// the failure is_changed_on_disk().
//
// A file with more than one name (hard links), or whose group a new file cannot have, is
// rewritten in place, which keeps its names, owner and group: once a whole copy of the new bytes
// is flushed beside it (see unfinished_saves_of), the file itself is rewritten and the copy
// removed. Should that rewrite fail or be cut short part way, the copy stays, and a failure says
// where it is.
//
// A symbolic link at the file's path is written through when link_read is unset or holds what
// the link holds (the link that stood there when the file was read); any other link is replaced
// by a regular file, and the file it points to is left alone.
Status replace_file(const std::filesystem::path& file, std::string_view bytes,
                    const StillExpected& still_expected = {},
                    const std::optional<std::filesystem::path>& link_read = std::nullopt);

} // namespace kestrel
