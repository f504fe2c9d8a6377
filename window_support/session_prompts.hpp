#pragma once

#include "recovery/recovery_store.hpp"
#include "storage/disk_change.hpp"
#include "storage/mission_file.hpp"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

class QWidget;

namespace kestrel {

// The questions and messages of an editing session, each over parent.

// Shows what differs between the mission in memory and its file: "Show Changes" in a question,
// which is asked again once it is closed.
using ShowChanges = std::function<void()>;

// Whether to overwrite the mission file, which a look at the disk found changed or missing, to
// merge what another program wrote to it with the mission in memory (offered when it holds other
// bytes), or to cancel (the default, also Escape).
enum class OverwriteAnswer { overwrite, merge, cancel };
[[nodiscard]] OverwriteAnswer may_overwrite(QWidget* parent, const std::filesystem::path& file,
                                            const DiskLook& look, const ShowChanges& show_changes);

// Save, Discard or Cancel for a mission with changes not yet in its file.
enum class CloseAnswer { save, discard, cancel };
[[nodiscard]] CloseAnswer ask_about_unsaved_changes(QWidget* parent, const MissionFile& mission,
                                                    const ShowChanges& show_changes);

// What to do with the changes an ended run left: restore them (the default, also Escape), or
// discard them. When the mission file changed since they were made, the question says so, and
// its default (also Escape) is to decide later, the recovery file kept.
enum class RecoveryAnswer { restore, discard, later };
[[nodiscard]] RecoveryAnswer
ask_about_recovered_changes(QWidget* parent, const MissionFile& mission, const Recovery& recovery);

// A recovery that could not be read; the mission opens as it is on disk.
void tell_recovery_not_read(QWidget* parent, const QString& why);

// A recovery file that could not be kept; editing and saving go on.
void tell_recovery_not_kept(QWidget* parent, const QString& why);

// Whether to write values the game would not read as meant, each named with its problem in
// problems; Cancel, the default, writes nothing.
[[nodiscard]] bool write_anyway_asked(QWidget* parent, const QStringList& problems);

// A save that wrote the file but kept no backup of the file it replaced, and why; said once.
void tell_backup_not_kept(QWidget* parent, const QString& why);

// A save that failed, and why.
void tell_save_failed(QWidget* parent, const QString& why);

} // namespace kestrel
