#include "unit_editor/form1.hpp"

#include "document/number_text.hpp"
#include "document/unit_lookup.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/slider_clicks.hpp"
#include "unit_editor/unit_number_state.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_logic/other_units.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/held_values.hpp"
#include "window_support/mission_recovery.hpp"
#include "window_support/mission_saving.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/setting_fields.hpp"
#include "window_support/twips.hpp"
#include "window_support/window_shortcuts.hpp"
#include "window_support/window_title.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>

#include <algorithm>
#include <limits>
#include <vector>

namespace kestrel {
namespace {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// The window's layout, in twips.
namespace layout {
constexpr TwipsRect window{825, 1920, 8100, 4560};
constexpr TwipsRect Frame1{0, 0, 9255, 4455};
constexpr TwipsRect Label2{360, 240, 975, 255};
constexpr TwipsRect Text12{480, 480, 615, 375};
constexpr TwipsRect Label11{2040, 240, 735, 255};
constexpr TwipsRect Difficulty{1920, 480, 975, 315};
constexpr TwipsRect Label3{4200, 240, 855, 255};
constexpr TwipsRect Text3{4320, 480, 1095, 375};
constexpr TwipsRect Label4{4200, 960, 855, 255};
constexpr TwipsRect Text5{4320, 1200, 1095, 375};
constexpr TwipsRect Label5{4200, 1680, 855, 255};
constexpr TwipsRect Text8{4320, 1920, 1095, 375};
constexpr TwipsRect Label6{4200, 2400, 855, 255};
constexpr TwipsRect Text6{4320, 2640, 1095, 375};
constexpr TwipsRect Label9{5760, 240, 1335, 255};
constexpr TwipsRect Slider1{5760, 480, 1215, 375};
constexpr TwipsRect Text1{7080, 480, 615, 375};
constexpr TwipsRect Label7{5760, 960, 1215, 255};
constexpr TwipsRect Text7{5880, 1200, 975, 375};
constexpr TwipsRect Label10{5760, 1680, 1095, 255};
constexpr TwipsRect Text2{5880, 1920, 975, 375};
constexpr TwipsRect Label8{5760, 2400, 1215, 255};
constexpr TwipsRect Slider2{5760, 2640, 1215, 375};
constexpr TwipsRect Text9{7080, 2640, 615, 375};
constexpr TwipsRect Picture1{600, 1200, 2775, 2415};
constexpr TwipsRect Shape1{1320, 1080, 135, 135};
constexpr TwipsRect Check1{4920, 3720, 1815, 255};
constexpr TwipsRect Savebutton{240, 3960, 1215, 375};
constexpr TwipsRect Savefile{1440, 3960, 1095, 375};
constexpr TwipsRect Command1{2520, 3960, 1455, 375};
constexpr TwipsRect Text10{6840, 4320, 1335, 285};
} // namespace layout

const QString caption = QStringLiteral("The Kestrom Unit Editor by Quillamor");

constexpr int angle_tick_interval = 30;
constexpr int health_tick_interval = 10;
constexpr int slider_small_step = 1;
constexpr int slider_large_step = 5;

const QColor own_unit_colour{0, 0, 255};
const QColor other_unit_colour{255, 0, 0};

void place(QWidget* widget, const TwipsRect& twips) {
    place_in_twips(*widget, twips.left, twips.top, twips.width, twips.height);
}

template <typename Control> Control* make(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption) {
    auto* label = make<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

QLineEdit* make_text_field(QWidget* parent, const char* name, const QString& text = {}) {
    auto* field = make<QLineEdit>(parent, name);
    // A setting value may be longer than a line edit's usual limit; cutting it would lose it.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    return field;
}

QSlider* make_slider(QWidget* parent, const char* name, SliderRange range, int tick_interval) {
    auto* slider = make<QSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(range.minimum, range.maximum);
    slider->setSingleStep(slider_small_step);
    slider->setPageStep(slider_large_step);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tick_interval);
    slider->setValue(0);
    return slider;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = make<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

void show_slider_value(const QSlider* slider, QLineEdit* mirror, HeldValues& held_values) {
    held_values.show(*mirror, decimal_text(slider->value(), Precision::double_precision));
}

// A value the slider cannot show stands in its mirror as the file has it.
void show_slider(QSlider* slider, QLineEdit* mirror, const SliderValue& value,
                 HeldValues& held_values) {
    slider->setValue(value.position);
    if (value.kept)
        held_values.show(*mirror, *value.kept);
    else
        show_slider_value(slider, mirror, held_values);
}

} // namespace

Form1::Form1(MissionDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption);
    build_controls();
    place_controls();
    set_tab_order();
    connect_controls();
    add_shortcuts();
    refresh_tooltips();
    Text12->setToolTip(field_tooltip(unit_field_help::unit_number));
    Difficulty->setToolTip(field_tooltip(unit_field_help::difficulty));
    Check1->setFocus();
    placement_mode_ = 0;
    hide();
}

void Form1::build_controls() {
    Frame1 = make<QFrame>(this, "Frame1");
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label2 = make_label(Frame1, "Label2", QStringLiteral("Unit Number"));
    Text12 = make_text_field(Frame1, "Text12", QStringLiteral("1"));
    Label11 = make_label(Frame1, "Label11", QStringLiteral("Difficulty"));
    Difficulty = make<QComboBox>(Frame1, "Difficulty");
    Difficulty->setEditable(true);
    Difficulty->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn typed text such as "easy" into a list entry the user did not choose.
    Difficulty->setCompleter(nullptr);
    Difficulty->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    Difficulty->addItems(
        {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
    Difficulty->setCurrentIndex(0);

    Label3 = make_label(Frame1, "Label3", QStringLiteral("Unit Type"));
    Text3 = make_text_field(Frame1, "Text3");
    Label4 = make_label(Frame1, "Label4", QStringLiteral("Xposition"));
    Text5 = make_text_field(Frame1, "Text5");
    Text5->setEnabled(false);
    Label5 = make_label(Frame1, "Label5", QStringLiteral("Yposition"));
    Text8 = make_text_field(Frame1, "Text8");
    Text8->setEnabled(false);
    Label6 = make_label(Frame1, "Label6", QStringLiteral("Height"));
    Text6 = make_text_field(Frame1, "Text6");

    Label9 = make_label(Frame1, "Label9", QStringLiteral("Angle in degrees"));
    Slider1 = make_slider(Frame1, "Slider1", angle_range, angle_tick_interval);
    Text1 = make_text_field(Frame1, "Text1");
    Text1->setEnabled(false);
    Label7 = make_label(Frame1, "Label7", QStringLiteral("Owner(1 = you)"));
    Text7 = make_text_field(Frame1, "Text7");
    Label10 = make_label(Frame1, "Label10", QStringLiteral("No. of kills"));
    Text2 = make_text_field(Frame1, "Text2");
    Label8 = make_label(Frame1, "Label8", QStringLiteral("Health in %"));
    Slider2 = make_slider(Frame1, "Slider2", health_range, health_tick_interval);
    Text9 = make_text_field(Frame1, "Text9");
    Text9->setEnabled(false);

    Picture1 = make<PlacementMap>(Frame1, "Picture1");
    Picture1->setFocusPolicy(Qt::TabFocus);
    Shape1 = make<MapMarker>(Picture1->area(), "Shape1");
    Shape1->set_fill_colour(other_unit_colour);

    Check1 = make<QCheckBox>(Frame1, "Check1");
    Check1->setText(QStringLiteral("Auto save changes"));
    Savebutton = make_button(Frame1, "Savebutton", QStringLiteral("Save Changes"));
    Savefile = make_button(Frame1, "Savefile", QStringLiteral("Save to File"));
    Command1 = make_button(Frame1, "Command1", QStringLiteral("Edit Map Settings"));
    Command1->setHidden(true);
    Text10 = make_text_field(Frame1, "Text10", QStringLiteral("Text10"));
    Text10->setHidden(true);
}

void Form1::place_controls() {
    place_window_in_twips(*this, layout::window.left, layout::window.top, layout::window.width,
                          layout::window.height);
    place(Frame1, layout::Frame1);
    place(Label2, layout::Label2);
    place(Text12, layout::Text12);
    place(Label11, layout::Label11);
    place(Difficulty, layout::Difficulty);
    place(Label3, layout::Label3);
    place(Text3, layout::Text3);
    place(Label4, layout::Label4);
    place(Text5, layout::Text5);
    place(Label5, layout::Label5);
    place(Text8, layout::Text8);
    place(Label6, layout::Label6);
    place(Text6, layout::Text6);
    place(Label9, layout::Label9);
    place(Slider1, layout::Slider1);
    place(Text1, layout::Text1);
    place(Label7, layout::Label7);
    place(Text7, layout::Text7);
    place(Label10, layout::Label10);
    place(Text2, layout::Text2);
    place(Label8, layout::Label8);
    place(Slider2, layout::Slider2);
    place(Text9, layout::Text9);
    place(Picture1, layout::Picture1);
    place(Shape1, layout::Shape1);
    place(Check1, layout::Check1);
    place(Savebutton, layout::Savebutton);
    place(Savefile, layout::Savefile);
    place(Command1, layout::Command1);
    place(Text10, layout::Text10);
}

void Form1::set_tab_order() {
    // Labels, hidden and disabled controls hold places in this order too but never take focus.
    QWidget* const order[] = {Check1, Savefile, Difficulty, Savebutton, Text2, Text12,
                              Text10, Text9,    Text8,      Text7,      Text6, Text5,
                              Text3,  Command1, Picture1,   Slider1,    Text1, Slider2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::connect_controls() {
    connect(Text12, &QLineEdit::textChanged, this, &Form1::unit_number_changed);
    connect(Text10, &QLineEdit::textChanged, this, &Form1::base_line_changed);
    connect(Text7, &QLineEdit::textChanged, this, &Form1::owner_changed);
    connect(Slider1, &QSlider::valueChanged, this,
            [this] { show_slider_value(Slider1, Text1, held_values_); });
    connect(Slider2, &QSlider::valueChanged, this,
            [this] { show_slider_value(Slider2, Text9, held_values_); });
    // Once the user moves or clicks a slider, its value is the one to save, even where it did not
    // move.
    connect(Slider1, &QSlider::actionTriggered, this,
            [this] { slider_set_by_user(Slider1, Text1); });
    connect(Slider2, &QSlider::actionTriggered, this,
            [this] { slider_set_by_user(Slider2, Text9); });
    for (QLineEdit* field : {Text3, Text6, Text7, Text2})
        drop_typed_line_feeds(*field);
    connect(Savebutton, &QPushButton::clicked, this, &Form1::save_changes);
    connect(Savefile, &QPushButton::clicked, this, &Form1::save_to_file);
    connect(Command1, &QPushButton::clicked, this, &Form1::edit_map_settings);
    connect(Picture1, &PlacementMap::clicked, this, &Form1::map_clicked);
    connect(Picture1, &PlacementMap::pointerMoved, this, &Form1::pointer_moved);
    connect(Difficulty, &QComboBox::currentTextChanged, this, &Form1::refresh_other_units);
    on_slider_click(*Slider1, [this] { slider_set_by_user(Slider1, Text1); });
    on_slider_click(*Slider2, [this] { slider_set_by_user(Slider2, Text9); });
}

void Form1::add_shortcuts() {
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &Form1::save_to_file);
    for (QLineEdit* field : {Text12, Text3, Text6, Text7, Text2, Difficulty->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &Form1::save_changes);
    // Only while the marker is carried, so that Escape means nothing else the rest of the time.
    put_marker_back_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    put_marker_back_->setEnabled(false);
    connect(put_marker_back_, &QShortcut::activated, this, &Form1::put_marker_back);
    add_close_shortcuts(*this);
}

UnitFields Form1::fields_shown() const {
    return {.unit_type = held_values_.value_of(*Text3),
            .x_position = held_values_.value_of(*Text5),
            .height = held_values_.value_of(*Text6),
            .y_position = held_values_.value_of(*Text8),
            .owner = held_values_.value_of(*Text7),
            .health = {Slider2->value(), kept_health_},
            .angle = {Slider1->value(), kept_angle_},
            .kills = held_values_.value_of(*Text2)};
}

void Form1::show_fields(const UnitFields& fields) {
    held_values_.show(*Text3, fields.unit_type);
    held_values_.show(*Text5, fields.x_position);
    held_values_.show(*Text6, fields.height);
    held_values_.show(*Text8, fields.y_position);
    held_values_.show(*Text7, fields.owner);
    kept_health_ = fields.health.kept;
    show_slider(Slider2, Text9, fields.health, held_values_);
    kept_angle_ = fields.angle.kept;
    show_slider(Slider1, Text1, fields.angle, held_values_);
    held_values_.show(*Text2, fields.kills);
}

void Form1::mark_fields_without_setting() {
    struct Marked {
        UnitField field;
        QWidget* control;
        Editing editing;
    };
    const Marked controls[] = {{UnitField::unit_type, Text3, Editing::by_user},
                               {UnitField::x_position, Text5, Editing::shown_only},
                               {UnitField::height, Text6, Editing::by_user},
                               {UnitField::y_position, Text8, Editing::shown_only},
                               {UnitField::owner, Text7, Editing::by_user},
                               {UnitField::health, Slider2, Editing::by_user},
                               {UnitField::health, Text9, Editing::shown_only},
                               {UnitField::angle, Slider1, Editing::by_user},
                               {UnitField::angle, Text1, Editing::shown_only},
                               {UnitField::kills, Text2, Editing::by_user}};
    const std::vector<UnitField> unsaved = fields_without_setting(document_, base_line());
    for (const Marked& marked : controls)
        mark_not_a_setting(*marked.control, marked.editing,
                           std::find(unsaved.begin(), unsaved.end(), marked.field) !=
                               unsaved.end());
}

void Form1::slider_set_by_user(QSlider* slider, QLineEdit* mirror) {
    (slider == Slider2 ? kept_health_ : kept_angle_).reset();
    // After an action the value follows only later; the position is already where the user put
    // it.
    held_values_.show(*mirror, decimal_text(slider->sliderPosition(), Precision::double_precision));
}

double Form1::base_line() const {
    return numeric_value(mission_text_from(Text10->text()));
}

void Form1::unit_number_changed() {
    if (Check1->isChecked())
        save_changes();
    const std::string difficulty = mission_text_from(Difficulty->currentText());
    const std::string unit_number = mission_text_from(Text12->text());
    const auto found = find_unit(document_, difficulty, unit_number);
    if (!found) {
        show_unit_not_found(*Text12,
                            text_from_mission(unit_not_found_text(difficulty, unit_number)));
        return;
    }
    show_unit_found(*Text12, field_tooltip(unit_field_help::unit_number));
    Text10->setText(QString::fromStdString(decimal_text(*found, Precision::double_precision)));
    marker_from_unit();
}

void Form1::base_line_changed() {
    UnitFields fields = fields_shown();
    fill_unit_fields(document_, base_line(), fields);
    show_fields(fields);
    refresh_tooltips();
    held_values_.explain_in_tooltips();
    refresh_other_units();
    mark_fields_without_setting();
    filled_ = fields_shown();
}

void Form1::save_changes() {
    save_unit_fields(
        document_, [this] { return base_line(); }, fields_shown());
    filled_ = fields_shown();
    table_changed(this, document_);
    refresh_title();
    refresh_other_units();
}

void Form1::save_to_file() {
    save_mission(this, document_);
    refresh_title();
}

void Form1::edit_map_settings() {
    hide();
    emit editMapSettingsRequested();
}

void Form1::map_clicked() {
    placement_mode_ = 1 - placement_mode_;
    if (placement_mode_ == 1)
        remember_marker_place();
    show_marker_carried();
}

void Form1::pointer_moved(QPoint twips) {
    if (placement_mode_ != 1)
        return;
    place_marker(twips.x(), twips.y());
    held_values_.show(*Text8, map_position_text(twips.y()));
    held_values_.show(*Text5, map_position_text(twips.x()));
}

void Form1::owner_changed() {
    Shape1->set_fill_colour(owned_by_user(held_values_.value_of(*Text7)) ? own_unit_colour
                                                                         : other_unit_colour);
}

void Form1::marker_from_unit() {
    owner_changed();
    const MarkerSpot spot =
        marker_spot_for(held_values_.value_of(*Text5), held_values_.value_of(*Text8));
    place_marker(spot.left_twips, spot.top_twips);
    // A unit looked up while the marker is carried is where Escape puts it back.
    if (placement_mode_ == 1)
        remember_marker_place();
}

void Form1::place_marker(double left_twips, double top_twips) {
    Shape1->move(area_pixels_from_twips(left_twips), area_pixels_from_twips(top_twips));
}

void Form1::remember_marker_place() {
    picked_up_from_ = {Shape1->pos(), held_values_.value_of(*Text5), held_values_.value_of(*Text8)};
}

void Form1::show_marker_carried() {
    const bool carried = placement_mode_ == 1;
    put_marker_back_->setEnabled(carried);
    if (carried)
        Picture1->setCursor(Qt::ClosedHandCursor);
    else
        Picture1->unsetCursor();
}

void Form1::put_marker_back() {
    Shape1->move(picked_up_from_.marker);
    held_values_.show(*Text5, picked_up_from_.x_position);
    held_values_.show(*Text8, picked_up_from_.y_position);
    placement_mode_ = 0;
    show_marker_carried();
}

void Form1::refresh_title() {
    show_mission_in_title(*this, caption, document_);
}

void Form1::refresh_tooltips() {
    const double base = base_line();
    const auto explain = [&](QWidget* field, const UnitFieldHelp& row) {
        field->setToolTip(field_tooltip(row.help, unit_field_key(document_, base, row.field)));
    };
    explain(Text3, unit_field_help::unit_type);
    explain(Text5, unit_field_help::x_position);
    explain(Text6, unit_field_help::height);
    explain(Text8, unit_field_help::y_position);
    explain(Text7, unit_field_help::owner);
    explain(Slider2, unit_field_help::health);
    explain(Text9, unit_field_help::health);
    explain(Slider1, unit_field_help::angle);
    explain(Text1, unit_field_help::angle);
    explain(Text2, unit_field_help::kills);
}

void Form1::refresh_other_units() {
    const double base = base_line();
    const int shown = base >= 1 && base <= document_.line_count() ? static_cast<int>(base) : 0;
    // Centred where the marker's middle would stand for the same position.
    const int to_middle = pixels_from_twips(layout::Shape1.width) / 2;
    std::vector<OtherUnitMark> marks;
    for (const OtherUnit& unit :
         other_units(document_, mission_text_from(Difficulty->currentText()), shown))
        marks.push_back({QPoint(area_pixels_from_twips(unit.spot.left_twips) + to_middle,
                                area_pixels_from_twips(unit.spot.top_twips) + to_middle),
                         unit.owned_by_user});
    Picture1->other_units()->set_marks(std::move(marks));
}

void Form1::showEvent(QShowEvent* event) {
    refresh_title();
    refresh_other_units();
    QWidget::showEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    const bool fields_edited =
        has_unsaved_field_edits(document_, base_line(), fields_shown(), filled_);
    if (may_close(this, document_, fields_edited, [this] {
            save_changes();
            return save_mission(this, document_);
        })) {
        event->accept();
    } else {
        event->ignore();
        refresh_title();
    }
}

} // namespace kestrel
