/*
 * Builds every control of the unit editor and keeps them as pointers for the window. It lays them
 * out at fixed twip rectangles, chains the tab order and fills in the accessible names that the
 * labels leave out. build must come first, since the later steps use the pointers it fills.
 * field_rows pairs each field with its value box and, for angle and health, with the slider that
 * moves it too.
 */
#include "unit_editor/unit_editor_controls.hpp"

#include "unit_editor/map_marker.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/problems_pane.hpp"
#include "unit_editor/unit_field_controls.hpp"
#include "unit_editor/unit_list.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/controls.hpp"
#include "window_support/twips.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTreeWidget>

#include <limits>
#include <utility>

namespace kestrel {
namespace {

QSlider* make_slider(QWidget* parent, const char* role, SliderRange range, int tick_interval) {
    // Arrow keys step by 1 and page keys by 5, with ticks every tick_interval: 30 for the angle,
    // 10 for health. setValue(0) is clamped into the range if 0 lies outside it.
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

// build must run before place, set_tab_order and name_for_screen_readers, which all use the
// pointers it fills.
UnitEditorControls::UnitEditorControls(QWidget& window, QWidget& note) {
    build(window);
    place(window, note);
    set_tab_order();
    name_for_screen_readers();
    // The list and the map have no label to carry their Alt keys; every letter of "map" is taken.
    for (const auto& [key, control] : {std::pair<Qt::Key, QWidget*>{Qt::Key_L, unit_list},
                                       std::pair<Qt::Key, QWidget*>{Qt::Key_R, placement_map}})
        QObject::connect(new QShortcut(QKeySequence(Qt::ALT | key), &window), &QShortcut::activated,
                         control,
                         [focused = control] { focused->setFocus(Qt::ShortcutFocusReason); });
}

void UnitEditorControls::build(QWidget& window) {
    // Most controls are children of the frame; the list, Show Changes and the problems pane belong
    // to the window itself.
    frame = make_control<QFrame>(&window, "frame");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    unit_number = make_value_field(frame, "unit_number", QStringLiteral("1"));
    difficulty = make_control<QComboBox>(frame, "difficulty");
    difficulty->setEditable(true);
    // NoInsert keeps typed text out of the item list.
    difficulty->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn typed text such as "easy" into a list entry the user did not choose.
    difficulty->setCompleter(nullptr);
    // Lifts the line edit's default length limit so that a difficulty name of any length fits.
    difficulty->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    difficulty->addItems(
        {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
    difficulty->setCurrentIndex(0);
    shown_from = make_control<QLabel>(frame, "shown_from");
    // Plain text, so nothing shown here is read as markup.
    shown_from->setTextFormat(Qt::PlainText);

    unit_type = make_value_field(frame, "unit_type");
    x_position = make_value_field(frame, "x_position");
    y_position = make_value_field(frame, "y_position");
    height = make_value_field(frame, "height");
    angle_slider = make_slider(frame, "angle_slider", angle_range, 30);
    angle_value = make_value_field(frame, "angle_value");
    owner = make_value_field(frame, "owner");
    kills = make_value_field(frame, "kills");
    health_slider = make_slider(frame, "health_slider", health_range, 10);
    health_value = make_value_field(frame, "health_value");

    placement_map = make_control<PlacementMap>(frame, "placement_map");
    // The marker is a child of the map's drawing area rather than of the frame.
    marker = make_control<MapMarker>(placement_map->area(), "marker");
    marker->set_fill_colour(other_unit_colour);

    auto_save = make_control<QCheckBox>(frame, "auto_save");
    // The & marks the Alt letter: Alt+A toggles auto save, and Alt+C, Alt+F, Alt+M and Alt+W press
    // the buttons.
    auto_save->setText(QStringLiteral("&Auto save changes"));
    save_changes_button =
        make_button(frame, "save_changes_button", QStringLiteral("Save &Changes"));
    save_to_file_button =
        make_button(frame, "save_to_file_button", QStringLiteral("Save to &File"));
    edit_map_settings_button =
        make_button(frame, "edit_map_settings_button", QStringLiteral("Edit &Map Settings"));
    unit_list = make_control<UnitList>(&window, "unit_list");
    show_changes_button =
        make_button(&window, "show_changes_button", QStringLiteral("Sho&w Changes"));
    problems = make_control<ProblemsPane>(&window, "problems");
}

UnitFieldControls::Rows UnitEditorControls::field_rows() const {
    // The rows come in this order, not in declaration order. Only health and angle carry a slider;
    // the others have nullptr.
    return {{{UnitField::unit_type, unit_type, nullptr},
             {UnitField::x_position, x_position, nullptr},
             {UnitField::height, height, nullptr},
             {UnitField::y_position, y_position, nullptr},
             {UnitField::owner, owner, nullptr},
             {UnitField::health, health_value, health_slider},
             {UnitField::angle, angle_value, angle_slider},
             {UnitField::kills, kills, nullptr}}};
}

// The layout, in twips. Labels are made here: they are only placed, never changed. The list of
// units stands right of the frame, in a window opened wide enough to show it, with Show Changes
// under it; the problems of the mission below both, in a window opened tall enough to show them.
void UnitEditorControls::place(QWidget& window, QWidget& note) {
    // Reading each rectangle as left, top, width, height: the window is 14535 wide and 6840 tall.
    // The list ends at 9375 + 5040 = 14415 across, and the problems pane ends at 4500 + 2220 =
    // 6720 down, leaving 120 twips at the right and at the bottom.
    place_window_in_twips(window, {825, 1920, 14535, 6840});
    place_in_twips({
        {frame, {0, 0, 9255, 4455}},
        {make_label(frame, QStringLiteral("Unit &Number"), unit_number), {360, 240, 975, 255}},
        {unit_number, {480, 480, 615, 375}},
        {make_label(frame, QStringLiteral("&Difficulty"), difficulty), {2040, 240, 735, 255}},
        {difficulty, {1920, 480, 975, 315}},
        {shown_from, {360, 870, 3720, 255}},
        {make_label(frame, QStringLiteral("Unit &Type"), unit_type), {4200, 240, 855, 255}},
        {unit_type, {4320, 480, 1095, 375}},
        {make_label(frame, QStringLiteral("&Xposition"), x_position), {4200, 960, 855, 255}},
        {x_position, {4320, 1200, 1095, 375}},
        {make_label(frame, QStringLiteral("&Yposition"), y_position), {4200, 1680, 855, 255}},
        {y_position, {4320, 1920, 1095, 375}},
        {make_label(frame, QStringLiteral("&Height"), height), {4200, 2400, 855, 255}},
        {height, {4320, 2640, 1095, 375}},
        {make_label(frame, QStringLiteral("An&gle in degrees"), angle_value),
         {5760, 240, 1335, 255}},
        {angle_slider, {5760, 480, 1215, 375}},
        {angle_value, {7080, 480, 615, 375}},
        {make_label(frame, QStringLiteral("&Owner(1 = you)"), owner), {5760, 960, 1215, 255}},
        {owner, {5880, 1200, 975, 375}},
        {make_label(frame, QStringLiteral("No. of &kills"), kills), {5760, 1680, 1095, 255}},
        {kills, {5880, 1920, 975, 375}},
        {make_label(frame, QStringLiteral("H&ealth in %"), health_value), {5760, 2400, 1215, 255}},
        {health_slider, {5760, 2640, 1215, 375}},
        {health_value, {7080, 2640, 615, 375}},
        {placement_map, {600, 1200, 2775, 2415}},
        {marker, marker_start},
        {auto_save, {4920, 3720, 1815, 255}},
        {save_changes_button, {240, 3960, 1215, 375}},
        {save_to_file_button, {1440, 3960, 1095, 375}},
        {edit_map_settings_button, {2520, 3960, 1455, 375}},
        {&note, {4080, 4020, 5055, 255}},
        {unit_list, {9375, 120, 5040, 3855}},
        {show_changes_button, {13080, 4080, 1335, 375}},
        {problems, {120, 4500, 14295, 2220}},
    });
}

void UnitEditorControls::set_tab_order() const {
    // The chain follows exactly this list, which is not the layout's reading order. A new control
    // has to be inserted here to join it.
    chain_tab_order({auto_save,
                     save_to_file_button,
                     difficulty,
                     save_changes_button,
                     kills,
                     unit_number,
                     health_value,
                     y_position,
                     owner,
                     height,
                     x_position,
                     unit_type,
                     edit_map_settings_button,
                     placement_map,
                     angle_slider,
                     angle_value,
                     health_slider,
                     unit_list,
                     show_changes_button,
                     problems->list()});
}

// What the labels do not name. A slider's label names the box beside it, where its Alt key leads
// so that the value can be typed; the slider sets the same value and goes by the same name.
void UnitEditorControls::name_for_screen_readers() const {
    // The names are copied once, so a later change to a value field's name does not reach its
    // slider.
    angle_slider->setAccessibleName(angle_value->accessibleName());
    health_slider->setAccessibleName(health_value->accessibleName());
    // The map, the marker and the list have no label to name them, so they are named here.
    placement_map->setAccessibleName(QObject::tr("Placement map"));
    marker->setAccessibleName(QObject::tr("Unit marker"));
    unit_list->setAccessibleName(QObject::tr("Units of the chosen difficulty"));
}

} // namespace kestrel
