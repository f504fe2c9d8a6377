#include "backups/save_with_backup.hpp"

#include "storage/file_io.hpp"

#include <optional>
#include <string>

namespace kestrel {

BackedUpSave save_keeping_backup(MissionFile& mission, const std::filesystem::path& folder,
                                 std::int64_t now, int keep) {
    BackedUpSave result;
    // What the file holds when the save finds it as expected: the bytes read or last written,
    // where the mission still has them, else what is there now.
    std::string read_now;
    const std::string* replaced = mission.disk_base_bytes();
    if (!replaced && !mission.expects_no_file() && read_file(mission.file(), read_now).ok())
        replaced = &read_now;
    std::optional<Backup> added;
    if (replaced)
        result.backup = add_backup(folder, mission.file(), *replaced, now, added);
    result.save = mission.save();
    if (!result.save.ok()) {
        if (added)
            static_cast<void>(remove_backup(*added));
        return result;
    }
    if (result.backup.ok() && replaced)
        result.backup = remove_old_backups(folder, mission.file(), keep);
    return result;
}

} // namespace kestrel
