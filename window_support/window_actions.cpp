#include "window_support/window_actions.hpp"

#include "window_support/key_list.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kestrel {
namespace {

// Lets the window's commands past its fields: a line edit takes some of their keys for itself
// (Ctrl+E as end of line). Undo and Redo pass only a field that has nothing of its own to take
// back or make again.
class WindowKeysFilter : public QObject {
  public:
    explicit WindowKeysFilter(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // An editable combo box hands its keys to its line edit past the line edit's filters.
        const auto* combo_box = qobject_cast<const QComboBox*>(watched);
        const QLineEdit* field =
            combo_box ? combo_box->lineEdit() : qobject_cast<const QLineEdit*>(watched);
        if (!field)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo))
            return !field->isUndoAvailable();
        if (key->matches(QKeySequence::Redo))
            return !field->isRedoAvailable();
        // A command whose keys are a control's own (the list's Ctrl+C) leaves them to the field.
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : window_.actions())
            if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut &&
                action->shortcuts().contains(pressed))
                return true;
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

QAction* add_window_action(QWidget& window, const QString& text, const QList<QKeySequence>& keys,
                           const QString& what, std::function<void()> run) {
    auto* action = new QAction(text, &window);
    QObject::connect(action, &QAction::triggered, &window, std::move(run));
    add_window_action(window, action, keys, what);
    return action;
}

void add_window_action(QWidget& window, QAction* action, const QList<QKeySequence>& keys,
                       const QString& what) {
    action->setShortcuts(keys);
    action->setWhatsThis(what);
    window.addAction(action);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void add_closing_and_help_actions(QWidget& window) {
    add_window_action(window, QObject::tr("Keys..."), {QKeySequence(Qt::Key_F1)},
                      QObject::tr("the list of keys"), [&window] { show_key_list(window); });
    add_window_action(window, QObject::tr("Close"), {QKeySequence(Qt::CTRL | Qt::Key_W)},
                      QObject::tr("closes it, asking first about unsaved changes"),
                      [&window] { window.close(); });
    // One window is shown at a time: once it has closed, nothing is left for the run to show.
    add_window_action(window, QObject::tr("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                      QObject::tr("quits, asking first about unsaved changes"), [&window] {
                          if (window.close())
                              QApplication::exit(0);
                      });
}

void pass_window_keys_past_fields(QWidget& window) {
    auto* filter = new WindowKeysFilter(window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
    for (QComboBox* combo_box : window.findChildren<QComboBox*>())
        combo_box->installEventFilter(filter);
}

void forget_typing_of_fields(QWidget& window) {
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (!field->isUndoAvailable() && !field->isRedoAvailable())
            continue;
        const int cursor = field->cursorPosition();
        const int selection_start = field->selectionStart();
        const int selection_length = field->selectionLength();
        // Setting the text clears a line edit's history; the same text changes nothing else.
        field->setText(field->text());
        if (selection_start < 0)
            field->setCursorPosition(cursor);
        else if (cursor == selection_start)
            field->setSelection(selection_start + selection_length, -selection_length);
        else
            field->setSelection(selection_start, selection_length);
    }
}

} // namespace kestrel
