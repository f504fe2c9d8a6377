/*
 * Backups are named from the mission's recovery-name start, a dash, the UTC second they were kept,
 * an optional dash and sequence, and ".backup", and those names are parsed back to list a
 * mission's backups newest first. add_backup uses that list to skip a copy equal to the newest and
 * to pick a free sequence, then writes through a renamed temporary file; remove_old_backups keeps
 * the first keep of the same list.
 */
#include "backups/backup_store.hpp"

#include "document/line_codec.hpp"
#include "recovery/recovery_store.hpp"
#include "storage/file_io.hpp"
#include "storage/file_io_parts.hpp"
#include "storage/path_text.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
namespace chrono = std::chrono;

constexpr std::string_view backup_suffix = ".backup";
constexpr std::size_t time_text_size = 16; // 20261214T093005Z

// The time in UTC, as backups' names spell it: 20261214T093005Z.
std::string time_text(std::int64_t seconds) {
    // Example: 0 seconds gives the day 1970-01-01 and the clock 00:00:00, so the text is
    // 19700101T000000Z.
    const chrono::sys_seconds time{chrono::seconds{seconds}};
    const chrono::sys_days day = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss clock{time - day};
    char text[time_text_size + 16];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// Every character must be consumed and no sign may lead, so "07" gives 7 but "+7", "-7", "7a" and
// "" give nothing.
std::optional<int> number_in(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty() ||
        digits.front() == '-' || digits.front() == '+')
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> time_from(std::string_view text) {
    // Digits sit at 0–3 for the year, 4–5 month, 6–7 day, 9–10 hours, 11–12 minutes and 13–14
    // seconds.
    if (text.size() != time_text_size || text[8] != 'T' || text.back() != 'Z')
        return std::nullopt;
    const auto year = number_in(text.substr(0, 4));
    const auto month = number_in(text.substr(4, 2));
    const auto day = number_in(text.substr(6, 2));
    const auto hours = number_in(text.substr(9, 2));
    const auto minutes = number_in(text.substr(11, 2));
    const auto seconds = number_in(text.substr(13, 2));
    if (!year || !month || !day || !hours || !minutes || !seconds || *hours > 23 || *minutes > 59 ||
        *seconds > 59)
        return std::nullopt;
    const chrono::year_month_day date{chrono::year{*year},
                                      chrono::month{static_cast<unsigned>(*month)},
                                      chrono::day{static_cast<unsigned>(*day)}};
    // Refuses dates that do not exist, such as month 13 or February 30, which the digit checks
    // alone let through.
    if (!date.ok())
        return std::nullopt;
    // Example: 19700102T000001Z is one day of 86400 seconds plus one second, giving 86401.
    const auto time = chrono::sys_days{date} + chrono::hours{*hours} + chrono::minutes{*minutes} +
                      chrono::seconds{*seconds};
    return time.time_since_epoch().count();
}

// Example: start "x", kept at 0, sequence 2 gives "x-19700101T000000Z-2.backup"; sequence 0 adds
// no number.
std::string backup_name(std::string_view name_start, std::int64_t kept_at, int sequence) {
    std::string name = std::string(name_start) + "-" + time_text(kept_at);
    if (sequence > 0)
        name += "-" + std::to_string(sequence);
    return name + std::string(backup_suffix);
}

// The backup a file of the folder is, when its name is one of the mission file's backups'.
std::optional<Backup> backup_named(const fs::directory_entry& entry, std::string_view name_start) {
    const std::string text = path_text(entry.path().filename());
    std::string_view name = text;
    if (!name.starts_with(name_start) || !name.ends_with(backup_suffix))
        return std::nullopt;
    name.remove_prefix(name_start.size());
    name.remove_suffix(backup_suffix.size());
    if (!name.starts_with('-'))
        return std::nullopt;
    name.remove_prefix(1);
    const auto kept_at = time_from(name.substr(0, time_text_size));
    if (!kept_at)
        return std::nullopt;
    int sequence = 0;
    // Anything after the time must be a dash and a number of at least 1; "-0", a bare "-" or other
    // text make the file no backup.
    if (name.size() > time_text_size) {
        const auto number = name.size() > time_text_size + 1 && name[time_text_size] == '-'
                                ? number_in(name.substr(time_text_size + 1))
                                : std::nullopt;
        if (!number || *number < 1)
            return std::nullopt;
        sequence = *number;
    }
    std::error_code error;
    if (!entry.is_regular_file(error) || entry.is_symlink(error))
        return std::nullopt;
    const auto size = entry.file_size(error);
    if (error)
        return std::nullopt;
    return Backup{entry.path(), *kept_at, sequence, size};
}

Status backup_failure(const fs::path& mission_file, const fs::path& where, const std::string& why) {
    return Status::failure("Could not keep a backup of \"" + path_text(mission_file) + "\" in \"" +
                           path_text(where) + "\": " + why + ".");
}

// The backup's own name appears only through the rename after writing and closing succeed, so it
// is whole or absent; on any failure the temporary is removed.
Status write_new_file(const fs::path& mission_file, const fs::path& file, std::string_view bytes) {
    fs::path temporary = file;
    temporary += ".tmp";
    errno = 0;
    OpenFile out = open_private_for_writing(temporary);
    if (!out)
        return backup_failure(mission_file, file, system_reason(errno));
    Status written = Status::success();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size())
        written = backup_failure(mission_file, file, system_reason(errno));
    // Closing may be where a full disk shows.
    if (std::fclose(out.release()) != 0 && written.ok())
        written = backup_failure(mission_file, file, system_reason(errno));
    std::error_code error;
    if (written.ok()) {
        fs::rename(temporary, file, error);
        if (error)
            written = backup_failure(mission_file, file, error.message());
    }
    if (!written.ok())
        fs::remove(temporary, error);
    return written;
}

} // namespace

