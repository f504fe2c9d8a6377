#include "storage/mission_file.hpp"

#include "storage/digest.hpp"
#include "storage/disk_change.hpp"
#include "storage/file_io.hpp"
#include "storage/mission_path.hpp"
#include "storage/path_text.hpp"

#include <new>

namespace kestrel {

Status MissionFile::load(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    if (Status loaded = load_file(file); !loaded.ok())
        return loaded;
    mission_path_ = utf8_from_latin1(game_path);
    return Status::success();
}

Status MissionFile::load_file(const std::filesystem::path& file) {
    std::optional<MissionDocument> loaded;
    // A file can claim, or hold, more bytes than this machine can give it.
    try {
        std::string bytes;
        if (Status read = read_file(file, bytes, max_mission_bytes); !read.ok())
            return read;
        loaded = MissionDocument::from_bytes(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return Status::failure("Could not open \"" + path_text(file) +
                               "\": it is too large to hold in memory.");
    }
    if (!loaded)
        return Status::failure("Could not open \"" + path_text(file) + "\": it has more than " +
                               std::to_string(max_mission_lines) +
                               " lines, more than the editor can hold.");
    document_.replace_with(std::move(*loaded));
    mission_path_ = path_text(file);
    file_ = file;
    disk_identity_ = identity_of(file);
    read_link_ = disk_identity_.link;
    forget_expectations();
    return Status::success();
}

Status MissionFile::reload() {
    if (file_.empty())
        return Status::failure("Could not read the mission again: no mission has been read.");
    std::string mission_path = mission_path_;
    if (Status loaded = load_file(file_); !loaded.ok())
        return loaded;
    mission_path_ = std::move(mission_path);
    return Status::success();
}

Status MissionFile::save() {
    if (file_.empty())
        return Status::failure("Could not save: no mission has been read.");
    std::string written = document_.bytes();
    const auto still_expected = [this] { return change_on_disk(*this) == DiskChange::none; };
    if (Status saved = replace_file(file_, written, still_expected, read_link_); !saved.ok())
        return saved;
    remember_written(std::move(written));
    return Status::success();
}

void MissionFile::expect_disk_as(const FileIdentity& found, const std::optional<DiskBase>& holds) {
    if (file_.empty())
        return;
    forget_expectations();
    disk_identity_ = found;
    expects_no_file_ = !found.exists && found.link.empty();
    other_base_ = holds.value_or(DiskBase{found.size, 0});
}

bool MissionFile::restore(std::string_view table_bytes, const DiskBase& base) {
    if (!document_.restore_lines(table_bytes))
        return false;
    forget_expectations();
    if (base != disk_base())
        other_base_ = base;
    return true;
}

void MissionFile::take_disk_version(std::string disk_bytes, const FileIdentity& identity,
                                    std::string_view table_bytes) {
    // The table holds the disk's bytes for a moment, so that they can become its source bytes.
    document_.restore_lines(disk_bytes);
    document_.mark_saved(std::move(disk_bytes));
    document_.restore_lines(table_bytes);
    disk_identity_ = identity;
    forget_expectations();
}

DiskBase MissionFile::disk_base() const {
    if (other_base_)
        return *other_base_;
    const std::string& source = document_.source_bytes();
    if (!source_base_)
        source_base_ = DiskBase{source.size(), digest_of(source)};
    return *source_base_;
}

const std::string* MissionFile::disk_base_bytes() const {
    return other_base_ ? nullptr : &document_.source_bytes();
}

void MissionFile::forget_expectations() {
    other_base_.reset();
    // The bytes the table was made from may be others now.
    source_base_.reset();
    expects_no_file_ = false;
}

Status MissionFile::write(std::string_view game_path) {
    std::filesystem::path file;
    if (Status located = local_file_for(game_path, file); !located.ok())
        return located;
    std::string written = document_.bytes();
    if (Status saved = replace_file(file, written); !saved.ok())
        return saved;
    if (utf8_from_latin1(game_path) == mission_path_)
        remember_written(std::move(written));
    return Status::success();
}

void MissionFile::remember_written(std::string bytes) {
    document_.mark_saved(std::move(bytes));
    disk_identity_ = identity_of(file_);
    forget_expectations();
}

} // namespace kestrel
