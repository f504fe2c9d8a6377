#include "storage/unfinished_save.hpp"

#include "document/line_codec.hpp"
#include "storage/disk_change.hpp"
#include "storage/file_io.hpp"
#include "storage/file_io_parts.hpp"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// The bytes of a file no larger than any mission; nothing when it is larger or cannot be read.
std::optional<std::string> mission_sized_bytes(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > max_mission_bytes)
        return std::nullopt;
    try {
        std::string bytes;
        if (read_file(file, bytes).ok() && bytes.size() <= max_mission_bytes)
            return bytes;
    } catch (const std::bad_alloc&) {
        // As large as that, it is no copy a save of this editor made.
    }
    return std::nullopt;
}

// The line of text that the byte at offset lies in, from 1; CR LF, CR and LF each end a line.
std::uint64_t line_at(std::string_view text, std::size_t offset) {
    std::uint64_t line = 1;
    for (std::size_t at = 0; at < offset && at < text.size(); ++at)
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            ++line;
    return line;
}

// When the file was last written: seconds since 1970; 0 when that cannot be told.
std::int64_t written_at(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error)
        return 0;
    const auto since = std::chrono::file_clock::to_sys(time).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

} // namespace

std::vector<UnfinishedSave> unfinished_saves_of(const fs::path& mission_file) {
    std::error_code error;
    fs::path target = fs::weakly_canonical(mission_file, error);
    if (error)
        target = mission_file;
    const std::optional<std::string> mission = mission_sized_bytes(target);
    const bool mission_exists = fs::exists(target, error);
    std::vector<UnfinishedSave> found;
    for (const WholeCopy& whole : whole_copies_of(target)) {
        const bool writer_gone = whole.writer == static_cast<std::uint64_t>(current_process_id()) ||
                                 process_has_ended(whole.writer);
        if (!writer_gone || !belongs_to_this_user(whole.file))
            continue;
        const std::optional<std::string> copy = mission_sized_bytes(whole.file);
        if (!copy)
            continue;
        if (mission == copy) {
            fs::remove(whole.file, error);
            continue;
        }
        UnfinishedSave save{.copy = whole.file,
                            .written_at = written_at(whole.file),
                            .copy_size = copy->size(),
                            .mission_exists = mission_exists,
                            .mission_size = mission_exists ? fs::file_size(target, error) : 0};
        if (mission) {
            const auto differ =
                std::mismatch(copy->begin(), copy->end(), mission->begin(), mission->end());
            save.first_different_line =
                line_at(*copy, static_cast<std::size_t>(differ.first - copy->begin()));
            save.mission_holds_all_of_it = differ.first == copy->end();
        }
        found.push_back(std::move(save));
    }
    std::sort(found.begin(), found.end(), [](const UnfinishedSave& a, const UnfinishedSave& b) {
        return a.written_at > b.written_at;
    });
    return found;
}

Status finish_unfinished_save(MissionFile& mission, const UnfinishedSave& save) {
    const std::optional<std::string> copy = mission_sized_bytes(save.copy);
    if (!copy || copy->size() != save.copy_size)
        return Status::failure("Could not read the copy " + quoted_path(save.copy) +
                               ": it is no longer the one that was found.");
    const auto still_expected = [&mission] { return change_on_disk(mission) == DiskChange::none; };
    if (Status saved = replace_file(mission.file(), *copy, still_expected, mission.read_link());
        !saved.ok())
        return saved;
    if (Status read = mission.reload(); !read.ok())
        return read;
    return discard_unfinished_save(save);
}

Status discard_unfinished_save(const UnfinishedSave& save) {
    std::error_code error;
    if (!fs::remove(save.copy, error) && error)
        return Status::failure("Could not remove " + quoted_path(save.copy) + ": " +
                               error.message() + ".");
    return Status::success();
}

} // namespace kestrel
