/*
 * Edits a mission's map settings in one window: seven free-text fields run by a FieldRows, two
 * end-condition check boxes and a read-only planet type label. The window is filled from the
 * session's document on its first show. After that, saved_settings_ records what the controls held
 * at fill or last save, and any difference from it is a pending edit. pending_edits bundles the
 * shown settings, their problems and a put step that stores them, and save_changes hands that
 * bundle to the session. follow reacts to session changes by refreshing from the table or by
 * restoring typed or saved values, while showing_ keeps the program's own box updates from
 * counting as typing.
 */
#include "map_settings/map_settings_window.hpp"

#include "checks/value_findings.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/field_values.hpp"
#include "window_logic/long_values.hpp"
#include "window_support/accessibility.hpp"
#include "window_support/changes_dialog.hpp"
#include "window_support/controls.hpp"
#include "window_support/field_marks.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {
namespace {

const QString caption = QStringLiteral("The Kestrom Level Settings Editor by Quillamor");

QCheckBox* make_check_box(QWidget* parent, const char* role, const QString& caption) {
    auto* box = make_control<QCheckBox>(parent, role);
    box->setText(caption);
    return box;
}

// Tristate is switched on only for other, so an on or off condition gives a plain two-state box.
void show_end_condition(QCheckBox& box, EndCondition condition) {
    // Partly checked shows a value that is neither 0 nor 1; the first click settles it.
    box.setTristate(condition == EndCondition::other);
    box.setCheckState(condition == EndCondition::other ? Qt::PartiallyChecked
                      : condition == EndCondition::on  ? Qt::Checked
                                                       : Qt::Unchecked);
}

// The undo history keeps texts, so each condition is written as 1, 0 or the word other. The final
// return also covers any value outside the three cases.
std::string text_of(EndCondition condition) {
    switch (condition) {
    case EndCondition::on:
        return "1";
    case EndCondition::off:
        return "0";
    case EndCondition::other:
        break;
    }
    return "other";
}

// What the fields hold, in their order and then the two conditions, for the undo history.
std::vector<std::string> texts_of(const MapSettings& settings) {
    std::vector<std::string> texts(settings.fields.begin(), settings.fields.end());
    for (const EndCondition condition : settings.end_conditions)
        texts.push_back(text_of(condition));
    return texts;
}

// Reverses texts_of: the first fields.size() texts fill the fields and the conditions follow them.
// A missing text leaves its field at the default and makes its condition other. For example, with
// seven fields and two conditions, eight texts give the first condition from texts[7] and the
// second other. Extra texts are ignored, and any condition text but 1 or 0 becomes other.
MapSettings settings_of(const std::vector<std::string>& texts) {
    MapSettings settings;
    for (std::size_t i = 0; i < settings.fields.size() && i < texts.size(); ++i)
        settings.fields[i] = texts[i];
    for (std::size_t i = 0; i < settings.end_conditions.size(); ++i) {
        const std::size_t at = settings.fields.size() + i;
        const std::string text = at < texts.size() ? texts[at] : "other";
        settings.end_conditions[i] = text == "1"   ? EndCondition::on
                                     : text == "0" ? EndCondition::off
                                                   : EndCondition::other;
    }
    return settings;
}

// A partly checked box maps to other, so a value that was neither 0 nor 1 survives a round trip as
// long as the user never clicks the box.
EndCondition end_condition_of(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return EndCondition::on;
    case Qt::Unchecked:
        return EndCondition::off;
    default:
        return EndCondition::other;
    }
}

} // namespace

// Order matters here: the controls must exist before FieldRows takes the fields, and fields_ must
// exist before connect_controls and fill use it. Each row pairs a field with the
// map_settings_help::fields entry at the same index, so that table must follow
// setting_field_lines' order.
MapSettingsWindow::MapSettingsWindow(EditingSession& session, QWidget* parent)
    : EditorWindow(session, caption, parent) {
    setObjectName(QStringLiteral("map_settings_editor"));
    build_controls();
    place_controls();
    std::vector<FieldRows::Row> rows;
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back({fields[i], map_settings_help::fields[i].what, map_setting_holds,
                        map_settings_help::fields[i]});
    fields_ = std::make_unique<FieldRows>(std::move(rows), held_values(), *this,
                                          [this](std::size_t) { this->session().note_typing(); });
    connect_controls();
    add_commands();
    // The boxes' labels name the conditions; their captions say which way.
    win_game_->setAccessibleName(tr("All enemies destroyed: Win Game"));
    lose_game_->setAccessibleName(tr("Commander destroyed: Lose Game"));
    // Set here for the placeholder text, and set again in fill once the document's planet type is
    // in the label.
    planet_type_->setAccessibleName(tr("Planet type: %1").arg(planet_type_->text()));
    describe_controls_by_their_tooltips(*this);
    // The focus starts in the first field, at the head of the tab order that build_controls sets
    // up.
    line_of_sight_->setFocus();
}

