#include "unit_editor/unit_editor_window.hpp"

#include "document/number_text.hpp"
#include "document/unit_lookup.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/unit_field_controls.hpp"
#include "unit_editor/unit_number_state.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_logic/other_units.hpp"
#include "window_support/controls.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>

#include <algorithm>
#include <vector>

namespace kestrel {
namespace {

const QString caption = QStringLiteral("The Kestrom Unit Editor by Quillamor");

// Where the marker stands before a unit is shown; its size is the marker's own.
constexpr TwipsRect marker_start{1320, 1080, 135, 135};

constexpr int angle_tick_interval = 30;
constexpr int health_tick_interval = 10;

const QColor own_unit_colour{0, 0, 255};
const QColor other_unit_colour{255, 0, 0};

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

UnitEditorWindow::UnitEditorWindow(EditingSession& session, QWidget* parent)
    : EditorWindow(session, caption, parent) {
    setObjectName(QStringLiteral("unit_editor"));
    build_controls();
    place_controls();
    set_tab_order();
    connect_controls();
    add_shortcuts();
    fields_->explain(session.document(), base_line_);
    unit_number_->setToolTip(field_tooltip(unit_field_help::unit_number));
    difficulty_->setToolTip(field_tooltip(unit_field_help::difficulty));
    auto_save_->setFocus();
    hide();
}

UnitEditorWindow::~UnitEditorWindow() = default;

bool UnitEditorWindow::marker_carried() const {
    return carrying_->carried();
}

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

    unit_type_ = make_value_field(frame_, "unit_type");
    x_position_ = make_value_field(frame_, "x_position");
    y_position_ = make_value_field(frame_, "y_position");
    height_ = make_value_field(frame_, "height");
    angle_slider_ = make_slider(frame_, "angle_slider", angle_range, angle_tick_interval);
    angle_value_ = make_value_field(frame_, "angle_value");
    owner_ = make_value_field(frame_, "owner");
    kills_ = make_value_field(frame_, "kills");
    health_slider_ = make_slider(frame_, "health_slider", health_range, health_tick_interval);
    health_value_ = make_value_field(frame_, "health_value");
    // Positions change only through the map, and the boxes beside the sliders only mirror them.
    for (QLineEdit* shown_only : {x_position_, y_position_, angle_value_, health_value_})
        shown_only->setEnabled(false);

    placement_map_ = make_control<PlacementMap>(frame_, "placement_map");
    placement_map_->setFocusPolicy(Qt::TabFocus);
    marker_ = make_control<MapMarker>(placement_map_->area(), "marker");
    marker_->set_fill_colour(other_unit_colour);
    carrying_ = std::make_unique<MarkerCarrying>(
        *this, *placement_map_, [this] { return marker_place(); },
        [this](const MarkerPlace& place) { put_marker_at(place); });

