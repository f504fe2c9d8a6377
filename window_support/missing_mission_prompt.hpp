#pragma once

#include <filesystem>
#include <functional>

class QWidget;

namespace kestrel {

// What became of the changes an ended editor left to a mission file that is gone.
struct ChangesOfMissingMission {
    std::filesystem::path saved_to; // the mission file they were saved as; empty when not saved
    std::filesystem::path kept_in;  // the recovery file that still keeps them; empty when none
};

// Asks where to save a mission, offering suggested; empty when the user cancels.
using AskWhereToSave = std::function<std::filesystem::path(const std::filesystem::path& suggested)>;

// A file dialog over parent.
[[nodiscard]] AskWhereToSave where_to_save_asked_over(QWidget* parent);

// Call when a mission file could not be read. When it is gone and an ended editor left changes to
// it that were never saved, says so over parent, naming the recovery file that keeps them (the
// newest, when there are several), and offers to save them as a mission file elsewhere (Save As,
// the default; where_to asks where, offering the mission's own path). Saved there, their recovery
// file goes. A failure is shown, and keeps it.
ChangesOfMissingMission offer_changes_of_missing_mission(QWidget* parent,
                                                         const std::filesystem::path& mission_file,
                                                         const AskWhereToSave& where_to);

} // namespace kestrel
