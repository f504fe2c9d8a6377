#pragma once

#include "window_logic/undo_history.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/held_values.hpp"
#include "window_support/transient_note.hpp"
#include "window_support/typed_fields.hpp"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace kestrel {

// What the two editors have in common: their caption and the title that names the mission and
// marks its unsaved changes, the commands and keys (undo and redo, saving everything, another
// mission, the other editor, the key list, closing), the question about unsaved changes on
// closing, a line for brief news, and the values too long to edit in their fields. Its fields'
// typed edits belong to the session's mission while the window lives.
class EditorWindow : public QWidget, public TypedFields {
    Q_OBJECT

  public:
    ~EditorWindow() override;

    [[nodiscard]] EditingSession& session() const { return session_; }

    // Undo and redo as the window's keys do them: typed edits of this window's fields first.
    void undo();
    void redo();

  signals:
    // The user asks for another mission; the app closes this one first.
    void openAnotherMissionRequested();
    // The user goes on to the other editor of the same mission; this window has hidden itself.
    void otherEditorRequested();

  protected:
    EditorWindow(EditingSession& session, const QString& caption, QWidget* parent = nullptr);

    // Called once the window's controls are made: adds the commands and their keys.
    void add_commands();

    // Typed edits taken back by Undo: the fields go back to what they held when filled or last
    // saved, and the step holds what they held instead.
    virtual UndoStep take_back_typed_edits() = 0;

    void go_to_other_editor();

    [[nodiscard]] HeldValues& held_values() { return held_values_; }
    [[nodiscard]] const HeldValues& held_values() const { return held_values_; }
    [[nodiscard]] TransientNote& note() const { return *note_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh_title();

    EditingSession& session_;
    QString caption_;
    HeldValues held_values_;
    TransientNote* note_;
};

} // namespace kestrel
