#include "window_support/editor_window.hpp"

#include "window_support/accessibility.hpp"
#include "window_support/backup_dialog.hpp"
#include "window_support/changes_dialog.hpp"
#include "window_support/disk_notice_bar.hpp"
#include "window_support/file_names.hpp"
#include "window_support/merge_dialog.hpp"
#include "window_support/window_actions.hpp"
#include "window_support/window_title.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>
#include <QUndoStack>

namespace kestrel {

EditorWindow::EditorWindow(EditingSession& session, const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session), caption_(caption), note_(new TransientNote(this)),
      disk_notice_(new DiskNoticeBar(session, *this)) {
    name_boxes_by_their_labels();
    setWindowTitle(caption);
    session_.add_pending_edits_source(*this);
    connect(&session_, &EditingSession::changed, this, [this](const MissionChange& change) {
        follow(change);
        const bool typed_edits_left_here =
            change.kind == MissionChange::Kind::typed_edits_dropped &&
            change.typed.place.editor == editor();
        if (change.took_pending_edits_of(editor()) || typed_edits_left_here)
            forget_typing_of_fields(*this);
        refresh_title();
        refresh_undo_command();
        if (change.kind == MissionChange::Kind::written)
            note_->tell(tr("Written to %1.").arg(text_from_path(session_.file().filename())));
    });
    connect(&session_, &EditingSession::typingChanged, this, [this] {
        refresh_title();
        refresh_undo_command();
    });
}

EditorWindow::~EditorWindow() {
    session_.remove_pending_edits_source(*this);
}

void EditorWindow::add_commands() {
    QUndoStack& history = session_.undo_stack();
    undo_command_ = history.createUndoAction(this);
    // This window's pending edits are taken back first: only then are they a step of the
    // history.
    disconnect(undo_command_, &QAction::triggered, &history, &QUndoStack::undo);
    connect(undo_command_, &QAction::triggered, this, &EditorWindow::undo);
    connect(&history, &QUndoStack::canUndoChanged, this, &EditorWindow::refresh_undo_command);
    connect(&history, &QUndoStack::undoTextChanged, this, &EditorWindow::refresh_undo_command);
    add_window_action(*this, undo_command_, {QKeySequence::Undo},
                      tr("undo; in a field with typing of its own, that typing first"));
    QAction* redo = history.createRedoAction(this);
    disconnect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    connect(redo, &QAction::triggered, &session_, &EditingSession::redo);
    add_window_action(
        *this, redo,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        tr("redo"));
    add_window_action(*this, tr("Save Changes and Write the File"), {QKeySequence::Save},
                      tr("\"Save Changes\" in both editors, then writes the file"),
                      [this] { session_.save_everything(this); });
    add_window_action(*this, tr("Open Another Mission..."), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                      tr("close the mission (asking first) and choose another"),
                      [this] { emit openAnotherMissionRequested(); });
    add_window_action(*this, tr("The Other Editor"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                      tr("the other editor of the same mission"), [this] { go_to_other_editor(); });
    add_window_action(*this, tr("Show Changes"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
                      tr("what differs between the mission here, typed edits included, and its "
                         "file; a unit's row shows that unit"),
                      [this] { show_changes(this, session_); });
    add_window_action(*this, tr("Reload from Disk"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
                      tr("read the file again, as one step that Undo takes back"),
                      [this] { reload_from_disk(this, session_); });
    add_window_action(*this, tr("Merge with the File on Disk…"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
                      tr("keep both the changes here and another program's on disk, line by line"),
                      [this] { merge_with_disk(this, session_); });
    add_window_action(*this, tr("Restore a Backup…"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
                      tr("a backup kept by an earlier save, as one step that Undo takes back"),
                      [this] { restore_a_backup(*this, session_); });
    add_closing_and_help_actions(*this);
    pass_window_keys_past_fields(*this);
    refresh_undo_command();
}

void EditorWindow::undo() {
    if (has_pending_edits()) {
        const PendingEdits pending = pending_edits();
        session_.take_back_typed_edits(pending.typed, pending.subject);
    } else {
        session_.undo();
    }
}

void EditorWindow::refresh_undo_command() {
    if (!undo_command_)
        return;
    const QUndoStack& history = session_.undo_stack();
    const QString step =
        has_pending_edits() ? tr("Typing in %1").arg(pending_edits().subject) : history.undoText();
    undo_command_->setEnabled(!step.isEmpty() || history.canUndo());
    undo_command_->setText(step.isEmpty() ? tr("Undo") : tr("Undo %1").arg(step));
}

void EditorWindow::go_to_other_editor() {
    hide();
    emit otherEditorRequested();
}

void EditorWindow::showEvent(QShowEvent* event) {
    refresh_title();
    QWidget::showEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (session_.may_close(this)) {
        event->accept();
    } else {
        event->ignore();
        refresh_title();
    }
}

void EditorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        session_.disk_watcher().check();
    QWidget::changeEvent(event);
}

void EditorWindow::refresh_title() {
    show_mission_in_title(*this, caption_, session_.file(), session_.has_unsaved_changes());
}

} // namespace kestrel
