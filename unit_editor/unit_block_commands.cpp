/*
 * Registers the unit editor's commands as window actions and routes their keys from the list and
 * the map to them. Each command that changes the document checks for settled fields, and all but
 * paste check for a selection. It then asks a unit_blocks function for a UnitsChange and hands it
 * to make, which applies the edits as one session step or shows the refusal. Duplicate and paste
 * then select the units they added; copy only fills the clipboard.
 */
#include "unit_editor/unit_block_commands.hpp"

#include "document/unit_sections.hpp"
#include "unit_editor/selected_units.hpp"
#include "window_logic/group_placement.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/window_actions.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace kestrel {
namespace {

// The keys of the commands, taken where the list or the map gets them. As shortcuts they would
// follow the focus rather than the widget the key is for.
class CommandKeys : public QObject {
  public:
    CommandKeys(QObject* parent, QList<QAction*> actions)
        : QObject(parent), actions_(std::move(actions)) {}

  protected:
    // Only key presses are looked at. The first enabled action whose shortcuts include the key
    // takes it and the event stops there; otherwise the event goes on to the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Del of the keypad is Del.
        const auto* key = static_cast<QKeyEvent*>(event);
        // With the keypad flag removed, keypad Delete matches Key_Delete. Other modifiers must
        // match exactly, so Ctrl+Shift+C triggers nothing.
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (QAction* action : actions_) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

  private:
    QList<QAction*> actions_;
};

} // namespace

UnitBlockCommands::UnitBlockCommands(Window window, EditingSession& session,
                                     SelectedUnits& selection)
    : QObject(&window.window), window_(std::move(window)), session_(session),
      selection_(selection) {
    add_commands();
}