// Created in tab order, so the focus chain runs from top to bottom. The fields' first texts are
// replaced when the window is filled.
void MapSettingsWindow::build_controls() {
    frame_ = make_control<QFrame>(this, "frame");
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    planet_type_ = make_control<QLabel>(frame_, "planet_type");
    // A placeholder that fill replaces; it stays when the document gives no planet type.
    planet_type_->setText(QStringLiteral("exam"));
    // Shows the file's text as it stands, never as markup.
    planet_type_->setTextFormat(Qt::PlainText);
    line_of_sight_ = make_value_field(frame_, "line_of_sight", QStringLiteral("Text1"));
    mapping_ = make_value_field(frame_, "mapping", QStringLiteral("Text2"));
    tidal_strength_ = make_value_field(frame_, "tidal_strength", QStringLiteral("Text3"));
    sun_strength_ = make_value_field(frame_, "sun_strength", QStringLiteral("Text4"));
    min_wind_speed_ = make_value_field(frame_, "min_wind_speed", QStringLiteral("Text5"));
    max_wind_speed_ = make_value_field(frame_, "max_wind_speed", QStringLiteral("Text6"));
    gravity_ = make_value_field(frame_, "gravity", QStringLiteral("Text7"));
    // In each caption, & marks the letter of its keyboard shortcut.
    win_game_ = make_check_box(frame_, "win_game", QStringLiteral("&Win Game"));
    lose_game_ = make_check_box(frame_, "lose_game", QStringLiteral("L&ose Game"));
    save_changes_button_ =
        make_button(frame_, "save_changes_button", QStringLiteral("Save C&hanges"));
    edit_units_button_ = make_button(frame_, "edit_units_button", QStringLiteral("Edit &units"));
    show_changes_button_ =
        make_button(this, "show_changes_button", QStringLiteral("Show Ch&anges"));
}

// The layout, in twips. Labels are made here: they are only placed, never changed.
void MapSettingsWindow::place_controls() {
    // Show Changes stands below the frame, in a window opened tall enough to show it.
    place_window_in_twips(*this, {5865, 2070, 3630, 5535});
    // Each rectangle reads as left, top, width, height in twips, relative to the control's parent.
    // Labels start at 240 and their controls at 2040, with rows 360 apart. Show Changes ends at
    // 5100 + 375 = 5475, below the frame's 5055 and inside the window's 5535.
    place_in_twips({
        {frame_, {0, 0, 3615, 5055}},
        {make_label(frame_, QStringLiteral("Planet Type:")), {240, 360, 975, 255}},
        {planet_type_, {2040, 360, 1215, 255}},
        {make_label(frame_, QStringLiteral("&Line Of Sight Settings:"), line_of_sight_),
         {240, 720, 1695, 255}},
        {line_of_sight_, {2040, 720, 1215, 285}},
        {make_label(frame_, QStringLiteral("&Mapping Settings:"), mapping_),
         {240, 1080, 1335, 255}},
        {mapping_, {2040, 1050, 1215, 285}},
        {make_label(frame_, QStringLiteral("&Tidal Strength:"), tidal_strength_),
         {240, 1440, 1095, 255}},
        {tidal_strength_, {2040, 1440, 1215, 285}},
        {make_label(frame_, QStringLiteral("&Sun Strength:"), sun_strength_),
         {240, 1800, 1095, 255}},
        {sun_strength_, {2040, 1800, 1215, 285}},
        {make_label(frame_, QStringLiteral("M&in. Wind Speed:"), min_wind_speed_),
         {240, 2160, 1455, 255}},
        {min_wind_speed_, {2040, 2160, 1215, 285}},
        {make_label(frame_, QStringLiteral("Ma&x. Wind Speed:"), max_wind_speed_),
         {240, 2520, 1455, 255}},
        {max_wind_speed_, {2040, 2520, 1215, 285}},
        {make_label(frame_, QStringLiteral("&Gravity:"), gravity_), {240, 2880, 735, 255}},
        {gravity_, {2040, 2880, 1215, 285}},
        {make_label(frame_, QStringLiteral("All &Enemies Destroyed:"), win_game_),
         {240, 3240, 1695, 255}},
        {win_game_, {2040, 3240, 1215, 255}},
        {make_label(frame_, QStringLiteral("&Commander Destroyed:"), lose_game_),
         {240, 3600, 1695, 255}},
        {lose_game_, {2040, 3600, 1215, 255}},
        {save_changes_button_, {1200, 4080, 1215, 375}},
        {edit_units_button_, {1200, 4440, 1215, 375}},
        {&note(), {120, 4830, 3375, 210}},
        {show_changes_button_, {1200, 5100, 1215, 375}},
    });
}

