#pragma once

#include "storage/mission_file.hpp"

#include <QString>

class QWidget;

namespace kestrel {

// The window's caption, " — " and the name of the mission's file as it stands on disk, with
// Qt's modified mark while the table holds changes that are not in the file. The caption alone
// while no mission has been read.
void show_mission_in_title(QWidget& window, const QString& caption, const MissionFile& mission);

} // namespace kestrel
