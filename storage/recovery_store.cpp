#include "storage/recovery_store.hpp"

#include "storage/file_io.hpp"
#include "storage/file_io_parts.hpp"
#include "storage/path_text.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view first_line = "kestrel recovery 1\n";

Status recovery_failure(const fs::path& file, const std::string& why) {
    return Status::failure("Could not keep the recovery file \"" + path_text(file) + "\": " + why +
                           ".");
}

std::string reason(int error_number) {
    return std::generic_category().message(error_number);
}

char hex_digit(unsigned value) {
    return "0123456789abcdef"[value & 15];
}

std::string hex_of(std::uint64_t value) {
    std::string text(16, '0');
    for (int digit = 15; digit >= 0; --digit, value >>= 4)
        text[static_cast<std::size_t>(digit)] = hex_digit(static_cast<unsigned>(value));
    return text;
}

// Control characters and "%" as %XX, so that any path fits on one line of the header.
std::string escaped(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            result += '%';
            result += hex_digit(byte >> 4);
            result += hex_digit(byte);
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

bool is_owner_text(std::string_view text) {
    return !text.empty() &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

fs::path temporary_file_for(const fs::path& file, std::string_view owner) {
    fs::path temporary = file;
    temporary += "." + std::string(owner) + ".tmp";
    return temporary;
}

Status make_folder(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return Status::success();
    if (!fs::create_directories(folder, error) && error)
        return recovery_failure(file, "cannot make the folder \"" + path_text(folder) +
                                          "\": " + error.message());
    // What the user was editing is nobody else's business.
    fs::permissions(folder, fs::perms::owner_all, error);
    return Status::success();
}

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
    auto out = open_for_writing(temporary);
    if (!out)
        return recovery_failure(file, reason(errno));
    const std::string header = header_of(recovery);
    for (const std::string_view part : {std::string_view(header), std::string_view(recovery.table)})
        if (std::fwrite(part.data(), 1, part.size(), out.get()) != part.size())
            return recovery_failure(file, reason(errno));
    // Closing may be where a full disk or a lost network share shows.
    if (std::fclose(out.release()) != 0)
        return recovery_failure(file, reason(errno));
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

fs::path recovery_file_for(const fs::path& folder, const fs::path& mission_file) {
    std::string name = path_text(mission_file.filename());
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == '_'))
            c = '_';
    return folder / (name + "-" + hex_of(digest_of(mission_key(mission_file))) + ".recovery");
}

std::uint64_t digest_of(std::string_view bytes) {
    constexpr std::uint64_t prime = 0x100000001b3;
    std::uint64_t digest = 0xcbf29ce484222325 ^ bytes.size();
    const auto mix = [&digest](std::uint64_t word) {
        digest = (digest ^ word) * prime;
        // Multiplying moves bits only upwards; this brings the high ones down again.
        digest ^= digest >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        for (std::size_t b = 8; b-- > 0;)
            word = word << 8 | static_cast<unsigned char>(bytes[i + b]);
        mix(word);
    }
    for (; i < bytes.size(); ++i)
        mix(static_cast<unsigned char>(bytes[i]));
    return digest;
}

std::string recovery_bytes(const Recovery& recovery) {
    return header_of(recovery) + recovery.table;
}

std::optional<Recovery> recovery_from(std::string_view bytes) {
    if (!bytes.starts_with(first_line))
        return std::nullopt;
    bytes.remove_prefix(first_line.size());
    Recovery recovery;
    const auto mission = take_field(bytes, "mission");
    const auto changed = take_field(bytes, "changed");
    const auto base = take_field(bytes, "base");
    const auto owner = take_field(bytes, "owner");
    const auto table = take_field(bytes, "table");
    if (!mission || !changed || !base || !owner || !table)
        return std::nullopt;
    std::optional<std::string> mission_text = unescaped(*mission);
    const std::size_t blank = base->find(' ');
    std::uint64_t table_size = 0;
    if (!mission_text || !parse_number(*changed, recovery.changed_at) ||
        blank == std::string_view::npos ||
        !parse_number(base->substr(0, blank), recovery.base_size) ||
        !parse_number(base->substr(blank + 1), recovery.base_digest, 16) ||
        !is_owner_text(*owner) || !parse_number(*table, table_size) || !bytes.starts_with('\n') ||
        bytes.size() - 1 != table_size)
        return std::nullopt;
    recovery.mission = std::move(*mission_text);
    recovery.owner = std::string(*owner);
    recovery.table = std::string(bytes.substr(1));
    return recovery;
}

Status write_recovery(const fs::path& file, const Recovery& recovery) {
    if (!is_owner_text(recovery.owner))
        return recovery_failure(file, "it has no owner");
    if (Status made = make_folder(file, file.parent_path()); !made.ok())
        return made;
    const fs::path temporary = temporary_file_for(file, recovery.owner);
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

Status read_recovery(const fs::path& file, std::optional<Recovery>& recovery) {
    recovery.reset();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error)))
        return Status::success();
    std::string bytes;
    if (Status read = read_file(file, bytes); !read.ok())
        return read;
    recovery = recovery_from(bytes);
    if (!recovery)
        return Status::failure("The recovery file \"" + path_text(file) +
                               "\" is damaged: it does not hold a whole copy of a mission.");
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

void remove_unfinished_writes(const fs::path& file) {
    const std::string prefix = path_text(file.filename()) + ".";
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = path_text(it->path().filename());
        constexpr std::string_view suffix = ".tmp";
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix) &&
            is_owner_text(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() -
                                                                           suffix.size()))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace kestrel
