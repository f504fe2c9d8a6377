#include "recovery/recovery_store.hpp"

#include "document/line_codec.hpp"
#include "storage/file_io.hpp"
#include "storage/file_io_parts.hpp"
#include "storage/path_text.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view first_line = "kestrel recovery 1\n";

Status recovery_failure(const fs::path& file, const std::string& why) {
    return Status::failure("Could not keep the recovery file \"" + path_text(file) + "\": " + why +
                           ".");
}

// Control characters and "%" as %XX, so that any path fits on one line of the header.
std::string escaped(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            result += '%' + hex_of(byte, 2);
        } else {
            result += c;
        }
    }
    return result;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        unsigned byte = 0;
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto parsed = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
        if (parsed.ec != std::errc{} || parsed.ptr != text.data() + i + 3)
            return std::nullopt;
        result += static_cast<char>(byte);
        i += 2;
    }
    return result;
}

template <typename Number> bool parse_number(std::string_view text, Number& number, int base = 10) {
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size();
}

// Takes the next header line, which must start with key and a blank, and gives what follows.
std::optional<std::string_view> take_field(std::string_view& bytes, std::string_view key) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

// The most a header may take, and a recovery file of a mission the editor can hold: the table and
// a header.
constexpr std::size_t longest_header = 65536;
constexpr std::uintmax_t max_recovery_bytes = max_mission_bytes + longest_header;

// Names are cut to fit in 255 bytes with what follows them: "-", the digest, "-", the owner and
// ".recovery.damaged" or ".recovery.tmp".
constexpr std::size_t longest_name_part = 255 - (1 + 16 + 1 + 16 + 17);

// Everything before the table; it ends with the table's size and an empty line.
std::string header_of(const Recovery& recovery) {
    std::string header(first_line);
    header += "mission " + escaped(recovery.mission) + "\n";
    header += "changed " + std::to_string(recovery.changed_at) + "\n";
    header +=
        "base " + std::to_string(recovery.base_size) + " " + hex_of(recovery.base_digest) + "\n";
    header += "owner " + recovery.owner + "\n";
    header += "table " + std::to_string(recovery.table.size()) + "\n\n";
    return header;
}

Status write_whole(const fs::path& file, const fs::path& temporary, const Recovery& recovery) {
    errno = 0;
    auto out = open_private_for_writing(temporary);
    if (!out)
        return recovery_failure(file, system_reason(errno));
    const std::string header = header_of(recovery);
    for (const std::string_view part : {std::string_view(header), std::string_view(recovery.table)})
        if (std::fwrite(part.data(), 1, part.size(), out.get()) != part.size())
            return recovery_failure(file, system_reason(errno));
    // Closing may be where a full disk or a lost network share shows.
    if (std::fclose(out.release()) != 0)
        return recovery_failure(file, system_reason(errno));
    return Status::success();
}

} // namespace

std::string mission_key(const fs::path& mission_file) {
    std::error_code error;
    fs::path full = fs::weakly_canonical(mission_file, error);
    if (error)
        full = fs::absolute(mission_file, error);
    if (error)
        full = mission_file;
    // The same file under any spelling of its name.
    return comparable_path_text(full);
}

bool is_owner_text(std::string_view text) {
    return !text.empty() &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

fs::path lock_folder_for(const fs::path& folder) {
    const fs::path named = folder.filename().empty() ? folder.parent_path() : folder;
    fs::path locks = named;
    locks += "-running";
    return locks;
}

std::string recovery_name_start(const fs::path& mission_file) {
    std::error_code error;
    // The real file's name: a link's own name would hide the recovery from another way in.
    fs::path real = fs::weakly_canonical(mission_file, error);
    if (error || real.filename().empty())
        real = mission_file;
    std::string name = path_text(real.filename());
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == '_'))
            c = '_';
    // The digest keeps names apart that were cut to the same start.
    if (name.size() > longest_name_part)
        name.resize(longest_name_part);
    return name + "-" + hex_of(digest_of(mission_key(mission_file)));
}

fs::path recovery_file_for(const fs::path& folder, const fs::path& mission_file,
                           std::string_view owner) {
    return recovery_file_named(folder, recovery_name_start(mission_file), owner);
}

fs::path recovery_file_named(const fs::path& folder, std::string_view name_start,
                             std::string_view owner) {
    return folder / (std::string(name_start) + "-" + std::string(owner) + ".recovery");
}

std::string recovery_bytes(const Recovery& recovery) {
    return header_of(recovery) + recovery.table;
}