void MapSettingsWindow::connect_controls() {
    connect(save_changes_button_, &QPushButton::clicked, this, &MapSettingsWindow::save_changes);
    connect(edit_units_button_, &QPushButton::clicked, this,
            &MapSettingsWindow::go_to_other_editor);
    connect(show_changes_button_, &QPushButton::clicked, this,
            [this] { show_changes(this, session()); });
    // Once the user has set a condition it is 0 or 1; the box cannot be clicked back to neither.
    for (QCheckBox* box : end_condition_boxes())
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    // show_settings sets showing_ around its box updates, so only changes the user makes count as
    // typing. Typing in the fields is noted through the callback given to FieldRows.
    for (QCheckBox* box : end_condition_boxes())
        connect(box, &QCheckBox::stateChanged, this, [this] {
            if (!showing_)
                session().note_typing();
        });
}

// filled_ is set before fill, so the fill happens on the first show only. Later shows keep
// whatever the controls hold.
void MapSettingsWindow::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        fill();
    }
    EditorWindow::showEvent(event);
}

// Before the first show there is nothing to compare, so no edits are pending. After it,
// has_unsaved_setting_edits weighs the shown settings against saved_settings_ and the document.
bool MapSettingsWindow::has_pending_edits() const {
    return filled_ &&
           has_unsaved_setting_edits(session().document(), settings_shown(), saved_settings_);
}

// shown and filled are captured by value into put, so the stored change is what the controls held
// when this was called. The typed texts go to the undo history in texts_of's order, and
// fields_->problems gets the saved field texts.
PendingEdits MapSettingsWindow::pending_edits() const {
    const MapSettings shown = settings_shown();
    const MapSettings filled = saved_settings_;
    return {.typed = {{Editor::map_settings, 0, {}, {}}, texts_of(shown)},
            .subject = tr("the map settings"),
            .problems = fields_->problems({filled.fields.begin(), filled.fields.end()}),
            .put = [shown, filled](MissionDocument& table) {
                store_map_settings(table, shown, filled);
            }};
}

void MapSettingsWindow::follow(const MissionChange& change) {
    using Kind = MissionChange::Kind;
    const bool typed_here = change.typed.place.editor == Editor::map_settings;
    switch (change.kind) {
    case Kind::made:
    case Kind::written:
        // When this change took this window's pending edits, what is shown is now saved, so it
        // becomes the baseline before any refresh.
        if (change.took_pending_edits_of(Editor::map_settings))
            saved_settings_ = settings_shown();
        if (change.table_changed)
            refresh_from_table();
        return;
    case Kind::taken_back:
    case Kind::made_again:
        // Undo and redo change the table, and refresh_from_table merges that with what is shown.
        refresh_from_table();
        return;
    case Kind::typed_edits_dropped:
        return;
    case Kind::typed_edits_brought_back:
        if (typed_here)
            show_settings(settings_of(change.typed.texts));
        return;
    case Kind::typed_edits_taken_back:
        if (typed_here)
            show_settings(saved_settings_);
        return;
    }
}

void MapSettingsWindow::fill() {
    const MapSettings settings = read_map_settings(session().document());
    if (settings.planet_type)
        planet_type_->setText(too_long_to_edit(*settings.planet_type)
                                  ? start_of_long_value(*settings.planet_type)
                                  : text_from_mission(*settings.planet_type));
    planet_type_->setAccessibleName(tr("Planet type: %1").arg(planet_type_->text()));
    show_settings(settings);
    explain_fields();
    // The baseline is read back from the controls rather than taken from settings, so it matches
    // exactly what the fields and boxes display.
    saved_settings_ = settings_shown();
}

