#include "chooser/mission_chooser_window.hpp"

#include "storage/mission_path.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_logic/mission_choice.hpp"
#include "window_support/accessibility.hpp"
#include "window_support/busy_cursor.hpp"
#include "window_support/controls.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/file_names.hpp"
#include "window_support/missing_mission_prompt.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"
#include "window_support/window_actions.hpp"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace kestrel {
namespace {

constexpr int mission_numbers = 25;

} // namespace

MissionChooserWindow::MissionChooserWindow(OpenMission open, QWidget* parent)
    : QWidget(parent), open_(std::move(open)) {
    name_boxes_by_their_labels();
    setObjectName(QStringLiteral("mission_chooser"));
    setWindowTitle(QStringLiteral("Kestrel by Quillamor"));
    build_controls();
    place_controls();
    connect_controls();
    mission_number_->setToolTip(field_tooltip(mission_number_help));
    add_window_action(*this, tr("Open a Mission File..."), {QKeySequence::Open},
                      tr("a mission file from any folder"), [this] { choose_file(); });
    add_closing_and_help_actions(*this);
    describe_controls_by_their_tooltips(*this);
    core_->setFocus();
}

// Created in tab order.
void MissionChooserWindow::build_controls() {
    frame_ = make_control<QFrame>(this, "frame");
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    core_ = make_control<QRadioButton>(frame_, "core");
    core_->setText(QStringLiteral("&Core"));
    core_->setChecked(true);
    arm_ = make_control<QRadioButton>(frame_, "arm");
    arm_->setText(QStringLiteral("&Arm"));
    mission_number_ = make_control<QComboBox>(frame_, "mission_number");
    mission_number_->setEditable(true);
    // Typed text is used as it stands: never completed to an entry, never added to the list.
    mission_number_->setCompleter(nullptr);
    mission_number_->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 1; number <= mission_numbers; ++number)
        mission_number_->addItem(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    mission_number_->setEditText(QStringLiteral("01"));
    edit_units_button_ = make_button(frame_, "edit_units_button", QStringLiteral("Edit &Units"));
    edit_map_settings_button_ =
        make_button(frame_, "edit_map_settings_button", QStringLiteral("Edit &Map Settings"));
    open_file_button_ = make_button(frame_, "open_file_button", tr("&Open a Mission File..."));
}

// The layout, in twips. The label is made here: it is only placed, never changed.
void MissionChooserWindow::place_controls() {
    place_window_in_twips(*this, {2190, 2130, 3705, 3690});
    place_in_twips({
        {frame_, {0, 0, 3615, 3615}},
        {core_, {2400, 360, 855, 255}},
        {arm_, {2400, 720, 735, 255}},
        {mission_number_, {360, 600, 1215, 315}},
        {make_label(frame_, QStringLiteral("Mission &Number"), mission_number_),
         {360, 360, 1215, 255}},
        {edit_units_button_, {600, 3120, 1095, 375}},
        {edit_map_settings_button_, {1680, 3120, 1455, 375}},
        {open_file_button_, {600, 2520, 2535, 375}},
    });
}

void MissionChooserWindow::connect_controls() {
    connect(edit_units_button_, &QPushButton::clicked, this, [this] { choose(Editor::units); });
    connect(edit_map_settings_button_, &QPushButton::clicked, this,
            [this] { choose(Editor::map_settings); });
    connect(open_file_button_, &QPushButton::clicked, this, &MissionChooserWindow::choose_file);
}

void MissionChooserWindow::show_for_another_choice() {
    show();
    mission_number_->setFocus(Qt::OtherFocusReason);
    mission_number_->lineEdit()->selectAll();
}

void MissionChooserWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain_return = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                              (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain_return) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    auto* focused_button = qobject_cast<QPushButton*>(focusWidget());
    (focused_button ? focused_button : edit_units_button_)->click();
}

void MissionChooserWindow::choose(Editor editor) {
    const Side side = core_->isChecked() ? Side::Core : Side::Arm;
    MissionFile mission;
    const std::string number = mission_text_from(mission_number_->currentText());
    const Status loaded = while_busy(
        [&mission, side, &number] { return load_chosen_mission(mission, side, number); });
    if (!loaded.ok()) {
        std::filesystem::path file;
        if (local_file_for(mission_path_for(side, number), file).ok() &&
            open_changes_left_to(file, editor))
            return;
        QMessageBox::warning(this, tr("Mission not opened"),
                             QString::fromStdString(loaded.message()));
        return;
    }
    hand_on(std::move(mission), editor);
}

bool MissionChooserWindow::open_changes_left_to(const std::filesystem::path& file, Editor editor) {
    const ChangesOfMissingMission changes =
        offer_changes_of_missing_mission(this, file, where_to_save_asked_over(this));
    if (changes.saved_to.empty())
        return false;
    MissionFile mission;
    if (const Status loaded =
            while_busy([&mission, &changes] { return mission.load_file(changes.saved_to); });
        !loaded.ok()) {
        QMessageBox::warning(this, tr("Mission not opened"),
                             QString::fromStdString(loaded.message()));
        return true;
    }
    hand_on(std::move(mission), editor);
    return true;
}

void MissionChooserWindow::choose_file() {
    std::filesystem::path maps;
    const bool game_found = local_file_for("c:\\cavedog\\totala\\maps\\", maps).ok();
    const QString file = QFileDialog::getOpenFileName(this, tr("Open a Mission File"),
                                                      game_found ? text_from_path(maps) : QString(),
                                                      tr("Missions (*.ota *.OTA);;All files (*)"));
    if (file.isEmpty())
        return;
    MissionFile mission;
    if (const Status loaded =
            while_busy([&mission, &file] { return mission.load_file(path_from_text(file)); });
        !loaded.ok()) {
        QMessageBox::warning(this, tr("Mission not opened"),
                             QString::fromStdString(loaded.message()));
        return;
    }
    hand_on(std::move(mission), Editor::units);
}

void MissionChooserWindow::hand_on(MissionFile mission, Editor editor) {
    open_(std::move(mission), editor);
    hide();
}

} // namespace kestrel
