#include "map_settings/map_settings_window.hpp"

#include "window_logic/field_tooltips.hpp"
#include "window_logic/long_values.hpp"
#include "window_support/controls.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/setting_fields.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QShortcut>
#include <QShowEvent>

namespace kestrel {
namespace {

const QString caption = QStringLiteral("The Kestrom Level Settings Editor by Quillamor");

QCheckBox* make_check_box(QWidget* parent, const char* role, const QString& caption) {
    auto* box = make_control<QCheckBox>(parent, role);
    box->setText(caption);
    return box;
}

void show_end_condition(QCheckBox& box, EndCondition condition) {
    // Partly checked shows a value that is neither 0 nor 1; the first click settles it.
    box.setTristate(condition == EndCondition::other);
    box.setCheckState(condition == EndCondition::other ? Qt::PartiallyChecked
                      : condition == EndCondition::on  ? Qt::Checked
                                                       : Qt::Unchecked);
}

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

MapSettingsWindow::MapSettingsWindow(EditingSession& session, QWidget* parent)
    : EditorWindow(session, caption, parent) {
    setObjectName(QStringLiteral("map_settings_editor"));
    build_controls();
    place_controls();
    connect_controls();
    line_of_sight_->setFocus();
}

// Created in tab order, so the focus chain runs from top to bottom. The fields' first texts are
// replaced when the window is filled.
void MapSettingsWindow::build_controls() {
    frame_ = make_control<QFrame>(this, "frame");
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    planet_type_ = make_control<QLabel>(frame_, "planet_type");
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
    win_game_ = make_check_box(frame_, "win_game", QStringLiteral("Win Game"));
    lose_game_ = make_check_box(frame_, "lose_game", QStringLiteral("Lose Game"));
    save_changes_button_ =
        make_button(frame_, "save_changes_button", QStringLiteral("Save Changes"));
    edit_units_button_ = make_button(frame_, "edit_units_button", QStringLiteral("Edit units"));
}

// The layout, in twips. Labels are made here: they are only placed, never changed.
void MapSettingsWindow::place_controls() {
    place_window_in_twips(*this, {5865, 2070, 3630, 5115});
    place_in_twips({
        {frame_, {0, 0, 3615, 5055}},
        {make_label(frame_, QStringLiteral("Planet Type:")), {240, 360, 975, 255}},
        {planet_type_, {2040, 360, 1215, 255}},
        {make_label(frame_, QStringLiteral("Line Of Sight Settings:")), {240, 720, 1695, 255}},
        {line_of_sight_, {2040, 720, 1215, 285}},
        {make_label(frame_, QStringLiteral("Mapping Settings:")), {240, 1080, 1335, 255}},
        {mapping_, {2040, 1050, 1215, 285}},
        {make_label(frame_, QStringLiteral("Tidal Strength:")), {240, 1440, 1095, 255}},
        {tidal_strength_, {2040, 1440, 1215, 285}},
        {make_label(frame_, QStringLiteral("Sun Strength:")), {240, 1800, 1095, 255}},
        {sun_strength_, {2040, 1800, 1215, 285}},
        {make_label(frame_, QStringLiteral("Min. Wind Speed:")), {240, 2160, 1455, 255}},
        {min_wind_speed_, {2040, 2160, 1215, 285}},
        {make_label(frame_, QStringLiteral("Max. Wind Speed:")), {240, 2520, 1455, 255}},
        {max_wind_speed_, {2040, 2520, 1215, 285}},
        {make_label(frame_, QStringLiteral("Gravity:")), {240, 2880, 735, 255}},
        {gravity_, {2040, 2880, 1215, 285}},
        {make_label(frame_, QStringLiteral("All Enemies Destroyed:")), {240, 3240, 1695, 255}},
        {win_game_, {2040, 3240, 1215, 255}},
        {make_label(frame_, QStringLiteral("Commander Destroyed:")), {240, 3600, 1695, 255}},
        {lose_game_, {2040, 3600, 1215, 255}},
        {save_changes_button_, {1200, 4080, 1215, 375}},
        {edit_units_button_, {1200, 4440, 1215, 375}},
    });
}

void MapSettingsWindow::connect_controls() {
    connect(save_changes_button_, &QPushButton::clicked, this, &MapSettingsWindow::save_changes);
    connect(edit_units_button_, &QPushButton::clicked, this, [this] {
        hide();
        emit editUnitsRequested();
    });
    // Once the user has set a condition it is 0 or 1; the box cannot be clicked back to neither.
    for (QCheckBox* box : end_condition_boxes())
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    for (QLineEdit* field : setting_fields())
        drop_typed_line_feeds(*field);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &MapSettingsWindow::save_changes);
}

void MapSettingsWindow::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        fill();
    }
    EditorWindow::showEvent(event);
}

bool MapSettingsWindow::fields_edited() const {
    return filled_ &&
           has_unsaved_setting_edits(session().document(), settings_shown(), saved_settings_);
}

bool MapSettingsWindow::save_all() {
    return save_changes();
}

void MapSettingsWindow::fill() {
    const MapSettings settings = read_map_settings(session().document());
    if (settings.planet_type)
        planet_type_->setText(too_long_to_edit(*settings.planet_type)
                                  ? start_of_long_value(*settings.planet_type)
                                  : text_from_mission(*settings.planet_type));
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        held_values().show(*fields[i], settings.fields[i]);
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        show_end_condition(*boxes[i], settings.end_conditions[i]);
    explain_fields();
    saved_settings_ = settings_shown();
}

std::array<QLineEdit*, setting_field_lines.size()> MapSettingsWindow::setting_fields() const {
    return {line_of_sight_,  mapping_,        tidal_strength_, sun_strength_,
            min_wind_speed_, max_wind_speed_, gravity_};
}

std::array<QCheckBox*, end_condition_lines.size()> MapSettingsWindow::end_condition_boxes() const {
    return {win_game_, lose_game_};
}

MapSettings MapSettingsWindow::settings_shown() const {
    MapSettings settings;
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        settings.fields[i] = held_values().value_of(*fields[i]);
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        settings.end_conditions[i] = end_condition_of(*boxes[i]);
    return settings;
}

bool MapSettingsWindow::save_changes() {
    saved_settings_ = settings_shown();
    session().change(
        [this](MissionDocument& document) { store_map_settings(document, saved_settings_); });
    return session().save(this);
}

// The keys are read from the lines the fields were filled from; a value too long to edit says
// so, and a line that is not a setting is marked.
void MapSettingsWindow::explain_fields() {
    const MissionDocument& document = session().document();
    planet_type_->setToolTip(
        field_tooltip(map_settings_help::planet_type, line_key(document, planet_type_line)));
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setToolTip(field_tooltip(map_settings_help::fields[i],
                                            line_key(document, setting_field_lines[i])));
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setToolTip(field_tooltip(map_settings_help::end_conditions[i],
                                           line_key(document, end_condition_lines[i])));
    held_values().explain_in_tooltips();
    for (std::size_t i = 0; i < fields.size(); ++i)
        mark_not_a_setting(*fields[i], Editing::by_user,
                           holds_no_setting(document, setting_field_lines[i]));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        mark_not_a_setting(*boxes[i], Editing::by_user,
                           holds_no_setting(document, end_condition_lines[i]));
}

} // namespace kestrel
