#include "unit_editor/unit_editor_window.hpp"

#include "document/unit_lookup.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/unit_field_controls.hpp"
#include "unit_editor/unit_list.hpp"
#include "unit_editor/unit_number_state.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_logic/other_units.hpp"
#include "window_logic/section_units.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QShowEvent>
#include <QSignalBlocker>

#include <vector>

namespace kestrel {
namespace {

const QString caption = QStringLiteral("The Kestrom Unit Editor by Quillamor");

std::vector<std::string> texts_of(const UnitFields& fields) {
    std::vector<std::string> texts;
    for (const UnitFieldInfo& info : unit_field_table)
        texts.push_back(fields[info.field]);
    return texts;
}

UnitFields fields_of(const std::vector<std::string>& texts) {
    UnitFields fields;
    for (std::size_t at = 0; at < texts.size() && at < unit_field_table.size(); ++at)
        fields[unit_field_table[at].field] = texts[at];
    return fields;
}

} // namespace

UnitEditorWindow::UnitEditorWindow(EditingSession& session, QWidget* parent)
    : EditorWindow(session, caption, parent) {
    setObjectName(QStringLiteral("unit_editor"));
    build_controls();
    place_controls();
    set_tab_order();
    connect_controls();
    add_commands();
    fields_->explain(session.document(), base_line_);
    unit_number_->setToolTip(field_tooltip(unit_field_help::unit_number));
    difficulty_->setToolTip(field_tooltip(unit_field_help::difficulty));
    name_for_screen_readers();
    auto_save_->setFocus();
    hide();
}

UnitEditorWindow::~UnitEditorWindow() = default;

void UnitEditorWindow::choose_number(const QString& number) {
    if (unit_number_->text() == number)
        unit_number_changed();
    else
        unit_number_->setText(number);
}

void UnitEditorWindow::unit_number_changed() {
    if (auto_save_->isChecked())
        session().take_pending_edits(this, pending_edits(), tr("Auto Save of %1"));
    const std::string difficulty = mission_text_from(difficulty_->currentText());
    const std::string unit_number = mission_text_from(unit_number_->text());
    const auto found = find_unit(session().document(), difficulty, unit_number);
    if (!found) {
        show_unit_not_found(*unit_number_,
                            text_from_mission(unit_not_found_text(difficulty, unit_number)));
        return;
    }
    show_unit_found(*unit_number_, field_tooltip(unit_field_help::unit_number));
    // The unit already shown keeps what its fields hold.
    if (*found == base_line_) {
        marker_from_unit();
        return;
    }
    const EditorPlace found_place{Editor::units, *found, unit_number, difficulty};
    if (!has_pending_edits()) {
        go_to(found_place);
        return;
    }
    // The edits stay behind as a step of the history; this window follows the session there.
    const PendingEdits left = pending_edits();
    session().drop_typed_edits(left.typed, left.subject, found_place);
    note().tell(tr("The edits to the unit before were not saved; Ctrl+Z brings them back."));
}

void UnitEditorWindow::show_unit(int base_line) {
    base_line_ = base_line;
    UnitFields fields = fields_->shown();
    fill_unit_fields(session().document(), base_line_, fields);
    fields_->show(fields);
    fields_->explain(session().document(), base_line_);
    filled_ = fields_->shown();
    refresh_units();
    say_what_is_shown();
    emit unitShown(base_line_);
}

EditorPlace UnitEditorWindow::place() const {
    return {Editor::units, base_line_, shown_number_, shown_difficulty_};
}

QString UnitEditorWindow::unit_shown_name() const {
    return tr("unit %1 (%2)")
        .arg(text_from_mission(shown_number_), text_from_mission(shown_difficulty_));
}

// Shows a unit as it was looked up then, without looking it up again. The number and the
// difficulty that already name it keep their text as typed.
void UnitEditorWindow::go_to(const EditorPlace& place) {
    if (place.editor != Editor::units || place.base_line < 1)
        return;
    {
        const QSignalBlocker quiet_number(unit_number_);
        const QSignalBlocker quiet_difficulty(difficulty_);
        if (mission_text_from(unit_number_->text()) != place.unit_number)
            unit_number_->setText(text_from_mission(place.unit_number));
        if (mission_text_from(difficulty_->currentText()) != place.difficulty)
            difficulty_->setEditText(text_from_mission(place.difficulty));
    }
    show_unit_found(*unit_number_, field_tooltip(unit_field_help::unit_number));
    shown_number_ = place.unit_number;
    shown_difficulty_ = place.difficulty;
    show_unit(place.base_line);
    marker_from_unit();
}

// After any change of the table: the fields the user did not change show what the table holds.
void UnitEditorWindow::refresh_from_table() {
    UnitFields table = filled_;
    fill_unit_fields(session().document(), base_line_, table);
    UnitFields shown = fields_->shown();
    for (const UnitFieldInfo& info : unit_field_table)
        if (shown[info.field] == filled_[info.field])
            shown[info.field] = table[info.field];
    fields_->show(shown);
    fields_->explain(session().document(), base_line_);
    filled_ = table;
    marker_from_fields();
    refresh_units();
}

void UnitEditorWindow::follow(const MissionChange& change) {
    using Kind = MissionChange::Kind;
    const bool typed_here = change.typed.place.editor == Editor::units;
    switch (change.kind) {
    case Kind::made:
    case Kind::written:
        if (change.took_pending_edits_of(Editor::units))
            filled_ = fields_->shown();
        if (change.table_changed)
            refresh_from_table();
        return;
    case Kind::taken_back:
    case Kind::made_again:
        refresh_from_table();
        // The unit the change was made to is shown again, unless typed edits would be dropped.
        if (!has_pending_edits() && !(change.place == place()))
            go_to(change.place);
        return;
    case Kind::typed_edits_dropped:
        if (typed_here)
            go_to(change.went_to);
        return;
    case Kind::typed_edits_brought_back:
        if (typed_here) {
            go_to(change.typed.place);
            put_typed_texts(change.typed);
        }
        return;
    case Kind::typed_edits_taken_back:
        if (typed_here) {
            fields_->show(filled_);
            marker_from_fields();
        }
        return;
    }
}

void UnitEditorWindow::put_typed_texts(const TypedEdits& typed) {
    fields_->show(fields_of(typed.texts));
    marker_from_fields();
}

bool UnitEditorWindow::has_pending_edits() const {
    return has_unsaved_field_edits(session().document(), base_line_, fields_->shown(), filled_);
}

PendingEdits UnitEditorWindow::pending_edits() const {
    const UnitFields shown = fields_->shown();
    const UnitFields filled = filled_;
    const int base_line = base_line_;
    return {.typed = {place(), texts_of(shown)},
            .subject = unit_shown_name(),
            .problems = fields_->problems(filled_),
            .put = [shown, filled, base_line](MissionDocument& table) {
                save_unit_fields(table, base_line, shown, filled);
            }};
}

void UnitEditorWindow::save_changes() {
    session().take_pending_edits(this, pending_edits(), tr("Save Changes to %1"));
}

void UnitEditorWindow::field_edited(UnitField field) {
    if (field == UnitField::owner || field == UnitField::x_position ||
        field == UnitField::y_position)
        marker_from_fields();
    session().note_typing();
}

// The other units on the map and in the list, from the table as it stands.
void UnitEditorWindow::refresh_units() {
    const std::vector<SectionUnit> units =
        section_units(session().document(), mission_text_from(difficulty_->currentText()));
    // Centred where the marker's middle would stand for the same position.
    const int to_middle = pixels_from_twips(marker_start.width) / 2;
    std::vector<OtherUnitMark> marks;
    for (const SectionUnit& unit : units) {
        if (!drawn_beside(unit, base_line_))
            continue;
        const MarkerSpot spot = marker_spot_for(unit.x_position, unit.y_position);
        marks.push_back(
            {QPoint(area_pixels_from_twips(spot.left_twips) + to_middle,
                    area_pixels_from_twips(spot.top_twips) + to_middle),
             owned_by_user(unit.owner), unit.header_line,
             tr("Unit %1: %2").arg(text_from_mission(unit.number), text_from_mission(unit.type)),
             text_from_mission(unit.number)});
    }
    placement_map_->other_units()->set_marks(std::move(marks));
    unit_list_->show_units(units);
    unit_list_->select_unit(base_line_);
}

void UnitEditorWindow::say_what_is_shown() {
    const auto note =
        base_line_ < 1
            ? std::nullopt
            : shown_unit_note(session().document(), mission_text_from(difficulty_->currentText()),
                              mission_text_from(unit_number_->text()), base_line_);
    shown_from_->setText(note ? text_from_mission(*note) : QString());
}

void UnitEditorWindow::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        // The unit number field says 1: the window opens on that unit.
        unit_number_changed();
    }
    refresh_units();
    EditorWindow::showEvent(event);
}

} // namespace kestrel
