#include "unit_editor/unit_editor_window.hpp"

#include "unit_editor/map_marker.hpp"
#include "unit_editor/marker_carrying.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/unit_field_controls.hpp"
#include "unit_editor/unit_list.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/accessibility.hpp"
#include "window_support/controls.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QShortcut>
#include <QSlider>

#include <limits>

// How the unit editor's controls are made, laid out, chained and wired.
namespace kestrel {
namespace {

QSlider* make_slider(QWidget* parent, const char* role, SliderRange range, int tick_interval) {
    auto* slider = make_control<QSlider>(parent, role);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(range.minimum, range.maximum);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tick_interval);
    slider->setValue(0);
    return slider;
}

} // namespace

void UnitEditorWindow::build_controls() {
    frame_ = make_control<QFrame>(this, "frame");
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    unit_number_ = make_value_field(frame_, "unit_number", QStringLiteral("1"));
    difficulty_ = make_control<QComboBox>(frame_, "difficulty");
    difficulty_->setEditable(true);
    difficulty_->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn typed text such as "easy" into a list entry the user did not choose.
    difficulty_->setCompleter(nullptr);
    difficulty_->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    difficulty_->addItems(
        {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
    difficulty_->setCurrentIndex(0);
    shown_from_ = make_control<QLabel>(frame_, "shown_from");
    shown_from_->setTextFormat(Qt::PlainText);

    unit_type_ = make_value_field(frame_, "unit_type");
    x_position_ = make_value_field(frame_, "x_position");
    y_position_ = make_value_field(frame_, "y_position");
    height_ = make_value_field(frame_, "height");
    angle_slider_ = make_slider(frame_, "angle_slider", angle_range, 30);
    angle_value_ = make_value_field(frame_, "angle_value");
    owner_ = make_value_field(frame_, "owner");
    kills_ = make_value_field(frame_, "kills");
    health_slider_ = make_slider(frame_, "health_slider", health_range, 10);
    health_value_ = make_value_field(frame_, "health_value");

    placement_map_ = make_control<PlacementMap>(frame_, "placement_map");
    marker_ = make_control<MapMarker>(placement_map_->area(), "marker");
    marker_->set_fill_colour(other_unit_colour);
    carrying_ = std::make_unique<MarkerCarrying>(
        *this, *placement_map_, [this] { return marker_place(); },
        [this](const MarkerPlace& place) { put_marker_at(place); });

    auto_save_ = make_control<QCheckBox>(frame_, "auto_save");
    auto_save_->setText(QStringLiteral("&Auto save changes"));
    save_changes_button_ =
        make_button(frame_, "save_changes_button", QStringLiteral("Save &Changes"));
    save_to_file_button_ =
        make_button(frame_, "save_to_file_button", QStringLiteral("Save to &File"));
    edit_map_settings_button_ =
        make_button(frame_, "edit_map_settings_button", QStringLiteral("Edit &Map Settings"));
    unit_list_ = make_control<UnitList>(this, "unit_list");
    fields_ = std::make_unique<UnitFieldControls>(
        UnitFieldControls::Rows{{{UnitField::unit_type, unit_type_, nullptr},
                                 {UnitField::x_position, x_position_, nullptr},
                                 {UnitField::height, height_, nullptr},
                                 {UnitField::y_position, y_position_, nullptr},
                                 {UnitField::owner, owner_, nullptr},
                                 {UnitField::health, health_value_, health_slider_},
                                 {UnitField::angle, angle_value_, angle_slider_},
                                 {UnitField::kills, kills_, nullptr}}},
        held_values(), *this, [this](UnitField field) { field_edited(field); });
}

// The layout, in twips. Labels are made here: they are only placed, never changed. The list of
// units stands right of the frame, in a window opened wide enough to show it.
void UnitEditorWindow::place_controls() {
    place_window_in_twips(*this, {825, 1920, 14535, 4560});
    place_in_twips({
        {frame_, {0, 0, 9255, 4455}},
        {make_label(frame_, QStringLiteral("Unit &Number"), unit_number_), {360, 240, 975, 255}},
        {unit_number_, {480, 480, 615, 375}},
        {make_label(frame_, QStringLiteral("&Difficulty"), difficulty_), {2040, 240, 735, 255}},
        {difficulty_, {1920, 480, 975, 315}},
        {shown_from_, {360, 870, 3720, 255}},
        {make_label(frame_, QStringLiteral("Unit &Type"), unit_type_), {4200, 240, 855, 255}},
        {unit_type_, {4320, 480, 1095, 375}},
        {make_label(frame_, QStringLiteral("&Xposition"), x_position_), {4200, 960, 855, 255}},
        {x_position_, {4320, 1200, 1095, 375}},
        {make_label(frame_, QStringLiteral("&Yposition"), y_position_), {4200, 1680, 855, 255}},
        {y_position_, {4320, 1920, 1095, 375}},
        {make_label(frame_, QStringLiteral("&Height"), height_), {4200, 2400, 855, 255}},
        {height_, {4320, 2640, 1095, 375}},
        {make_label(frame_, QStringLiteral("An&gle in degrees"), angle_slider_),
         {5760, 240, 1335, 255}},
        {angle_slider_, {5760, 480, 1215, 375}},
        {angle_value_, {7080, 480, 615, 375}},
        {make_label(frame_, QStringLiteral("&Owner(1 = you)"), owner_), {5760, 960, 1215, 255}},
        {owner_, {5880, 1200, 975, 375}},
        {make_label(frame_, QStringLiteral("No. of &kills"), kills_), {5760, 1680, 1095, 255}},
        {kills_, {5880, 1920, 975, 375}},
        {make_label(frame_, QStringLiteral("H&ealth in %"), health_slider_),
         {5760, 2400, 1215, 255}},
        {health_slider_, {5760, 2640, 1215, 375}},
        {health_value_, {7080, 2640, 615, 375}},
        {placement_map_, {600, 1200, 2775, 2415}},
        {marker_, marker_start},
        {auto_save_, {4920, 3720, 1815, 255}},
        {save_changes_button_, {240, 3960, 1215, 375}},
        {save_to_file_button_, {1440, 3960, 1095, 375}},
        {edit_map_settings_button_, {2520, 3960, 1455, 375}},
        {&note(), {4080, 4020, 5055, 255}},
        {unit_list_, {9375, 120, 5040, 4335}},
    });
}

void UnitEditorWindow::set_tab_order() {
    chain_tab_order({auto_save_, save_to_file_button_, difficulty_, save_changes_button_, kills_,
                     unit_number_, health_value_, y_position_, owner_, height_, x_position_,
                     unit_type_, edit_map_settings_button_, placement_map_, angle_slider_,
                     angle_value_, health_slider_, unit_list_});
}

void UnitEditorWindow::connect_controls() {
    connect(unit_number_, &QLineEdit::textChanged, this, &UnitEditorWindow::unit_number_changed);
    connect(save_changes_button_, &QPushButton::clicked, this, &UnitEditorWindow::save_changes);
    connect(save_to_file_button_, &QPushButton::clicked, this, [this] { session().save(this); });
    connect(edit_map_settings_button_, &QPushButton::clicked, this,
            &UnitEditorWindow::go_to_other_editor);
    connect(placement_map_, &PlacementMap::clicked, this, &UnitEditorWindow::map_clicked);
    connect(placement_map_, &PlacementMap::clickKeyPressed, this, [this] {
        carrying_->toggle();
        describe_map();
    });
    connect(placement_map_, &PlacementMap::pointerMoved, this, &UnitEditorWindow::pointer_moved);
    connect(placement_map_, &PlacementMap::nudged, this, &UnitEditorWindow::nudge_marker);
    connect(difficulty_, &QComboBox::currentTextChanged, this, [this] {
        refresh_units();
        say_what_is_shown();
    });
    connect(unit_list_, &UnitList::chosen, this, &UnitEditorWindow::choose_number);
    for (QLineEdit* field : {unit_number_, unit_type_, x_position_, y_position_, height_, owner_,
                             kills_, health_value_, angle_value_, difficulty_->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &UnitEditorWindow::save_changes);
}

// What the labels do not name, and the map's description of where the unit stands.
void UnitEditorWindow::name_for_screen_readers() {
    angle_value_->setAccessibleName(tr("Angle in degrees, as typed"));
    health_value_->setAccessibleName(tr("Health in %, as typed"));
    placement_map_->setAccessibleName(tr("Placement map"));
    marker_->setAccessibleName(tr("Unit marker"));
    unit_list_->setAccessibleName(tr("Units of the chosen difficulty"));
    describe_controls_by_their_tooltips(*this);
    // The list has no label to carry its Alt key.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this), &QShortcut::activated,
            unit_list_, [this] { unit_list_->setFocus(Qt::ShortcutFocusReason); });
    describe_map();
}

} // namespace kestrel
