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
#include "window_support/session_prompts.hpp"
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
        save_changes();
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
    if (*found != base_line_) {
        if (has_typed_edits()) {
            const EditorPlace left = place();
            session().typed_edits_dropped(
                {.table = {},
                 .place = left,
                 .typed = TypedEdits{left, texts_of(fields_->shown())},
                 .place_after = EditorPlace{Editor::units, *found, unit_number, difficulty}});
            note().tell(
                tr("The edits to the unit before were not saved; Ctrl+Z brings them back."));
        }
        shown_number_ = unit_number;
        shown_difficulty_ = difficulty;
        show_unit(*found);
    }
    marker_from_unit();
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
    session().fields_edited();
    emit unitShown(base_line_);
}

EditorPlace UnitEditorWindow::place() const {
    return {Editor::units, base_line_, shown_number_, shown_difficulty_};
}

// Shows a unit as it was looked up then, without looking it up again.
void UnitEditorWindow::go_to(const EditorPlace& place) {
    if (place.editor != Editor::units || place.base_line < 1)
        return;
    {
        const QSignalBlocker quiet_number(unit_number_);
        const QSignalBlocker quiet_difficulty(difficulty_);
        unit_number_->setText(text_from_mission(place.unit_number));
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

void UnitEditorWindow::step_taken_back(const UndoStep& step) {
    if (step.typed && step.typed->place.editor == Editor::units) {
        if (step.place_after) {
            go_to(step.typed->place);
            put_typed_texts(*step.typed);
        } else {
            fields_->show(filled_);
            marker_from_fields();
        }
        return;
    }
    if (!has_typed_edits() && !(step.place == place()))
        go_to(step.place);
}

void UnitEditorWindow::step_made_again(const UndoStep& step) {
    if (step.typed && step.typed->place.editor == Editor::units) {
        if (step.place_after) {
            go_to(*step.place_after);
        } else {
            go_to(step.typed->place);
            put_typed_texts(*step.typed);
        }
        return;
    }
    if (!has_typed_edits() && !(step.place == place()))
        go_to(step.place);
}

void UnitEditorWindow::put_typed_texts(const TypedEdits& typed) {
    fields_->show(fields_of(typed.texts));
    marker_from_fields();
    session().fields_edited();
}

UndoStep UnitEditorWindow::take_back_typed_edits() {
    UndoStep step{.table = {},
                  .place = place(),
                  .typed = TypedEdits{place(), texts_of(fields_->shown())},
                  .place_after = {}};
    fields_->show(filled_);
    marker_from_fields();
    return step;
}

bool UnitEditorWindow::has_typed_edits() const {
    return has_unsaved_field_edits(session().document(), base_line_, fields_->shown(), filled_);
}

void UnitEditorWindow::put_typed_edits(MissionDocument& table) const {
    save_unit_fields(table, base_line_, fields_->shown(), filled_);
}

bool UnitEditorWindow::save_typed_edits() {
    const QStringList problems = fields_->problems(filled_);
    if (!problems.isEmpty() && !write_anyway_asked(this, problems))
        return false;
    const UnitFields shown = fields_->shown();
    const UnitFields filled = filled_;
    filled_ = shown;
    session().change(
        [&](MissionDocument& document) { save_unit_fields(document, base_line_, shown, filled); },
        place());
    session().fields_edited();
    return true;
}

void UnitEditorWindow::save_changes() {
    save_typed_edits();
}

void UnitEditorWindow::field_edited(UnitField field) {
    if (field == UnitField::owner || field == UnitField::x_position ||
        field == UnitField::y_position)
        marker_from_fields();
    session().fields_edited();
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