namespace {

// What the start of a recovery file says: the recovery without its table, the table's size and
// how many bytes come before the table. Nothing when the bytes do not start with a whole header.
struct Header {
    Recovery recovery;
    std::uint64_t table_size = 0;
    std::size_t size = 0;
};

std::optional<Header> header_from(std::string_view bytes) {
    const std::size_t whole = bytes.size();
    if (!bytes.starts_with(first_line))
        return std::nullopt;
    bytes.remove_prefix(first_line.size());
    Header header;
    Recovery& recovery = header.recovery;
    const auto mission = take_field(bytes, "mission");
    const auto changed = take_field(bytes, "changed");
    const auto base = take_field(bytes, "base");
    const auto owner = take_field(bytes, "owner");
    const auto table = take_field(bytes, "table");
    if (!mission || !changed || !base || !owner || !table)
        return std::nullopt;
    std::optional<std::string> mission_text = unescaped(*mission);
    const std::size_t blank = base->find(' ');
    if (!mission_text || !parse_number(*changed, recovery.changed_at) ||
        blank == std::string_view::npos ||
        !parse_number(base->substr(0, blank), recovery.base_size) ||
        !parse_number(base->substr(blank + 1), recovery.base_digest, 16) ||
        !is_owner_text(*owner) || !parse_number(*table, header.table_size) ||
        !bytes.starts_with('\n'))
        return std::nullopt;
    recovery.mission = std::move(*mission_text);
    recovery.owner = std::string(*owner);
    header.size = whole - bytes.size() + 1;
    return header;
}

// The bytes at the start of the file, as many as a header may take at most; false when it
// cannot be read.
bool read_start(const fs::path& file, std::string& start) {
    const FileForReading opened = open_for_reading(file);
    if (!opened.stream)
        return false;
    start.resize(longest_header);
    start.resize(std::fread(start.data(), 1, start.size(), opened.stream.get()));
    return !std::ferror(opened.stream.get());
}

} // namespace

std::optional<Recovery> recovery_from(std::string_view bytes) {
    std::optional<Header> header = header_from(bytes);
    if (!header || bytes.size() - header->size != header->table_size)
        return std::nullopt;
    header->recovery.table = std::string(bytes.substr(header->size));
    return std::move(header->recovery);
}

Status write_recovery(const fs::path& file, const Recovery& recovery) {
    if (!is_owner_text(recovery.owner))
        return recovery_failure(file, "it has no owner");
    fs::path temporary = file;
    temporary += ".tmp";
    Status written = write_whole(file, temporary, recovery);
    std::error_code error;
    if (written.ok()) {
        fs::rename(temporary, file, error);
        if (error)
            written = recovery_failure(file, error.message());
    }
    if (!written.ok())
        fs::remove(temporary, error);
    return written;
}

Status read_recovery_header(const fs::path& file, std::optional<Recovery>& recovery,
                            std::uint64_t& table_size, bool* damaged) {
    recovery.reset();
    table_size = 0;
    if (damaged)
        *damaged = false;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error)))
        return Status::success();
    const auto is_damaged = [&](const std::string& why) {
        if (damaged)
            *damaged = true;
        return Status::failure("The recovery file \"" + path_text(file) + "\" is damaged: " + why +
                               ".");
    };
    // A pipe would hold the editor's start until a writer came.
    if (!fs::is_regular_file(fs::status(file, error)))
        return is_damaged("it is not a regular file");
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return Status::failure("Could not read the recovery file \"" + path_text(file) +
                               "\": " + error.message() + ".");
    // Read whole, a file of many gigabytes would take the editor down at every start.
    if (size > max_recovery_bytes)
        return is_damaged("it is larger than any mission the editor can hold");
    std::string start;
    if (!read_start(file, start))
        return Status::failure("Could not read the recovery file \"" + path_text(file) +
                               "\": " + system_reason(errno) + ".");
    std::optional<Header> header = header_from(start);
    if (!header)
        return is_damaged("it does not hold a whole copy of a mission");
    if (header->table_size > max_mission_bytes || header->size + header->table_size != size)
        return is_damaged("it holds " + std::to_string(size - header->size) +
                          " bytes of a mission where it says it holds " +
                          std::to_string(header->table_size));
    table_size = header->table_size;
    recovery = std::move(header->recovery);
    return Status::success();
}

Status read_recovery(const fs::path& file, std::optional<Recovery>& recovery, bool* damaged) {
    std::uint64_t table_size = 0;
    if (Status header = read_recovery_header(file, recovery, table_size, damaged);
        !header.ok() || !recovery)
        return header;
    recovery.reset();
    std::string bytes;
    try {
        if (Status read = read_file(file, bytes); !read.ok())
            return read;
        recovery = recovery_from(bytes);
    } catch (const std::bad_alloc&) {
        return Status::failure("Could not read the recovery file \"" + path_text(file) +
                               "\": it is too large to hold in memory now.");
    }
    if (!recovery) {
        if (damaged)
            *damaged = true;
        return Status::failure("The recovery file \"" + path_text(file) +
                               "\" is damaged: it does not hold a whole copy of a mission.");
    }
    return Status::success();
}

Status remove_recovery(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error)
        return Status::failure("Could not remove the recovery file \"" + path_text(file) +
                               "\": " + error.message() + ".");
    return Status::success();
}

} // namespace kestrel
