#pragma once

#include "chooser/mission_chooser_window.hpp"
#include "document/status.hpp"
#include "map_settings/map_settings_window.hpp"
#include "storage/mission_file.hpp"
#include "unit_editor/unit_editor_window.hpp"
#include "window_logic/editor_choice.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/learnt_unit_types.hpp"
#include "window_support/missing_mission_prompt.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace kestrel {

// The program's windows: the chooser, and for the mission open its editing session and its two
// editors, with the ways between them; a mission opened closes the one before. A mission opened
// again in the same run comes back to the unit last shown of it, with its difficulty.
class EditorWindows {
  public:
    EditorWindows();
    ~EditorWindows();

    // Shows the chooser, the only visible window until the user has chosen a mission. The unit
    // types of the game's missions and the user's list are learnt once the run has begun.
    void start();

    // The open mission's recovery file takes what is not yet in it, at once.
    void keep_recovery_now();

    // Reads the mission file, wherever it lies, opens it for editing (changes an ended run left
    // offered first) and shows it in the editor without the chooser. On failure no window is
    // shown and the status says why, as the chooser would. When the file is gone but an ended
    // editor left changes to it, they are offered to be saved elsewhere (where_to asks where, a
    // file dialog by default), and the file they were saved as opens; otherwise the status names
    // the recovery file that keeps them.
    Status start_with(const std::filesystem::path& file, Editor editor,
                      const AskWhereToSave& where_to = {});

    [[nodiscard]] MissionChooserWindow& chooser() { return *chooser_; }
    // The session and the editors of the mission open; null until one is.
    [[nodiscard]] EditingSession* session() { return session_.get(); }
    [[nodiscard]] UnitEditorWindow* unit_editor() { return unit_editor_.get(); }
    [[nodiscard]] MapSettingsWindow* map_settings_editor() { return map_settings_editor_.get(); }
    [[nodiscard]] const LearntUnitTypes& unit_types() const { return unit_types_; }

  private:
    // Opens a loaded mission in the editor: the questions about a save that did not finish and
    // about changes an ended run left come first, over prompt_parent.
    void open(MissionFile mission, Editor editor, QWidget* prompt_parent);
    // The mission open now is closed first, asking about its unsaved changes over asking.
    void choose_another_mission(EditorWindow& asking);
    // Keeps the unit the unit editor shows, for the next opening of its mission.
    void remember_unit_shown();
    // Starts learning the unit types when the run's event loop takes its first turn, after the
    // first window is shown.
    void learn_unit_types_soon();

    // Outlives the editors, which refer to what it learnt.
    LearntUnitTypes unit_types_;

    // The unit last shown of each mission opened in this run, by the mission's key (its full
    // path, links resolved); kept in memory only.
    std::map<std::string, EditorPlace> units_last_shown_;

    std::unique_ptr<MissionChooserWindow> chooser_;
    std::unique_ptr<EditingSession> session_;
    std::unique_ptr<UnitEditorWindow> unit_editor_;
    std::unique_ptr<MapSettingsWindow> map_settings_editor_;
};

} // namespace kestrel
