/*
 * Adds a window action (Ctrl+R) that asks for a relative change and applies it to every selected
 * unit as one history step. ask shows the dialog seeded with the last change asked for, then calls
 * change. change, which can also be called without the dialog, checks the state again, gets the
 * edits from relative_change_edits and commits them through the session. step_name names the step
 * from the amount, the field and the unit count.
 */
#include "unit_editor/relative_change_command.hpp"

#include "unit_editor/relative_change_dialog.hpp"
#include "unit_editor/selected_units.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/window_actions.hpp"

#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace kestrel {

RelativeChangeCommand::RelativeChangeCommand(Window window, EditingSession& session,
                                             SelectedUnits& selection)
    : QObject(&window.window), window_(std::move(window)), session_(session),
      selection_(selection) {
    add_window_action(window_.window, tr("Change Selected Units…"),
                      {QKeySequence(Qt::CTRL | Qt::Key_R)},
                      tr("adds an amount to a number of every selected unit, or scales it, as "
                         "one step"),
                      [this] { ask(); });
}

void RelativeChangeCommand::ask() {
    // These are checked before the dialog opens, so no change is asked for while none can be made.
    if (selection_.header_lines().empty() || !window_.fields_settled())
        return;
    const auto asked = ask_for_relative_change(
        window_.window, static_cast<int>(selection_.header_lines().size()), last_);
    if (!asked)
        return;
    // The change is remembered even if it is refused below, so the dialog reopens with what was
    // typed.
    last_ = asked;
    change(*asked);
}

bool RelativeChangeCommand::change(const RelativeChange& change) {
    // This is checked again because change is public and can be reached without going through ask.
    if (selection_.header_lines().empty() || !window_.fields_settled())
        return false;
    const FieldEdits edits =
        relative_change_edits(session_.document(), selection_.header_lines(), change);
    if (!edits.refusal.empty()) {
        QMessageBox::warning(&window_.window, tr("Units Not Changed"),
                             text_from_mission(edits.refusal));
        return false;
    }
    // edits is a local captured by reference for the commit, and the step name is built from the
    // same change.
    session_.change([&edits](MissionDocument& table) { table.make_again(edits.edits); }, {},
                    step_name(change));
    return true;
}

QString RelativeChangeCommand::step_name(const RelativeChange& change) const {
    const QString units = units_of_difficulty(selection_.header_lines().size(),
                                              text_from_mission(window_.difficulty()));
    const QString field = text_from_mission(name_of(change.field));
    // Seventeen significant digits in the C locale give the double in full with a dot: 0.1 shows
    // as 0.10000000000000001.
    const QString amount = QLocale::c().toString(change.amount, 'g', 17);
    // In the scale text %1 comes last, so an amount of 150 reads as "Scale <field> of <units> to
    // 150%".
    return change.kind == RelativeChange::Kind::add
               ? tr("Add %1 to %2 of %3").arg(amount, field, units)
               : tr("Scale %2 of %3 to %1%").arg(amount, field, units);
}

} // namespace kestrel
