#pragma once

// What reading and replacing files shares between the part that is the same on every system
// (file_io.cpp) and each system's own (file_io_posix.cpp, file_io_windows.cpp).

#include "document/status.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

using NameView = std::basic_string_view<std::filesystem::path::value_type>;

// The same on every system.
[[nodiscard]] std::string system_reason(int error_number);
[[nodiscard]] std::string quoted_path(const std::filesystem::path& file);
// A name in the target's folder for the new file while it is written: the process and a random
// part, which nobody can guess to put a file there first. It fits in a name of 255 bytes (UTF-16
// units on Windows): a long name of the target is shortened, and a digest of it added.
[[nodiscard]] std::filesystem::path temporary_name_for(const std::filesystem::path& target);
// The same for a whole, flushed copy of the new bytes, kept while the target itself is rewritten:
// a save that does not finish leaves it, and it is found again by its name.
[[nodiscard]] std::filesystem::path whole_copy_name_for(const std::filesystem::path& target);
struct WholeCopy {
    std::filesystem::path file;
    std::uint64_t writer = 0; // the process that wrote it
};
// The whole copies in the target's folder, regular files only, in no particular order.
[[nodiscard]] std::vector<WholeCopy> whole_copies_of(const std::filesystem::path& target);
// New files could not be made under any of the names tried: the last one was taken.
[[nodiscard]] Status blocked_by(const std::filesystem::path& target,
                                const std::filesystem::path& blocking);
// How often a new name is tried when the one before is taken.
inline constexpr int attempts_at_a_name = 10;
[[nodiscard]] Status save_failure(const std::filesystem::path& target, const std::string& why);
// A save that found the file changed by another program right before it took its place.
[[nodiscard]] Status changed_meanwhile(const std::filesystem::path& target);
// Why no new file could be made beside the target; target_exists says whether the file itself is
// there (and writable, by then).
[[nodiscard]] Status folder_failure(const std::filesystem::path& target, bool target_exists,
                                    bool cannot_be_written, const std::string& reason);
// A save killed after its new file got a name (always, where the file system has no unnamed
// files) leaves that file behind; a later save of the same file removes it once the process that
// wrote it has ended.
void remove_files_of_killed_saves(const std::filesystem::path& target);

// A file opened for reading, and what the system said of it on the way.
struct FileForReading {
    // Null when the file was not opened: error says why when opening it failed; when it was
    // refused, error is 0 and kind says what it is.
    OpenFile stream;
    int error = 0;
    std::filesystem::file_type kind = std::filesystem::file_type::none;
    // A regular file's, where the system tells it.
    std::optional<std::uintmax_t> size;
};

// Each system's own.
// Opens a regular file for reading; anything else (a folder, a pipe or a device, which would block
// or never end) is told by its kind and not opened.
[[nodiscard]] FileForReading open_for_reading(const std::filesystem::path& file);
// For the user alone, where the system has permission bits; a link in its place is not followed.
[[nodiscard]] OpenFile open_private_for_writing(const std::filesystem::path& file);
[[nodiscard]] long current_process_id();
// Bits from the system's source of randomness, which nobody can foretell.
[[nodiscard]] std::uint64_t random_bits();
// Whether the process with this id has ended, so that nothing is writing its files any more.
[[nodiscard]] bool process_has_ended(std::uint64_t id);
// Whether the file (not a link's target) is this user's own, where files have owners.
[[nodiscard]] bool belongs_to_this_user(const std::filesystem::path& file);
// Names compared as the system compares them.
[[nodiscard]] bool starts_with_file_name(NameView name, NameView prefix);

} // namespace kestrel
