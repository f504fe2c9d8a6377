#pragma once

#include <QString>

#include <filesystem>

class QWidget;

namespace kestrel {

// The window's caption, " — " and the name of the mission's file as it stands on disk, with
// Qt's modified mark while there are changes that are not in the file. The caption alone while no
// mission has been read.
void show_mission_in_title(QWidget& window, const QString& caption,
                           const std::filesystem::path& file, bool unsaved_changes);

} // namespace kestrel
