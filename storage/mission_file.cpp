#include "storage/mission_file.hpp"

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
    const auto too_large = [&file] {
        return Status::failure("Could not open \"" + path_text(file) +
                               "\": it is too large to hold in memory.");
    };
    std::error_code size_unknown;
    if (const auto size = std::filesystem::file_size(file, size_unknown);
        !size_unknown && size > max_mission_bytes)
        return too_large();
    std::optional<MissionDocument> loaded;
    // A file can claim, or hold, more bytes than this machine can give it.
    try {
        std::string bytes;
        if (Status read = read_file(file, bytes); !read.ok())
            return read;
        if (bytes.size() > max_mission_bytes) // it grew while it was read
            return too_large();
        loaded = MissionDocument::from_bytes(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return too_large();
    }
    if (!loaded)
        return Status::failure("Could not open \"" + path_text(file) + "\": it has more than " +
                               std::to_string(max_mission_lines) +
                               " lines, more than the editor can hold.");
    document_.replace_with(std::move(*loaded));
    mission_path_ = path_text(file);
    file_ = file;
    written_bytes_.reset();
    disk_identity_ = identity_of(file);
    return Status::success();
}

Status MissionFile::save() {
    if (file_.empty())
        return Status::failure("Could not save: no mission has been read.");
    std::string written = document_.bytes();
    if (Status saved = replace_file(file_, written); !saved.ok())
        return saved;
    remember_written(std::move(written));
    return Status::success();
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
    written_bytes_ = std::move(bytes);
    disk_identity_ = identity_of(file_);
    document_.mark_saved();
}

} // namespace kestrel
