/*
 * Owns and wires the program's windows. The chooser's callback and start_with both lead to open,
 * which replaces any open mission. It records the unit shown in the old one, destroys the old
 * editors, asks about an unfinished save, builds a fresh EditingSession with two editors on it,
 * and connects the editors' requests to each other. Learning of unit types is started from the
 * event loop through a zero-delay timer, and the learnt types outlive the editors that use them.
 */
#include "app/editor_windows.hpp"

#include "checks/unit_type_scan.hpp"
#include "recovery/recovery_store.hpp"
#include "storage/path_text.hpp"
#include "window_support/missing_mission_prompt.hpp"
#include "window_support/unfinished_save_prompt.hpp"

#include <QTimer>

namespace kestrel {

EditorWindows::EditorWindows()
    : chooser_(std::make_unique<MissionChooserWindow>([this](MissionFile mission, Editor editor) {
          open(std::move(mission), editor, chooser_.get());
      })) {}

EditorWindows::~EditorWindows() = default;

void EditorWindows::start() {
    chooser_->show();
    learn_unit_types_soon();
}

void EditorWindows::keep_recovery_now() {
    if (session_)
        session_->keep_recovery_now();
}

void EditorWindows::learn_unit_types_soon() {
    // Using unit_types_ as the timer's context drops the call if that object is destroyed before
    // the loop runs it.
    QTimer::singleShot(0, &unit_types_,
                       [this] { unit_types_.start(installed_unit_type_sources()); });
}

Status EditorWindows::start_with(const std::filesystem::path& file, Editor editor,
                                 const AskWhereToSave& where_to) {
    MissionFile mission;
    if (Status loaded = mission.load_file(file); !loaded.ok()) {
        // A mission deleted after an editor of it ended may have changes that were never saved.
        const ChangesOfMissingMission changes = offer_changes_of_missing_mission(
            nullptr, file, where_to ? where_to : where_to_save_asked_over(nullptr));
        // Changes kept in a recovery file make the start fail with a message naming that file.
        // When nothing was kept or saved, the original load error is returned.
        if (!changes.kept_in.empty())
            return Status::failure(loaded.message() + " Changes to it that were never saved are " +
                                   "kept in \"" + path_text(changes.kept_in) + "\".");
        if (changes.saved_to.empty())
            return loaded;
        // The same MissionFile is loaded again, now from the file the changes were saved to.
        if (Status saved = mission.load_file(changes.saved_to); !saved.ok())
            return saved;
    }
    // No window is shown yet: the question about changes an ended run left stands alone.
    open(std::move(mission), editor, nullptr);
    learn_unit_types_soon();
    return Status::success();
}

void EditorWindows::open(MissionFile mission, Editor editor, QWidget* prompt_parent) {
    // Must run before the old editors are reset, as it reads the unit they show and the old
    // session's file.
    remember_unit_shown();
    // The editors of a mission open before go first: they show its session.
    unit_editor_.reset();
    map_settings_editor_.reset();
    offer_unfinished_save(prompt_parent, mission);
    // Assigning here destroys the previous session, whose editors are already gone.
    session_ = std::make_unique<EditingSession>(std::move(mission));
    session_->offer_recovered_changes(prompt_parent);
    unit_editor_ = std::make_unique<UnitEditorWindow>(*session_);
    map_settings_editor_ = std::make_unique<MapSettingsWindow>(*session_);
    unit_editor_->use_unit_types(unit_types_);
    // Keyed by the new session's file, so a mission reopened in this run returns to its remembered
    // place.
    if (const auto last = units_last_shown_.find(mission_key(session_->file()));
        last != units_last_shown_.end())
        unit_editor_->open_at(last->second);
    QObject::connect(map_settings_editor_.get(), &EditorWindow::otherEditorRequested,
                     unit_editor_.get(), &QWidget::show);
    QObject::connect(unit_editor_.get(), &EditorWindow::otherEditorRequested,
                     map_settings_editor_.get(), &QWidget::show);
    QObject::connect(unit_editor_.get(), &UnitEditorWindow::mapSettingRequested,
                     map_settings_editor_.get(), &MapSettingsWindow::show_setting);
    for (EditorWindow* window : {static_cast<EditorWindow*>(unit_editor_.get()),
                                 static_cast<EditorWindow*>(map_settings_editor_.get())})
        QObject::connect(window, &EditorWindow::openAnotherMissionRequested, window,
                         [this, window] { choose_another_mission(*window); });
    if (editor == Editor::units)
        unit_editor_->show();
    else
        map_settings_editor_->show();
}

void EditorWindows::remember_unit_shown() {
    if (!session_ || !unit_editor_)
        return;
    // When no unit is shown, any earlier entry for the mission is left as it was.
    if (const auto shown = unit_editor_->unit_shown())
        units_last_shown_[mission_key(session_->file())] = *shown;
}

void EditorWindows::choose_another_mission(EditorWindow& asking) {
    // If the user keeps the mission open, nothing changes. Otherwise the editors are only hidden,
    // and they and the session remain until open replaces them.
    if (!session_->may_close(&asking))
        return;
    // The chooser comes first, so that the run goes on while neither editor shows.
    chooser_->show_for_another_choice();
    unit_editor_->hide();
    map_settings_editor_->hide();
}

} // namespace kestrel