void UnitBlockCommands::add_commands() {
    QWidget& window = window_.window;
    // Keys of the list and the map only: in a field, Ctrl+C and the rest are the field's own. The
    // window never has the focus itself, so its shortcuts never take them.
    QList<QAction*> actions;
    // Each action is kept for CommandKeys as well as being added to the window.
    const auto add = [&](const QString& text, const QList<QKeySequence>& keys, const QString& what,
                         std::function<void()> run) {
        QAction* action = add_window_action(window, text, keys, what, std::move(run));
        action->setShortcutContext(Qt::WidgetShortcut);
        actions << action;
    };
    add(tr("Select All Units"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
        tr("selects every unit of the chosen difficulty (in the list or the map)"),
        [this] { selection_.select_all(); });
    // Actions without keys are never triggered by CommandKeys.
    add(tr("Select All Like This: Same Type"), {}, {},
        [this] { selection_.select_like_shown(Likeness::same_type); });
    add(tr("Select All Like This: Same Owner"), {}, {},
        [this] { selection_.select_like_shown(Likeness::same_owner); });
    add(tr("Duplicate Units"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
        tr("duplicates the selected units beside them, as one step (in the list or the map)"),
        [this] { duplicate(); });
    add(tr("Delete Units"), {QKeySequence(Qt::Key_Delete)},
        tr("deletes the selected units' blocks, as one step (in the list or the map)"),
        [this] { delete_selected(); });
    add(tr("Copy Units"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
        tr("copies the selected units' blocks as text (in the list or the map)"),
        [this] { copy(); });
    add(tr("Paste Units"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
        tr("pastes unit blocks into the chosen difficulty, as one step (in the list or the map)"),
        [this] { paste(); });
    add(tr("Copy Units to Difficulty…"), {}, {}, [this] { copy_to_difficulty(); });
    // One filter, parented to this object, serves both the list and the map.
    auto* keys = new CommandKeys(this, actions);
    window_.list.installEventFilter(keys);
    window_.map.installEventFilter(keys);
}

QString UnitBlockCommands::units_named(const QString& what) const {
    // Example: "Delete" with 3 units selected in Easy gives "Delete 3 Units (Easy)".
    return what + ' ' +
           units_of_difficulty(selection_.header_lines().size(),
                               text_from_mission(window_.difficulty()));
}

void UnitBlockCommands::duplicate() {
    // With nothing selected or with unsettled fields the document is left as it was;
    // fields_settled itself says why when it refuses.
    if (selection_.header_lines().empty() || !window_.fields_settled())
        return;
    const UnitsChange change =
        duplicate_beside(session_.document(), window_.difficulty(), selection_.header_lines());
    // Only a change that was made moves the selection to the copies it added.
    if (make(change, units_named(tr("Duplicate"))))
        selection_.select(change.added_units);
}

void UnitBlockCommands::delete_selected() {
    if (selection_.header_lines().empty() || !window_.fields_settled())
        return;
    const UnitsChange change =
        delete_units(session_.document(), window_.difficulty(), selection_.header_lines());
    make(change, units_named(tr("Delete")));
}

void UnitBlockCommands::copy() {
    // Copying reads without changing the document, so unsettled fields do not stop it.
    if (selection_.header_lines().empty())
        return;
    const UnitsText copied =
        units_text(session_.document(), window_.difficulty(), selection_.header_lines());
    if (!copied.refusal.empty()) {
        refuse(copied.refusal);
        return;
    }
    QGuiApplication::clipboard()->setText(text_from_mission(copied.text));
}

void UnitBlockCommands::paste() {
    // Paste needs no selection: the clipboard's text goes into the chosen difficulty, and make
    // shows any refusal from paste_units.
    if (!window_.fields_settled())
        return;
    const std::string text = mission_text_from(QGuiApplication::clipboard()->text());
    const UnitsChange change = paste_units(session_.document(), window_.difficulty(), text);
    if (make(change, tr("Paste Units into %1").arg(text_from_mission(window_.difficulty()))))
        selection_.select(change.added_units);
}

void UnitBlockCommands::copy_to_difficulty() {
    if (selection_.header_lines().empty())
        return;
    QStringList others;
    // Several sections may share a difficulty, so the names are gathered and then made unique. The
    // chosen difficulty is left out.
    for (const UnitSection& section : unit_sections(session_.document()))
        if (section.difficulty != window_.difficulty())
            others << text_from_mission(section.difficulty);
    others.removeDuplicates();
    if (others.isEmpty()) {
        refuse(tr("The mission has no other difficulty to copy the units to.").toStdString());
        return;
    }
    bool chosen = false;
    // The list is not editable, so only a listed difficulty can be picked; chosen stays false when
    // the dialog is cancelled.
    const QString to =
        QInputDialog::getItem(&window_.window, tr("Copy Units to Difficulty"),
                              tr("Copy the selected units to:"), others, 0, false, &chosen);
    if (chosen)
        copy_to(mission_text_from(to));
}

void UnitBlockCommands::copy_to(const std::string& to_difficulty) {
    // The checks are repeated here because copy_to is public and may be called without the dialog.
    // The step's name reads like "Copy 2 Units (Easy) to Hard".
    if (selection_.header_lines().empty() || !window_.fields_settled())
        return;
    const UnitsChange change = copy_units_to(session_.document(), window_.difficulty(),
                                             selection_.header_lines(), to_difficulty);
    make(change, units_named(tr("Copy")) + tr(" to %1").arg(text_from_mission(to_difficulty)));
}

bool UnitBlockCommands::make(const UnitsChange& change, const QString& name) {
    // A refused change shows its reason and applies nothing; a change that is made becomes a
    // single step of the session, named name.
    if (change.refused()) {
        refuse(change.refusal);
        return false;
    }
    session_.change([&change](MissionDocument& table) { table.make_again(change.edits); }, {},
                    name);
    return true;
}

void UnitBlockCommands::refuse(const std::string& why) {
    QMessageBox::warning(&window_.window, tr("Units Not Changed"), text_from_mission(why));
}

} // namespace kestrel
