#pragma once

#include "unit_editor/unit_editor_controls.hpp"
#include "unit_editor/unit_type_completion.hpp"
#include "window_logic/editor_place.hpp"
#include "window_logic/mission_change.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/editor_window.hpp"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QShowEvent;

namespace kestrel {

class LearntUnitTypes;
class RelativeChangeCommand;
struct Finding;
class SelectedUnits;
class SharedFields;
class UnitBlockCommands;
class UnitFieldControls;
struct UnitTypeScan;
class UnitMarker;

// The unit editor: shows one unit of the mission at a time, chosen by difficulty and number, in
// its fields, on a small map among the other units and in a list of them; lets the user change its
// values and place its marker, and hands what was typed to the session. Below, the mission's
// problems, kept up with each change; choosing one shows its unit and field. The controls are made
// by UnitEditorControls, the marker is a UnitMarker; the window wires them and keeps the unit
// shown. Several units may be selected in the list and on the map (SelectedUnits), changed
// together in the fields (SharedFields) or relative to their own values (RelativeChangeCommand),
// duplicated, deleted, copied and pasted together (UnitBlockCommands), and moved together
// (GroupMover).
class UnitEditorWindow : public EditorWindow {
    Q_OBJECT

  public:
    // Starts hidden, without a unit shown and with the marker not carried.
    explicit UnitEditorWindow(EditingSession& session, QWidget* parent = nullptr);
    ~UnitEditorWindow() override;

    // The header line of the unit shown; 0 while no unit is shown.
    [[nodiscard]] int shown_header_line() const { return header_line_; }
    // True while the marker is picked up and follows the pointer over the map.
    [[nodiscard]] bool marker_carried() const;
    // The unit shown, as it was looked up; nothing while no unit is shown.
    [[nodiscard]] std::optional<EditorPlace> unit_shown() const;
    // The units selected in the list and on the map, shared by both.
    [[nodiscard]] SelectedUnits& selected_units() const { return *selection_; }
    // The commands on the units selected: duplicate, delete, copy, paste.
    [[nodiscard]] UnitBlockCommands& unit_blocks() const { return *blocks_; }
    // "Change Selected Units…": a number of every unit selected changed relative to its own.
    [[nodiscard]] RelativeChangeCommand& relative_changes() const { return *relative_changes_; }
    // Before the window first shows: it opens on the unit of place, where the mission still holds
    // it (see names_its_unit); otherwise on the unit its number field names, as always.
    void open_at(const EditorPlace& place);

    [[nodiscard]] Editor editor() const override { return Editor::units; }
    [[nodiscard]] bool has_pending_edits() const override;
    [[nodiscard]] PendingEdits pending_edits() const override;

    // Completes the unit type from the types learnt, marks a type none of them matches and lists
    // it among the problems: at once when they are learnt already, else once they are. The types
    // must outlive the window.
    void use_unit_types(const LearntUnitTypes& types);

  signals:
    // The fields now show the unit whose header is at header_line.
    void unitShown(int header_line);
    // A problem of the map setting at line was chosen; this window has gone to the other editor.
    void mapSettingRequested(int line);

  protected:
    // The unit the unit number names, when the window first comes up.
    void showEvent(QShowEvent* event) override;
    void follow(const MissionChange& change) override;

  private:
    void connect_controls();

    void look_up_unit();
    void choose_unit(int header_line, const QString& number);
    void auto_save();
    void switch_to(const EditorPlace& found_place);
    void show_unit(int header_line);
    void go_to(const EditorPlace& place);
    [[nodiscard]] EditorPlace place() const;
    // What the unit shown is called in the names of steps: "unit 4 (Medium)".
    [[nodiscard]] QString unit_shown_name() const;
    void refresh_from_table();
    // Lines came or went: the unit shown is looked up again by its number where it moved, else
    // the difficulty's first unit is shown; the selection is the unit shown alone.
    void find_shown_unit_again();
    // Whether the units may change: auto save takes the fields' edits first; edits left are said.
    [[nodiscard]] bool fields_settled();
    void put_typed_texts(const TypedEdits& typed);
    // The fields stand for the units selected: for several, the values they share. Edits typed for
    // other units are first saved or left behind as a whole, as on going to another unit.
    void follow_selection();
    void save_changes();
    // The unit shown moves with a group: X and Y show where it goes, as its marker would put them.
    void let_go_of_typed_position();
    void follow_typing(UnitField field);
    void marker_from_unit();
    void refresh_units();
    void say_what_is_shown();
    void refresh_problems();
    void show_problem(const Finding& finding);
    void learn_unit_types(const UnitTypeScan& scan);

    const UnitEditorControls controls_;
    std::unique_ptr<UnitFieldControls> fields_;
    std::unique_ptr<SharedFields> shared_;
    UnitMarker* marker_;
    SelectedUnits* selection_;
    UnitBlockCommands* blocks_ = nullptr;
    RelativeChangeCommand* relative_changes_ = nullptr;
    int header_line_ = 0;
    int lines_seen_ = 0;
    std::string shown_number_;
    std::string shown_difficulty_;
    bool opened_ = false;
    std::optional<EditorPlace> opening_place_;
    // What the fields held when the unit was filled or last saved: anything else is an edit.
    UnitFields filled_;
    UnitTypeCompletion types_;
};

} // namespace kestrel
