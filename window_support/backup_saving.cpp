#include "window_support/backup_saving.hpp"

#include "backups/save_with_backup.hpp"
#include "window_support/busy_cursor.hpp"
#include "window_support/session_prompts.hpp"

#include <chrono>
#include <filesystem>

namespace kestrel {

Status save_keeping_backup(QWidget* parent, MissionFile& mission, bool& failure_told) {
    std::filesystem::path folder;
    Status backup = backup_folder(folder);
    Status saved = Status::success();
    if (backup.ok()) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        BackedUpSave result =
            while_busy([&] { return save_keeping_backup(mission, folder, now.count()); });
        saved = std::move(result.save);
        backup = std::move(result.backup);
    } else {
        saved = while_busy([&mission] { return mission.save(); });
    }
    if (saved.ok() && !backup.ok() && !failure_told) {
        failure_told = true;
        tell_backup_not_kept(parent, QString::fromStdString(backup.message()));
    }
    return saved;
}

} // namespace kestrel
