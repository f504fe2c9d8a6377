#include "storage/file_io.hpp"

#include "storage/digest.hpp"
#include "storage/file_io_parts.hpp"
#include "storage/path_text.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// ASCII text in the spelling of paths on this system, wide on Windows.
fs::path::string_type native(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// The longest name a file system here takes, and what a temporary name adds to the target's:
// a dot before it, ".kestrel-", "saved-" for a whole copy, a process of up to ten digits, a dash
// and sixteen random hexadecimal digits.
constexpr std::size_t longest_name = 255;
constexpr std::size_t random_digits = 16;
constexpr std::size_t added_to_name = 1 + 9 + 6 + 10 + 1 + random_digits;
constexpr std::string_view whole_copy_marker = "saved-";

// The first length units of name, a character cut in two left out.
fs::path::string_type shortened(fs::path::string_type name, std::size_t length) {
    const auto continues = [&name](std::size_t at) {
        const auto unit = static_cast<std::uint32_t>(name[at]);
        if constexpr (sizeof(fs::path::value_type) == 1)
            return (unit & 0xc0) == 0x80;
        else
            return unit >= 0xdc00 && unit <= 0xdfff;
    };
    while (length > 0 && continues(length))
        --length;
    name.resize(length);
    return name;
}

fs::path::string_type temporary_prefix_for(const fs::path& target) {
    fs::path::string_type name = target.filename().native();
    if (name.size() + added_to_name > longest_name) {
        const fs::path::string_type digest =
            native("~" + hex_of(digest_of(path_text(target.filename())), 8));
        name = shortened(std::move(name), longest_name - added_to_name - digest.size()) + digest;
    }
    return native(".") + name + native(".kestrel-");
}

// A name nobody can guess: another user who may write the folder cannot plant a file there to
// stop every save.
fs::path::string_type unguessable_part() {
    return native(std::to_string(current_process_id()) + "-" +
                  hex_of(random_bits(), static_cast<int>(random_digits)));
}

// The process that wrote a file of the target, from the file's name: the prefix, the process and
// a random part (a serial number in names of earlier versions); 0 when the name is not one.
std::uint64_t writer_of(NameView name, NameView prefix) {
    if (name.size() <= prefix.size() || !starts_with_file_name(name, prefix))
        return 0;
    const NameView rest = name.substr(prefix.size());
    const std::size_t dash = rest.find(fs::path::value_type('-'));
    const auto is_number = [](NameView text, std::size_t longest, bool hexadecimal) {
        return !text.empty() && text.size() <= longest &&
               std::all_of(text.begin(), text.end(), [hexadecimal](auto c) {
                   return (c >= '0' && c <= '9') || (hexadecimal && c >= 'a' && c <= 'f');
               });
    };
    if (dash == NameView::npos || !is_number(rest.substr(0, dash), 10, false) ||
        !is_number(rest.substr(dash + 1), random_digits, true))
        return 0;
    std::uint64_t process = 0;
    for (const auto digit : rest.substr(0, dash))
        process = process * 10 + static_cast<std::uint64_t>(digit - '0');
    return process;
}

} // namespace

std::string system_reason(int error_number) {
    return std::generic_category().message(error_number);
}

std::string quoted_path(const fs::path& file) {
    return "\"" + path_text(file) + "\"";
}

fs::path temporary_name_for(const fs::path& target) {
    return target.parent_path() / (temporary_prefix_for(target) + unguessable_part());
}

fs::path whole_copy_name_for(const fs::path& target) {
    return target.parent_path() /
           (temporary_prefix_for(target) + native(whole_copy_marker) + unguessable_part());
}

std::vector<WholeCopy> whole_copies_of(const fs::path& target) {
    const fs::path::string_type prefix = temporary_prefix_for(target) + native(whole_copy_marker);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::vector<WholeCopy> copies;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!fs::is_regular_file(it->symlink_status(ignored)))
            continue;
        if (const std::uint64_t writer = writer_of(it->path().filename().native(), prefix))
            copies.push_back({it->path(), writer});
    }
    return copies;
}

Status blocked_by(const fs::path& target, const fs::path& blocking) {
    return save_failure(target, "the names tried for its new file were taken, the last one by " +
                                    quoted_path(blocking) +
                                    "; another user or program may be putting files in its "
                                    "folder");
}

Status save_failure(const fs::path& target, const std::string& why) {
    return Status::failure("Could not save " + quoted_path(target) + ": " + why + ".");
}

Status changed_meanwhile(const fs::path& target) {
    return Status::changed_on_disk("Did not save " + quoted_path(target) +
                                   ": another program changed it while it was being saved. "
                                   "Nothing was written.");
}

Status folder_failure(const fs::path& target, bool target_exists, bool cannot_be_written,
                      const std::string& reason) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!cannot_be_written)
        return save_failure(target, "cannot create a file in its folder " + quoted_path(folder) +
                                        ": " + reason);
    // The file alone would not tell why a save needs its folder.
    return save_failure(target,
                        std::string(target_exists ? "the file itself can be written, but " : "") +
                            "its folder " + quoted_path(folder) +
                            " cannot be written, and a save makes its new file there: " + reason);
}

void remove_files_of_killed_saves(const fs::path& target) {
    const fs::path::string_type prefix = temporary_prefix_for(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!fs::is_directory(it->symlink_status(ignored)) &&
            process_has_ended(writer_of(it->path().filename().native(), prefix)))
            fs::remove(it->path(), ignored);
    }
}

Status read_file(const fs::path& file, std::string& bytes, std::uintmax_t most_bytes) {
    const FileForReading opened = open_for_reading(file);
    if (!opened.stream) {
        // Windows would only say that access is denied.
        if (opened.kind == fs::file_type::directory)
            return Status::failure("Could not open " + quoted_path(file) + ": " +
                                   system_reason(EISDIR) + ".");
        if (opened.error == 0)
            return Status::failure("Could not open " + quoted_path(file) +
                                   ": it is not a regular file.");
        return Status::failure("Could not open " + quoted_path(file) + ": " +
                               system_reason(opened.error) + ".");
    }
    const auto too_large = [&file] {
        return Status::failure("Could not open " + quoted_path(file) +
                               ": it is too large to hold in memory.");
    };
    if (opened.size && *opened.size > most_bytes)
        return too_large();
    std::string contents;
    // Reads straight into the result; the size is only a first guess for files that grow.
    std::size_t chunk = opened.size ? static_cast<std::size_t>(*opened.size) + 1 : 65536;
    for (;;) {
        const std::size_t start = contents.size();
        contents.resize(start + chunk);
        const std::size_t count =
            std::fread(contents.data() + start, 1, chunk, opened.stream.get());
        contents.resize(start + count);
        if (count < chunk)
            break;
        if (contents.size() > most_bytes)
            return too_large();
        chunk = 65536;
    }
    if (std::ferror(opened.stream.get()))
        return Status::failure("Could not read " + quoted_path(file) + ": " + system_reason(errno) +
                               ".");
    if (contents.size() > most_bytes)
        return too_large();
    bytes = std::move(contents);
    return Status::success();
}

} // namespace kestrel