    auto_save_ = make_control<QCheckBox>(frame_, "auto_save");
    auto_save_->setText(QStringLiteral("Auto save changes"));
    save_changes_button_ =
        make_button(frame_, "save_changes_button", QStringLiteral("Save Changes"));
    save_to_file_button_ =
        make_button(frame_, "save_to_file_button", QStringLiteral("Save to File"));
    // The way to the map settings is there but hidden, as it always was.
    edit_map_settings_button_ =
        make_button(frame_, "edit_map_settings_button", QStringLiteral("Edit Map Settings"));
    edit_map_settings_button_->setHidden(true);
    fields_ = std::make_unique<UnitFieldControls>(
        UnitFieldControls::Rows{
            {{UnitField::unit_type, unit_type_, nullptr, Editing::by_user},
             {UnitField::x_position, x_position_, nullptr, Editing::shown_only},
             {UnitField::height, height_, nullptr, Editing::by_user},
             {UnitField::y_position, y_position_, nullptr, Editing::shown_only},
             {UnitField::owner, owner_, nullptr, Editing::by_user},
             {UnitField::health, health_value_, health_slider_, Editing::shown_only},
             {UnitField::angle, angle_value_, angle_slider_, Editing::shown_only},
             {UnitField::kills, kills_, nullptr, Editing::by_user}}},
        held_values(), *this);
}

// The layout, in twips. Labels are made here: they are only placed, never changed.
void UnitEditorWindow::place_controls() {
    place_window_in_twips(*this, {825, 1920, 8100, 4560});
    place_in_twips({
        {frame_, {0, 0, 9255, 4455}}, // runs past the window's right edge
        {make_label(frame_, QStringLiteral("Unit Number")), {360, 240, 975, 255}},
        {unit_number_, {480, 480, 615, 375}},
        {make_label(frame_, QStringLiteral("Difficulty")), {2040, 240, 735, 255}},
        {difficulty_, {1920, 480, 975, 315}},
        {make_label(frame_, QStringLiteral("Unit Type")), {4200, 240, 855, 255}},
        {unit_type_, {4320, 480, 1095, 375}},
        {make_label(frame_, QStringLiteral("Xposition")), {4200, 960, 855, 255}},
        {x_position_, {4320, 1200, 1095, 375}},
        {make_label(frame_, QStringLiteral("Yposition")), {4200, 1680, 855, 255}},
        {y_position_, {4320, 1920, 1095, 375}},
        {make_label(frame_, QStringLiteral("Height")), {4200, 2400, 855, 255}},
        {height_, {4320, 2640, 1095, 375}},
        {make_label(frame_, QStringLiteral("Angle in degrees")), {5760, 240, 1335, 255}},
        {angle_slider_, {5760, 480, 1215, 375}},
        {angle_value_, {7080, 480, 615, 375}},
        {make_label(frame_, QStringLiteral("Owner(1 = you)")), {5760, 960, 1215, 255}},
        {owner_, {5880, 1200, 975, 375}},
        {make_label(frame_, QStringLiteral("No. of kills")), {5760, 1680, 1095, 255}},
        {kills_, {5880, 1920, 975, 375}},
        {make_label(frame_, QStringLiteral("Health in %")), {5760, 2400, 1215, 255}},
        {health_slider_, {5760, 2640, 1215, 375}},
        {health_value_, {7080, 2640, 615, 375}},
        {placement_map_, {600, 1200, 2775, 2415}},
        {marker_, marker_start},
        {auto_save_, {4920, 3720, 1815, 255}},
        {save_changes_button_, {240, 3960, 1215, 375}},
        {save_to_file_button_, {1440, 3960, 1095, 375}},
        {edit_map_settings_button_, {2520, 3960, 1455, 375}},
    });
}

// Hidden and disabled controls hold places in this order too but never take the focus.
void UnitEditorWindow::set_tab_order() {
    chain_tab_order({auto_save_, save_to_file_button_, difficulty_, save_changes_button_, kills_,
                     unit_number_, health_value_, y_position_, owner_, height_, x_position_,
                     unit_type_, edit_map_settings_button_, placement_map_, angle_slider_,
                     angle_value_, health_slider_});
}

void UnitEditorWindow::connect_controls() {
    connect(unit_number_, &QLineEdit::textChanged, this, &UnitEditorWindow::unit_number_changed);
    connect(owner_, &QLineEdit::textChanged, this, &UnitEditorWindow::owner_changed);
    connect(save_changes_button_, &QPushButton::clicked, this, &UnitEditorWindow::save_changes);
    connect(save_to_file_button_, &QPushButton::clicked, this, &UnitEditorWindow::save_to_file);
    connect(edit_map_settings_button_, &QPushButton::clicked, this, [this] {
        hide();
        emit editMapSettingsRequested();
    });
    connect(placement_map_, &PlacementMap::clicked, this, [this] { carrying_->toggle(); });
    connect(placement_map_, &PlacementMap::pointerMoved, this, &UnitEditorWindow::pointer_moved);
    connect(difficulty_, &QComboBox::currentTextChanged, this,
            &UnitEditorWindow::refresh_other_units);
    connect(&session(), &EditingSession::changed, this, &UnitEditorWindow::refresh_other_units);
}

void UnitEditorWindow::add_shortcuts() {
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &UnitEditorWindow::save_to_file);
    for (QLineEdit* field :
         {unit_number_, unit_type_, height_, owner_, kills_, difficulty_->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &UnitEditorWindow::save_changes);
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
    if (*found != base_line_)
        show_unit(*found);
    marker_from_unit();
}

void UnitEditorWindow::show_unit(int base_line) {
    base_line_ = base_line;
    UnitFields fields = fields_->shown();
    fill_unit_fields(session().document(), base_line_, fields);
    fields_->show(fields);
    fields_->explain(session().document(), base_line_);
    refresh_other_units();
    filled_ = fields_->shown();
    emit unitShown(base_line_);
}

void UnitEditorWindow::save_changes() {
    const UnitFields fields = fields_->shown();
    session().change([&](MissionDocument& document) {
        save_unit_fields(
            document, [this] { return base_line_; }, fields);
    });
    filled_ = fields;
}

void UnitEditorWindow::save_to_file() {
    session().save(this);
}

bool UnitEditorWindow::fields_edited() const {
    return has_unsaved_field_edits(session().document(), base_line_, fields_->shown(), filled_);
}

bool UnitEditorWindow::save_all() {
    save_changes();
    return session().save(this);
}

void UnitEditorWindow::pointer_moved(QPoint twips) {
    if (!carrying_->carried())
        return;
    place_marker(twips.x(), twips.y());
    held_values().show(*y_position_, map_position_text(twips.y()));
    held_values().show(*x_position_, map_position_text(twips.x()));
}

void UnitEditorWindow::owner_changed() {
    marker_->set_fill_colour(owned_by_user(held_values().value_of(*owner_)) ? own_unit_colour
                                                                            : other_unit_colour);
}

void UnitEditorWindow::marker_from_unit() {
    owner_changed();
    const MarkerSpot spot =
        marker_spot_for(held_values().value_of(*x_position_), held_values().value_of(*y_position_));
    place_marker(spot.left_twips, spot.top_twips);
    // A unit looked up while the marker is carried is where Escape puts it back.
    carrying_->unit_shown();
}

void UnitEditorWindow::place_marker(double left_twips, double top_twips) {
    marker_->move(area_pixels_from_twips(left_twips), area_pixels_from_twips(top_twips));
}

MarkerPlace UnitEditorWindow::marker_place() const {
    return {marker_->pos(), held_values().value_of(*x_position_),
            held_values().value_of(*y_position_)};
}

void UnitEditorWindow::put_marker_at(const MarkerPlace& place) {
    marker_->move(place.marker);
    held_values().show(*x_position_, place.x_position);
    held_values().show(*y_position_, place.y_position);
}

void UnitEditorWindow::refresh_other_units() {
    const int shown = base_line_ <= session().document().line_count() ? base_line_ : 0;
    // Centred where the marker's middle would stand for the same position.
    const int to_middle = pixels_from_twips(marker_start.width) / 2;
    std::vector<OtherUnitMark> marks;
    for (const OtherUnit& unit :
         other_units(session().document(), mission_text_from(difficulty_->currentText()), shown))
        marks.push_back({QPoint(area_pixels_from_twips(unit.spot.left_twips) + to_middle,
                                area_pixels_from_twips(unit.spot.top_twips) + to_middle),
                         unit.owned_by_user});
    placement_map_->other_units()->set_marks(std::move(marks));
}

void UnitEditorWindow::showEvent(QShowEvent* event) {
    refresh_other_units();
    EditorWindow::showEvent(event);
}

} // namespace kestrel