// The fields are filled through FieldRows, which reports typing by its own route. showing_ only
// has to bracket the box updates, since their stateChanged handler checks it.
void MapSettingsWindow::show_settings(const MapSettings& settings) {
    fields_->show({settings.fields.begin(), settings.fields.end()});
    showing_ = true;
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        show_end_condition(*boxes[i], settings.end_conditions[i]);
    showing_ = false;
}

// After any change of the table: the settings the user did not change show what it holds.
void MapSettingsWindow::refresh_from_table() {
    // Before the first fill there is nothing shown to merge.
    if (!filled_)
        return;
    const MapSettings table = read_map_settings(session().document());
    MapSettings shown = settings_shown();
    // kept_typed_edits picks each value from the shown, saved and table values. The table then
    // becomes the new baseline, so the kept edits still count as pending.
    shown.fields = kept_typed_edits(shown.fields, saved_settings_.fields, table.fields);
    shown.end_conditions = kept_typed_edits(shown.end_conditions, saved_settings_.end_conditions,
                                            table.end_conditions);
    show_settings(shown);
    saved_settings_ = table;
}

// A line that matches neither a field nor a box still brings the window up but moves no focus.
void MapSettingsWindow::show_setting(int line) {
    show();
    raise();
    activateWindow();
    QWidget* focused = nullptr;
    for (std::size_t i = 0; i < setting_field_lines.size(); ++i)
        if (setting_field_lines[i] == line)
            focused = setting_fields()[i];
    for (std::size_t i = 0; i < end_condition_lines.size(); ++i)
        if (end_condition_lines[i] == line)
            focused = end_condition_boxes()[i];
    if (!focused)
        return;
    focused->setFocus(Qt::OtherFocusReason);
    // The field's text is selected, so typing replaces it.
    if (auto* field = qobject_cast<QLineEdit*>(focused))
        field->selectAll();
}

// Order must match setting_field_lines and map_settings_help::fields, since the constructor
// indexes them together.
std::array<QLineEdit*, setting_field_lines.size()> MapSettingsWindow::setting_fields() const {
    return {line_of_sight_,  mapping_,        tidal_strength_, sun_strength_,
            min_wind_speed_, max_wind_speed_, gravity_};
}

std::array<QCheckBox*, end_condition_lines.size()> MapSettingsWindow::end_condition_boxes() const {
    return {win_game_, lose_game_};
}

// The planet type is not read back from the label. std::copy relies on fields_ showing no more
// values than settings.fields holds.
MapSettings MapSettingsWindow::settings_shown() const {
    MapSettings settings;
    const std::vector<std::string> values = fields_->shown();
    std::copy(values.begin(), values.end(), settings.fields.begin());
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        settings.end_conditions[i] = end_condition_of(*boxes[i]);
    return settings;
}

// save_with gets the same bundle that pending_edits gives any other caller. follow later moves the
// baseline once the change has taken these edits.
bool MapSettingsWindow::save_changes() {
    return session().save_with(this, pending_edits());
}

// The keys are read from the lines the fields were filled from, and a line that is not a
// setting is marked.
void MapSettingsWindow::explain_fields() {
    const MissionDocument& document = session().document();
    // The planet type can only be shown, so its marks carry just the help text and its line's key.
    draw_marks(*planet_type_,
               {.help = field_tooltip(map_settings_help::planet_type,
                                      line_key(document, planet_type_line))},
               Editing::shown_only);
    std::vector<std::optional<std::string>> keys;
    std::vector<bool> not_a_setting;
    // One key and one not-a-setting flag per field, in setting_field_lines order, which
    // fields_->explain matches to its rows.
    for (const int line : setting_field_lines) {
        keys.push_back(line_key(document, line));
        not_a_setting.push_back(holds_no_setting(document, line));
    }
    fields_->explain(keys, not_a_setting);
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        draw_marks(*boxes[i],
                   {.help = field_tooltip(map_settings_help::end_conditions[i],
                                          line_key(document, end_condition_lines[i])),
                    .not_a_setting = holds_no_setting(document, end_condition_lines[i])});
}

} // namespace kestrel
