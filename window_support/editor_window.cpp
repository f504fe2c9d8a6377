#include "window_support/editor_window.hpp"

#include "window_support/accessibility.hpp"
#include "window_support/file_names.hpp"
#include "window_support/window_actions.hpp"
#include "window_support/window_title.hpp"

#include <QCloseEvent>
#include <QShowEvent>

namespace kestrel {

EditorWindow::EditorWindow(EditingSession& session, const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session), caption_(caption), note_(new TransientNote(this)) {
    name_boxes_by_their_labels();
    setWindowTitle(caption);
    session_.add_fields(*this);
    connect(&session_, &EditingSession::changed, this, &EditorWindow::refresh_title);
    connect(&session_, &EditingSession::unsavedChangesChanged, this, &EditorWindow::refresh_title);
    connect(&session_, &EditingSession::saved, this, [this] {
        note_->tell(tr("Written to %1.").arg(text_from_path(session_.file().filename())));
    });
}

EditorWindow::~EditorWindow() {
    session_.remove_fields(*this);
}

void EditorWindow::add_commands() {
    add_window_action(*this, tr("Undo"), {QKeySequence::Undo}, [this] { undo(); });
    add_window_action(
        *this, tr("Redo"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { redo(); });
    add_window_action(*this, tr("Save Changes and Write the File"), {QKeySequence::Save},
                      [this] { session_.save_everything(this); });
    add_window_action(*this, tr("Open Another Mission..."), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                      [this] { emit openAnotherMissionRequested(); });
    add_window_action(*this, tr("The Other Editor"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                      [this] { go_to_other_editor(); });
    add_closing_and_help_actions(*this);
    pass_undo_keys_on_when_fields_have_none(*this);
}

void EditorWindow::undo() {
    if (has_typed_edits())
        session_.typed_edits_taken_back(take_back_typed_edits());
    else
        session_.undo();
}

void EditorWindow::redo() {
    session_.redo();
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

void EditorWindow::refresh_title() {
    show_mission_in_title(*this, caption_, session_.file(), session_.has_unsaved_changes());
}

} // namespace kestrel
