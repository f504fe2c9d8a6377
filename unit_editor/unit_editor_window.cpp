#include "unit_editor/unit_editor_window.hpp"

#include "checks/mission_checks.hpp"
#include "checks/value_findings.hpp"
#include "document/unit_lookup.hpp"
#include "unit_editor/group_mover.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/problems_pane.hpp"
#include "unit_editor/relative_change_command.hpp"
#include "unit_editor/selected_units.hpp"
#include "unit_editor/shared_fields.hpp"
#include "unit_editor/unit_block_commands.hpp"
#include "unit_editor/unit_field_controls.hpp"
#include "unit_editor/unit_list.hpp"
#include "unit_editor/unit_marker.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/field_values.hpp"
#include "window_logic/problem_rows.hpp"
#include "window_logic/section_units.hpp"
#include "window_support/accessibility.hpp"
#include "window_support/changes_dialog.hpp"
#include "window_support/field_marks.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/learnt_unit_types.hpp"
#include "window_support/mission_text.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <utility>

namespace kestrel {
namespace {

const QString caption = QStringLiteral("The Kestrom Unit Editor by Quillamor");

} // namespace

UnitEditorWindow::UnitEditorWindow(EditingSession& session, QWidget* parent)
    : EditorWindow(session, caption, parent), controls_(*this, note()),
      fields_(
          std::make_unique<UnitFieldControls>(controls_.field_rows(), held_values(), *this,
                                              [this](UnitField field) { follow_typing(field); })),
      shared_(std::make_unique<SharedFields>(controls_.field_rows())),
      marker_(new UnitMarker(
          *this, *controls_.placement_map, *controls_.marker,
          {controls_.x_position, controls_.y_position, controls_.owner}, held_values(),
          [this] {
              return std::pair{filled_[UnitField::x_position], filled_[UnitField::y_position]};
          })),
      selection_(new SelectedUnits(*controls_.unit_list, *controls_.placement_map, this)),
      types_(*controls_.unit_type) {
    setObjectName(QStringLiteral("unit_editor"));
    connect_controls();
    add_commands();
    blocks_ = new UnitBlockCommands(
        {*this, *controls_.unit_list, *controls_.placement_map,
         [this] { return mission_text_from(controls_.difficulty->currentText()); },
         [this] { return fields_settled(); }},
        session, *selection_);
    relative_changes_ = new RelativeChangeCommand(
        {*this, [this] { return mission_text_from(controls_.difficulty->currentText()); },
         [this] { return fields_settled(); }},
        session, *selection_);
    marker_->move_groups_with(
        *new GroupMover({*this, [this] { return header_line_; },
                         [this] { return mission_text_from(controls_.difficulty->currentText()); },
                         [this] { let_go_of_typed_position(); }},
                        session, *selection_));
    lines_seen_ = session.document().line_count();
    fields_->explain(session.document(), header_line_);
    draw_marks(*controls_.unit_number, {.help = field_tooltip(unit_field_help::unit_number)});
    draw_marks(*controls_.difficulty, {.help = field_tooltip(unit_field_help::difficulty)});
    describe_controls_by_their_tooltips(*this);
    refresh_problems();
    controls_.auto_save->setFocus();
    hide();
}

UnitEditorWindow::~UnitEditorWindow() = default;

void UnitEditorWindow::connect_controls() {
    connect(controls_.unit_number, &QLineEdit::textChanged, this, &UnitEditorWindow::look_up_unit);
    connect(controls_.save_changes_button, &QPushButton::clicked, this,
            &UnitEditorWindow::save_changes);
    connect(controls_.save_to_file_button, &QPushButton::clicked, this,
            [this] { session().save(this); });
    connect(controls_.edit_map_settings_button, &QPushButton::clicked, this,
            &UnitEditorWindow::go_to_other_editor);
    connect(marker_, &UnitMarker::otherUnitChosen, this, &UnitEditorWindow::choose_unit);
    // Another difficulty names another unit: the fields must not keep the old one's, or a save
    // would write to a unit the user no longer sees chosen.
    connect(controls_.difficulty, &QComboBox::currentTextChanged, this, [this] {
        // Before the window first shows, its first lookup takes the difficulty as it stands.
        if (opened_)
            look_up_unit();
        refresh_units();
        say_what_is_shown();
    });
    // A row chosen in the list leaves the list's own selection as it made it.
    connect(controls_.unit_list, &UnitList::chosen, this,
            [this](int header_line, const QString& number) {
                selection_->choose_from_list([&] { choose_unit(header_line, number); });
            });
    connect(controls_.show_changes_button, &QPushButton::clicked, this,
            [this] { show_changes(this, session()); });
    connect(controls_.problems, &ProblemsPane::chosen, this, &UnitEditorWindow::show_problem);
    connect(selection_, &SelectedUnits::changed, this, &UnitEditorWindow::follow_selection);
    // A unit's row in a list of changes.
    connect(&session(), &EditingSession::unitShowRequested, this, [this](int header_line) {
        const auto target = problem_target(session().document(), {.unit_header_line = header_line});
        if (!target)
            return;
        show();
        raise();
        activateWindow();
        auto_save();
        switch_to(target->place);
    });
    for (QLineEdit* field :
         {controls_.unit_number, controls_.unit_type, controls_.x_position, controls_.y_position,
          controls_.height, controls_.owner, controls_.kills, controls_.health_value,
          controls_.angle_value, controls_.difficulty->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &UnitEditorWindow::save_changes);
}

bool UnitEditorWindow::marker_carried() const {
    return marker_->carried();
}

std::optional<EditorPlace> UnitEditorWindow::unit_shown() const {
    if (header_line_ < 1)
        return std::nullopt;
    return place();
}

void UnitEditorWindow::open_at(const EditorPlace& place) {
    if (!opened_)
        opening_place_ = place;
}

// A row of the list or a mark on the map names its unit by its own header line: a number such as
// "04" of "[unit04]" would be looked up as "[unit4]", another unit or none.
void UnitEditorWindow::choose_unit(int header_line, const QString& number) {
    auto_save();
    {
        const QSignalBlocker quiet(controls_.unit_number);
        controls_.unit_number->setText(number);
    }
    switch_to({Editor::units, header_line, mission_text_from(number),
               mission_text_from(controls_.difficulty->currentText())});
}

void UnitEditorWindow::auto_save() {
    if (controls_.auto_save->isChecked())
        session().take_pending_edits(this, pending_edits(), tr("Auto Save of %1"));
}

void UnitEditorWindow::look_up_unit() {
    auto_save();
    const std::string difficulty = mission_text_from(controls_.difficulty->currentText());
    const std::string unit_number = mission_text_from(controls_.unit_number->text());
    const auto found = find_unit(session().document(), difficulty, unit_number);
    if (!found) {
        draw_marks(*controls_.unit_number,
                   {.problem = text_from_mission(unit_not_found_text(difficulty, unit_number)),
                    .problem_kind = FieldMarks::Problem::not_found});
        return;
    }
    switch_to({Editor::units, *found, unit_number, difficulty});
}

// Another unit is shown; typed edits of the one before, when auto save did not take them, are
// left behind as a step of the history.
void UnitEditorWindow::switch_to(const EditorPlace& found_place) {
    draw_marks(*controls_.unit_number, {.help = field_tooltip(unit_field_help::unit_number)});
    // The unit already shown keeps what its fields hold.
    if (found_place.header_line == header_line_) {
        marker_from_unit();
        return;
    }
    if (!has_pending_edits()) {
        go_to(found_place);
        return;
    }
    // The edits stay behind as a step of the history; this window follows the session there.
    const PendingEdits left = pending_edits();
    session().drop_typed_edits(left.typed, left.subject, found_place);
    note().tell(tr("The edits to the unit before were not saved; Ctrl+Z brings them back."));
}

void UnitEditorWindow::show_unit(int header_line) {
    header_line_ = header_line;
    shared_->stand_for_one();
    UnitFields fields = fields_->shown();
    fill_unit_fields(session().document(), header_line_, fields);
    fields_->show(fields);
    fields_->explain(session().document(), header_line_);
    filled_ = fields_->shown();
    selection_->follow_shown(header_line_);
    refresh_units();
    say_what_is_shown();
    emit unitShown(header_line_);
}

EditorPlace UnitEditorWindow::place() const {
    return {Editor::units, header_line_, shown_number_, shown_difficulty_};
}

QString UnitEditorWindow::unit_shown_name() const {
    return tr("unit %1 (%2)")
        .arg(text_from_mission(shown_number_), text_from_mission(shown_difficulty_));
}

// Shows a unit as it was looked up then, without looking it up again. The number and the
// difficulty that already name it keep their text as typed.
void UnitEditorWindow::go_to(const EditorPlace& place) {
    if (place.editor != Editor::units || place.header_line < 1)
        return;
    {
        const QSignalBlocker quiet_number(controls_.unit_number);
        const QSignalBlocker quiet_difficulty(controls_.difficulty);
        if (mission_text_from(controls_.unit_number->text()) != place.unit_number)
            controls_.unit_number->setText(text_from_mission(place.unit_number));
        if (mission_text_from(controls_.difficulty->currentText()) != place.difficulty)
            controls_.difficulty->setEditText(text_from_mission(place.difficulty));
    }
    draw_marks(*controls_.unit_number, {.help = field_tooltip(unit_field_help::unit_number)});
    shown_number_ = place.unit_number;
    shown_difficulty_ = place.difficulty;
    show_unit(place.header_line);
    marker_from_unit();
}

// After any change of the table: the fields the user did not change show what the table holds.
void UnitEditorWindow::refresh_from_table() {
    UnitFields table = filled_;
    if (shared_->several())
        table = shared_->read_again(session().document());
    else
        fill_unit_fields(session().document(), header_line_, table);
    fields_->show(UnitFields::from_texts(
        kept_typed_edits(fields_->shown().texts(), filled_.texts(), table.texts())));
    fields_->explain(session().document(), header_line_);
    shared_->mark();
    filled_ = table;
    marker_->follow_fields();
    refresh_units();
}

void UnitEditorWindow::find_shown_unit_again() {
    if (session().document().line_count() == lines_seen_)
        return;
    lines_seen_ = session().document().line_count();
    // The units selected are the unit shown alone again, which the fields stand for.
    shared_->stand_for_one();
    if (header_line_ < 1)
        return;
    const auto found = place_after_lines_moved(
        session().document(), place(), mission_text_from(controls_.difficulty->currentText()));
    // The lines selected may hold other units now.
    if (found && found->header_line == header_line_) {
        selection_->follow_shown(header_line_);
        return;
    }
    header_line_ = 0;
    if (found) {
        go_to(*found);
        return;
    }
    fields_->show(UnitFields{});
    filled_ = fields_->shown();
    marker_from_unit();
    selection_->follow_shown(0);
}

bool UnitEditorWindow::fields_settled() {
    auto_save();
    if (!has_pending_edits())
        return true;
    note().tell(tr("The edits to %1 are not saved: Save Changes, or Ctrl+Z, first.")
                    .arg(pending_edits().subject));
    return false;
}

void UnitEditorWindow::follow(const MissionChange& change) {
    using Kind = MissionChange::Kind;
    if (change.table_changed || change.kind == Kind::taken_back || change.kind == Kind::made_again)
        refresh_problems();
    const bool typed_here = change.typed.place.editor == Editor::units;
    switch (change.kind) {
    case Kind::made:
    case Kind::written:
        if (change.took_pending_edits_of(Editor::units))
            filled_ = fields_->shown();
        if (change.table_changed) {
            find_shown_unit_again();
            refresh_from_table();
        }
        return;
    case Kind::taken_back:
    case Kind::made_again:
        find_shown_unit_again();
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
            // Edits of several units come back to all of them, never to the one shown alone.
            if (!change.typed.units.empty())
                selection_->select(change.typed.units);
            put_typed_texts(change.typed);
        }
        return;
    case Kind::typed_edits_taken_back:
        if (typed_here) {
            fields_->show(filled_);
            marker_->follow_fields();
        }
        return;
    }
}

void UnitEditorWindow::put_typed_texts(const TypedEdits& typed) {
    fields_->show(UnitFields::from_texts(typed.texts));
    marker_->follow_fields();
}

void UnitEditorWindow::follow_selection() {
    const std::vector<int> selected = selection_->header_lines();
    const bool several = selected.size() > 1;
    if (several ? selected == shared_->units() : !shared_->several())
        return;
    // The selection holds as the user made it while the fields settle and follow it.
    selection_->choose_from_list([this, &selected, several] {
        auto_save();
        if (has_pending_edits()) {
            const PendingEdits left = pending_edits();
            session().drop_typed_edits(left.typed, left.subject, place());
            note().tell(
                tr("The edits to %1 were not saved; Ctrl+Z brings them back.").arg(left.subject));
        }
        if (several || header_line_ < 1)
            return;
        // One unit left selected is the one shown.
        for (const SectionUnit& unit : selection_->units())
            if (selected.size() == 1 && unit.header_line == selected.front() &&
                unit.header_line != header_line_) {
                choose_unit(unit.header_line, text_from_mission(unit.number));
                return;
            }
        show_unit(header_line_);
    });
    if (!several || header_line_ < 1 || selection_->header_lines() == shared_->units())
        return;
    fields_->show(shared_->stand_for(session().document(), selection_->header_lines()));
    fields_->explain(session().document(), header_line_);
    shared_->mark();
    filled_ = fields_->shown();
    marker_->follow_fields();
}

bool UnitEditorWindow::has_pending_edits() const {
    if (shared_->several())
        return shared_->has_edits(session().document(), fields_->shown(), filled_);
    return has_unsaved_field_edits(session().document(), header_line_, fields_->shown(), filled_);
}

PendingEdits UnitEditorWindow::pending_edits() const {
    const UnitFields shown = fields_->shown();
    if (shared_->several()) {
        PendingEdits edits =
            shared_->pending_edits(place(), shown, filled_, controls_.difficulty->currentText());
        edits.problems = fields_->problems(filled_);
        return edits;
    }
    const UnitFields filled = filled_;
    const int header_line = header_line_;
    return {.typed = {place(), shown.texts()},
            .subject = unit_shown_name(),
            .problems = fields_->problems(filled_),
            .put = [shown, filled, header_line](MissionDocument& table) {
                save_unit_fields(table, header_line, shown, filled);
            }};
}

void UnitEditorWindow::save_changes() {
    session().take_pending_edits(this, pending_edits(), tr("Save Changes to %1"));
}

void UnitEditorWindow::let_go_of_typed_position() {
    UnitFields shown = fields_->shown();
    for (const UnitField field : {UnitField::x_position, UnitField::y_position})
        shown[field] = filled_[field];
    fields_->show(shown);
}

void UnitEditorWindow::follow_typing(UnitField field) {
    if (field == UnitField::owner || field == UnitField::x_position ||
        field == UnitField::y_position)
        marker_->follow_fields();
    session().note_typing();
}

// The other units on the map and in the list, from the table as it stands.
void UnitEditorWindow::refresh_units() {
    selection_->show_units(
        section_units(session().document(), mission_text_from(controls_.difficulty->currentText())),
        header_line_);
}

void UnitEditorWindow::say_what_is_shown() {
    const auto note =
        header_line_ < 1
            ? std::nullopt
            : shown_unit_note(session().document(),
                              mission_text_from(controls_.difficulty->currentText()),
                              mission_text_from(controls_.unit_number->text()), header_line_);
    controls_.shown_from->setText(note ? text_from_mission(*note) : QString());
}

void UnitEditorWindow::refresh_problems() {
    controls_.problems->show_findings(check_mission(session().document(), types_.known()));
}

// Shows the unit as choosing it in the list would, with the focus in the field concerned.
void UnitEditorWindow::show_problem(const Finding& finding) {
    if (const auto* setting = std::get_if<MapSettingField>(&finding.field)) {
        go_to_other_editor();
        emit mapSettingRequested(setting->line);
        return;
    }
    auto_save();
    const auto target = problem_target(session().document(), finding);
    if (!target)
        return;
    switch_to(target->place);
    if (header_line_ != target->place.header_line)
        return;
    QLineEdit* focused = controls_.unit_number;
    for (const UnitFieldControls::Row& row : controls_.field_rows())
        if (target->field == row.field)
            focused = row.value;
    focused->setFocus(Qt::OtherFocusReason);
    focused->selectAll();
}

void UnitEditorWindow::use_unit_types(const LearntUnitTypes& types) {
    if (const UnitTypeScan* scan = types.scan()) {
        learn_unit_types(*scan);
        return;
    }
    connect(&types, &LearntUnitTypes::learnt, this, [this, &types] {
        if (const UnitTypeScan* scan = types.scan())
            learn_unit_types(*scan);
    });
}

void UnitEditorWindow::learn_unit_types(const UnitTypeScan& scan) {
    types_.learn(scan, session().file());
    fields_->doubt_unit_type([this](const std::string& type) {
        const auto found = unit_value_finding(UnitField::unit_type, type, types_.known());
        return found ? QString::fromStdString(found->text) : QString();
    });
    refresh_problems();
}

void UnitEditorWindow::marker_from_unit() {
    marker_->follow_unit(header_line_ < 1 ? QString() : text_from_mission(shown_number_));
}

void UnitEditorWindow::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        // The unit number field says 1: the window opens on that unit, unless it is to come back
        // to the one shown when the mission was last open.
        if (opening_place_ && names_its_unit(session().document(), *opening_place_)) {
            const QSignalBlocker quiet(controls_.difficulty);
            controls_.difficulty->setCurrentIndex(controls_.difficulty->findText(
                text_from_mission(opening_place_->difficulty), Qt::MatchExactly));
            go_to(*opening_place_);
        } else {
            look_up_unit();
        }
    }
    refresh_units();
    EditorWindow::showEvent(event);
}

} // namespace kestrel
