#include "window_support/editor_window.hpp"

#include "window_support/window_shortcuts.hpp"
#include "window_support/window_title.hpp"

#include <QCloseEvent>
#include <QShowEvent>

namespace kestrel {

EditorWindow::EditorWindow(EditingSession& session, const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session), caption_(caption) {
    setWindowTitle(caption);
    add_close_shortcuts(*this);
    connect(&session_, &EditingSession::changed, this, &EditorWindow::refresh_title);
}

void EditorWindow::showEvent(QShowEvent* event) {
    refresh_title();
    QWidget::showEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (session_.may_close(this, fields_edited(), [this] { return save_all(); })) {
        event->accept();
    } else {
        event->ignore();
        refresh_title();
    }
}

void EditorWindow::refresh_title() {
    show_mission_in_title(*this, caption_, session_.mission());
}

} // namespace kestrel
