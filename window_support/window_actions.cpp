#include "window_support/window_actions.hpp"

#include "window_support/key_list.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kestrel {
namespace {

// Lets Undo and Redo past a field that has nothing of its own to take back or make again.
class UndoKeysFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* field = static_cast<const QLineEdit*>(watched);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo))
            return !field->isUndoAvailable();
        if (key->matches(QKeySequence::Redo))
            return !field->isRedoAvailable();
        return false;
    }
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

void pass_undo_keys_on_when_fields_have_none(QWidget& window) {
    auto* filter = new UndoKeysFilter(&window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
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
