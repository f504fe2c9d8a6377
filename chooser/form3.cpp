/*
 * Builds the mission chooser window: a side, an editable list of mission numbers and two buttons,
 * placed in twips. Either button loads the chosen mission into the shared document, opens it for
 * editing, hides the window and then emits the signal for that editor. A failed load is shown in a
 * message box and emits nothing. The controls are built before they are placed and connected,
 * since both of those steps use the pointers that build_controls sets.
 */
#include "chooser/form3.hpp"

#include "window_logic/field_tooltips.hpp"
#include "window_logic/mission_choice.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_recovery.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"
#include "window_support/window_shortcuts.hpp"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace kestrel {
namespace {

// The list offers the numbers 1 to 25, but other text can still be typed.
constexpr int mission_numbers = 25;

template <typename Control> Control* make_control(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

Form3::Form3(MissionDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Kestrel by Quillamor"));
    build_controls();
    place_controls();
    connect_controls();
    Combo1->setToolTip(field_tooltip(mission_number_help));
    add_close_shortcuts(*this);
    // Focus starts on the Core option, the first control in tab order.
    Option1->setFocus();
}

// Created in tab order.
void Form3::build_controls() {
    Frame1 = make_control<QFrame>(this, "Frame1");
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Option1 = make_control<QRadioButton>(Frame1, "Option1");
    Option1->setText(QStringLiteral("Core"));
    Option1->setChecked(true);
    Option2 = make_control<QRadioButton>(Frame1, "Option2");
    Option2->setText(QStringLiteral("Arm"));
    Combo1 = make_control<QComboBox>(Frame1, "Combo1");
    Combo1->setEditable(true);
    // Typed text is used as it stands: never completed to an entry, never added to the list.
    Combo1->setCompleter(nullptr);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 1; number <= mission_numbers; ++number)
        Combo1->addItem(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    // The edit text is set after the list is filled, so the field starts at the first mission.
    Combo1->setEditText(QStringLiteral("01"));
    Label1 = make_control<QLabel>(Frame1, "Label1");
    Label1->setText(QStringLiteral("Mission Number"));
    Command1 = make_control<QPushButton>(Frame1, "Command1");
    Command1->setText(QStringLiteral("Edit Units"));
    Command2 = make_control<QPushButton>(Frame1, "Command2");
    Command2->setText(QStringLiteral("Edit Map Settings"));
}

void Form3::place_controls() {
    place_window_in_twips(*this, 2190, 2130, 3705, 3690);
    place_in_twips(*Frame1, 0, 0, 3615, 3615);
    place_in_twips(*Option1, 2400, 360, 855, 255);
    place_in_twips(*Option2, 2400, 720, 735, 255);
    place_in_twips(*Combo1, 360, 600, 1215, 315);
    place_in_twips(*Label1, 360, 360, 1215, 255);
    place_in_twips(*Command1, 600, 3120, 1095, 375);
    place_in_twips(*Command2, 1680, 3120, 1455, 375);
}

void Form3::connect_controls() {
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The signal follows only a successful load, so no editor is shown for a mission that
        // failed to open.
        if (load_mission())
            emit unitEditorChosen();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (load_mission())
            emit mapSettingsEditorChosen();
    });
}

bool Form3::load_mission() {
    // Option1 stands for Core; any other state means Arm.
    const Side side = Option1->isChecked() ? Side::Core : Side::Arm;
    const Status loaded =
        load_chosen_mission(document_, side, mission_text_from(Combo1->currentText()));
    if (!loaded.ok()) {
        QMessageBox::warning(this, tr("Mission not opened"),
                             QString::fromStdString(loaded.message()));
        return false;
    }
    open_for_editing(this, document_);
    // The chooser is hidden only after the mission is open, and before the caller emits the signal
    // for the editor.
    hide();
    return true;
}

} // namespace kestrel
