#pragma once

#include "window_logic/mission_change.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/held_values.hpp"
#include "window_support/pending_edits.hpp"
#include "window_support/transient_note.hpp"

#include <QString>
#include <QWidget>

class QAction;
class QEvent;
class QCloseEvent;
class QShowEvent;

namespace kestrel {

class DiskNoticeBar;

// What the two editors have in common: their caption and the title that names the mission and
// marks its unsaved changes, the commands and keys (undo and redo, saving everything, another
// mission, the other editor, the key list, closing), the question about unsaved changes on
// closing, a line for brief news, and the values too long to edit in their fields. Its fields'
// pending edits belong to the session's mission while the window lives.
class EditorWindow : public QWidget, public PendingEditsSource {
    Q_OBJECT

  public:
    ~EditorWindow() override;

    [[nodiscard]] EditingSession& session() const { return session_; }

    // Undo as the window's key does it: this window's pending edits first, then the history.
    void undo();

    // Shown below the controls while another program's change of the file is unanswered.
    [[nodiscard]] DiskNoticeBar& disk_notice() const { return *disk_notice_; }

  signals:
    // The user asks for another mission; the app closes this one first.
    void openAnotherMissionRequested();
    // The user goes on to the other editor of the same mission; this window has hidden itself.
    void otherEditorRequested();

  protected:
    EditorWindow(EditingSession& session, const QString& caption, QWidget* parent = nullptr);

    // Called once the window's controls are made: adds the commands and their keys.
    void add_commands();

    // How the editor follows a change of the mission; the title and the commands follow it.
    virtual void follow(const MissionChange& change) = 0;

    void go_to_other_editor();

    [[nodiscard]] HeldValues& held_values() { return held_values_; }
    [[nodiscard]] const HeldValues& held_values() const { return held_values_; }
    [[nodiscard]] TransientNote& note() const { return *note_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Activation looks at the file: watching may miss a change.
    void changeEvent(QEvent* event) override;

  private:
    void refresh_title();
    void refresh_undo_command();

    EditingSession& session_;
    QString caption_;
    HeldValues held_values_;
    TransientNote* note_;
    DiskNoticeBar* disk_notice_;
    QAction* undo_command_ = nullptr;
};

} // namespace kestrel