// A trailing separator leaves an empty filename, so its parent is used: "/state/kestrel/" becomes
// "/state/kestrel-backups".
Status backup_folder(fs::path& folder) {
    fs::path recoveries;
    if (Status found = recovery_folder(recoveries, "backups"); !found.ok())
        return found;
    folder = recoveries.filename().empty() ? recoveries.parent_path() : recoveries;
    folder += "-backups";
    return Status::success();
}

std::vector<Backup> list_backups(const fs::path& folder, const fs::path& mission_file) {
    std::vector<Backup> backups;
    const std::string name_start = recovery_name_start(mission_file);
    std::error_code error;
    // An error opening or advancing the folder ends the listing with what was found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (auto backup = backup_named(*entry, name_start))
            backups.push_back(std::move(*backup));
    // Newest time first, and within one second the higher sequence first; add_backup and
    // remove_old_backups both depend on this order.
    std::sort(backups.begin(), backups.end(), [](const Backup& left, const Backup& right) {
        return std::tie(left.kept_at, left.sequence) > std::tie(right.kept_at, right.sequence);
    });
    return backups;
}

Status add_backup(const fs::path& folder, const fs::path& mission_file, std::string_view bytes,
                  std::int64_t now, std::optional<Backup>& added) {
    added.reset();
    if (Status prepared = prepare_private_folder(folder, "backups"); !prepared.ok())
        return prepared;
    const std::vector<Backup> backups = list_backups(folder, mission_file);
    // Sizes are compared first to avoid reading a newest backup that cannot match; a newest that
    // cannot be read does not stop a new one.
    if (!backups.empty() && backups.front().size == bytes.size()) {
        std::string newest;
        if (read_backup(backups.front(), newest).ok() && newest == bytes)
            return Status::success();
    }
    // A backup of the same second, or one from a clock set later, keeps its name.
    int sequence = 0;
    // Example: backups at now with sequences 0 and 1 give sequence 2; none at now gives 0.
    for (const Backup& backup : backups)
        if (backup.kept_at == now)
            sequence = std::max(sequence, backup.sequence + 1);
    const fs::path file = folder / backup_name(recovery_name_start(mission_file), now, sequence);
    if (Status written = write_new_file(mission_file, file, bytes); !written.ok())
        return written;
    added = Backup{file, now, sequence, bytes.size()};
    return Status::success();
}

Status remove_old_backups(const fs::path& folder, const fs::path& mission_file, int keep) {
    const std::vector<Backup> backups = list_backups(folder, mission_file);
    Status removed = Status::success();
    // A negative keep counts as zero and removes every backup; the first failure is kept while the
    // rest are still removed.
    for (std::size_t at = static_cast<std::size_t>(std::max(keep, 0)); at < backups.size(); ++at)
        if (Status each = remove_backup(backups[at]); !each.ok() && removed.ok())
            removed = each;
    return removed;
}

Status remove_backup(const Backup& backup) {
    std::error_code error;
    // The error_code form of remove reports no error for a missing file, so a backup already gone
    // is no failure.
    fs::remove(backup.file, error);
    if (error)
        return Status::failure("Could not remove the backup \"" + path_text(backup.file) +
                               "\": " + error.message() + ".");
    return Status::success();
}

Status read_backup(const Backup& backup, std::string& bytes) {
    std::error_code error;
    // A size that cannot be read skips this check and leaves the failure to read_file.
    if (const auto size = fs::file_size(backup.file, error); !error && size > max_mission_bytes)
        return Status::failure("Could not read the backup \"" + path_text(backup.file) +
                               "\": it is larger than any mission the editor can hold.");
    return read_file(backup.file, bytes);
}

} // namespace kestrel
