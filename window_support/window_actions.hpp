#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace kestrel {

// A command of a window: its keys, and its entry in the window's context menu, so that a user who
// does not know the keys finds them there; what says what it does in the list of keys (F1).
QAction* add_window_action(QWidget& window, const QString& text, const QList<QKeySequence>& keys,
                           const QString& what, std::function<void()> run);
// The same for an action made elsewhere, such as the undo history's.
void add_window_action(QWidget& window, QAction* action, const QList<QKeySequence>& keys,
                       const QString& what);

// Ctrl+W closes the window and Ctrl+Q ends the run, both through the window's close question;
// F1 lists the window's keys.
void add_closing_and_help_actions(QWidget& window);

// Every command of the window works from every field: the keys of the window's actions go to the
// window even where a field would take them as its own, apart from those of a command whose
// shortcut context is one widget's (Qt::WidgetShortcut), which are that widget's keys. Only Undo
// and Redo take back what was typed in the field first; once it has nothing to take back, they go
// to the window, whose Undo takes back the changes of the mission. Covers the fields the window has
// when called.
void pass_window_keys_past_fields(QWidget& window);

// The window's fields forget their own typing, text, cursor and selection kept: once what they
// hold went into the mission, or was left behind as a step of its history, Undo there is the
// window's, and cannot take back one field's part of a change already made.
void forget_typing_of_fields(QWidget& window);

} // namespace kestrel
