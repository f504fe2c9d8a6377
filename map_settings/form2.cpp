/*
 * A window that shows and edits a mission's map settings. The constructor builds, places and
 * connects the controls, but the values are read from the shared document only on the first show.
 * There, fill puts each setting into its field or box and takes saved_settings_ as the baseline.
 * Saving copies the controls back into the document and writes the mission, and closing compares
 * the controls with the baseline to decide whether to ask. The field and box arrays are indexed
 * alike with setting_field_lines, end_condition_lines and the help texts.
 */
#include "map_settings/form2.hpp"

#include "window_logic/field_tooltips.hpp"
#include "window_logic/long_values.hpp"
#include "window_logic/map_settings_fields.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_recovery.hpp"
#include "window_support/mission_saving.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/setting_fields.hpp"
#include "window_support/twips.hpp"
#include "window_support/window_shortcuts.hpp"
#include "window_support/window_title.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include <limits>

namespace kestrel {
namespace {

// Passed to show_mission_in_title each time the title is refreshed.
const QString caption = QStringLiteral("The Kestrom Level Settings Editor by Quillamor");

template <typename Control>
Control* make_control(QWidget* parent, const char* name, const QString& text) {
    auto* control = new Control(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLineEdit* make_field(QWidget* parent, const char* name) {
    // The field first shows its own name, until fill shows the setting.
    auto* field = make_control<QLineEdit>(parent, name, QString::fromLatin1(name));
    // A value longer than a line edit's usual limit must not be cut short on its way back.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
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
        // Partly checked, the only state left, keeps the value as other.
        return EndCondition::other;
    }
}

} // namespace

Form2::Form2(MissionDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(caption);
    build_controls();
    place_controls();
    connect_controls();
    add_shortcuts();
    // Text1 is the first field in the tab order, so focus starts there.
    Text1->setFocus();
}

// Created in tab order, each label before its field, so the focus chain runs top to bottom.
void Form2::build_controls() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label1 = make_control<QLabel>(Frame1, "Label1", QStringLiteral("Planet Type:"));
    // "exam" stays when the mission gives no planet type, because fill replaces it only when one
    // is read.
    Label2 = make_control<QLabel>(Frame1, "Label2", QStringLiteral("exam"));
    // Shows the file's text as it stands, never as markup.
    Label2->setTextFormat(Qt::PlainText);
    Label3 = make_control<QLabel>(Frame1, "Label3", QStringLiteral("Line Of Sight Settings:"));
    Text1 = make_field(Frame1, "Text1");
    Label4 = make_control<QLabel>(Frame1, "Label4", QStringLiteral("Mapping Settings:"));
    Text2 = make_field(Frame1, "Text2");
    Label5 = make_control<QLabel>(Frame1, "Label5", QStringLiteral("Tidal Strength:"));
    Text3 = make_field(Frame1, "Text3");
    Label6 = make_control<QLabel>(Frame1, "Label6", QStringLiteral("Sun Strength:"));
    Text4 = make_field(Frame1, "Text4");
    Label7 = make_control<QLabel>(Frame1, "Label7", QStringLiteral("Min. Wind Speed:"));
    Text5 = make_field(Frame1, "Text5");
    Label8 = make_control<QLabel>(Frame1, "Label8", QStringLiteral("Max. Wind Speed:"));
    Text6 = make_field(Frame1, "Text6");
    Label9 = make_control<QLabel>(Frame1, "Label9", QStringLiteral("Gravity:"));
    Text7 = make_field(Frame1, "Text7");
    Label10 = make_control<QLabel>(Frame1, "Label10", QStringLiteral("All Enemies Destroyed:"));
    Check1 = make_control<QCheckBox>(Frame1, "Check1", QStringLiteral("Win Game"));
    Label11 = make_control<QLabel>(Frame1, "Label11", QStringLiteral("Commander Destroyed:"));
    Check2 = make_control<QCheckBox>(Frame1, "Check2", QStringLiteral("Lose Game"));
    Command1 = make_control<QPushButton>(Frame1, "Command1", QStringLiteral("Save Changes"));
    Command2 = make_control<QPushButton>(Frame1, "Command2", QStringLiteral("Edit units"));
}

void Form2::place_controls() {
    // Every place is given in twips: labels sit at 240, fields and boxes at 2040, and the rows are
    // mostly 360 apart.
    place_window_in_twips(*this, 5865, 2070, 3630, 5115);
    place_in_twips(*Frame1, 0, 0, 3615, 5055);
    place_in_twips(*Label1, 240, 360, 975, 255);
    place_in_twips(*Label2, 2040, 360, 1215, 255);
    place_in_twips(*Label3, 240, 720, 1695, 255);
    place_in_twips(*Text1, 2040, 720, 1215, 285);
    place_in_twips(*Label4, 240, 1080, 1335, 255);
    place_in_twips(*Text2, 2040, 1050, 1215, 285);
    place_in_twips(*Label5, 240, 1440, 1095, 255);
    place_in_twips(*Text3, 2040, 1440, 1215, 285);
    place_in_twips(*Label6, 240, 1800, 1095, 255);
    place_in_twips(*Text4, 2040, 1800, 1215, 285);
    place_in_twips(*Label7, 240, 2160, 1455, 255);
    place_in_twips(*Text5, 2040, 2160, 1215, 285);
    place_in_twips(*Label8, 240, 2520, 1455, 255);
    place_in_twips(*Text6, 2040, 2520, 1215, 285);
    place_in_twips(*Label9, 240, 2880, 735, 255);
    place_in_twips(*Text7, 2040, 2880, 1215, 285);
    place_in_twips(*Label10, 240, 3240, 1695, 255);
    place_in_twips(*Check1, 2040, 3240, 1215, 255);
    place_in_twips(*Label11, 240, 3600, 1695, 255);
    place_in_twips(*Check2, 2040, 3600, 1215, 255);
    place_in_twips(*Command1, 1200, 4080, 1215, 375);
    place_in_twips(*Command2, 1200, 4440, 1215, 375);
}

// Each box's lambda has the box as its context object, so the connection ends with the box.
void Form2::connect_controls() {
    connect(Command1, &QPushButton::clicked, this, &Form2::save_changes);
    connect(Command2, &QPushButton::clicked, this, &Form2::edit_units);
    // Once the user has set a condition it is 0 or 1; the box cannot be clicked back to neither.
    for (QCheckBox* box : end_condition_boxes())
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    for (QLineEdit* field : setting_fields())
        drop_typed_line_feeds(*field);
}

void Form2::add_shortcuts() {
    // The platform's save key runs the same path as the Save Changes button.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &Form2::save_changes);
    add_close_shortcuts(*this);
}

void Form2::showEvent(QShowEvent* event) {
    // filled_ makes fill run once, so edits survive hiding and showing again; the title is
    // refreshed on every show.
    if (!filled_) {
        filled_ = true;
        fill();
    }
    refresh_title();
    QWidget::showEvent(event);
}

void Form2::closeEvent(QCloseEvent* event) {
    // Before the first show the fields hold their names rather than settings, so they do not count
    // as edits.
    const bool fields_edited =
        filled_ && has_unsaved_setting_edits(document_, settings_from_controls(), saved_settings_);
    // may_close gets save_changes as its way to save, so a save chosen there takes the same steps
    // as the button.
    if (may_close(this, document_, fields_edited, [this] { return save_changes(); })) {
        event->accept();
    } else {
        // The window stays open, and its title is brought up to date.
        event->ignore();
        refresh_title();
    }
}

void Form2::fill() {
    const MapSettings settings = read_map_settings(document_);
    if (settings.planet_type)
        Label2->setText(too_long_to_edit(*settings.planet_type)
                            ? start_of_long_value(*settings.planet_type)
                            : text_from_mission(*settings.planet_type));
    const auto fields = setting_fields();
    // Values pass through held_values_ both ways: show here, and value_of in
    // settings_from_controls.
    for (std::size_t i = 0; i < fields.size(); ++i)
        held_values_.show(*fields[i], settings.fields[i]);
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        show_end_condition(*boxes[i], settings.end_conditions[i]);
    show_tooltips();
    held_values_.explain_in_tooltips();
    mark_lines_without_setting();
    // Taken last, from the filled controls, so the baseline is what the window shows.
    saved_settings_ = settings_from_controls();
}

std::array<QLineEdit*, setting_field_lines.size()> Form2::setting_fields() const {
    // The order must match setting_field_lines and map_settings_help::fields, which are read with
    // the same index.
    return {Text1, Text2, Text3, Text4, Text5, Text6, Text7};
}

std::array<QCheckBox*, end_condition_lines.size()> Form2::end_condition_boxes() const {
    return {Check1, Check2};
}

MapSettings Form2::settings_from_controls() const {
    MapSettings settings;
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        settings.fields[i] = held_values_.value_of(*fields[i]);
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        settings.end_conditions[i] = end_condition_of(*boxes[i]);
    return settings;
}

bool Form2::save_changes() {
    // The baseline is replaced and stored in the document before save_mission runs, whatever that
    // save returns.
    saved_settings_ = settings_from_controls();
    store_map_settings(document_, saved_settings_);
    // Runs with the document already holding the new settings, before the mission is saved.
    table_changed(this, document_);
    const bool saved = save_mission(this, document_);
    refresh_title();
    return saved;
}

void Form2::refresh_title() {
    show_mission_in_title(*this, caption, document_);
}

// The keys are read from the lines the fields were filled from.
void Form2::show_tooltips() {
    // Each tooltip joins a help text with the key of the line its value was read from.
    Label2->setToolTip(
        field_tooltip(map_settings_help::planet_type, line_key(document_, planet_type_line)));
    const auto fields = setting_fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setToolTip(field_tooltip(map_settings_help::fields[i],
                                            line_key(document_, setting_field_lines[i])));
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setToolTip(field_tooltip(map_settings_help::end_conditions[i],
                                           line_key(document_, end_condition_lines[i])));
}

void Form2::mark_lines_without_setting() {
    const auto fields = setting_fields();
    // Each control is marked by whether its line holds a setting at all.
    for (std::size_t i = 0; i < fields.size(); ++i)
        mark_not_a_setting(*fields[i], Editing::by_user,
                           holds_no_setting(document_, setting_field_lines[i]));
    const auto boxes = end_condition_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        mark_not_a_setting(*boxes[i], Editing::by_user,
                           holds_no_setting(document_, end_condition_lines[i]));
}

void Form2::edit_units() {
    // Hiding does not close the window, so closeEvent and its question about unsaved edits are not
    // run here.
    hide();
    emit editUnitsRequested();
}

} // namespace kestrel
