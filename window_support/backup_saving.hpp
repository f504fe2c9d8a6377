#pragma once

#include "document/status.hpp"
#include "storage/mission_file.hpp"

class QWidget;

namespace kestrel {

// Saves the mission as MissionFile::save does, keeping the file it replaces as its newest backup
// in the user's backup folder, with the wait cursor shown. A backup that cannot be kept does not
// stop the save: it is said over parent, once while failure_told is false, which it then
// becomes. The save's own status.
Status save_keeping_backup(QWidget* parent, MissionFile& mission, bool& failure_told);

} // namespace kestrel
