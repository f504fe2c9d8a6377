#pragma once

#include "window_support/changes_list.hpp"
#include "window_support/editing_session.hpp"

#include <QDialog>

class QLabel;

namespace kestrel {

// "Show Changes": what differs between the file on disk now and the mission in memory, with the
// edits typed into the editors' fields and not yet saved (what Ctrl+S would write), by unit and
// field and as lines otherwise. A unit's row shows that unit in the unit editor.
class ChangesDialog : public QDialog {
    Q_OBJECT

  public:
    ChangesDialog(EditingSession& session, QWidget* parent = nullptr);

    [[nodiscard]] ChangesList& changes() const { return *changes_; }
    [[nodiscard]] QString summary() const;

  private:
    ChangesList* changes_;
    QLabel* summary_;
};

// Shows the dialog over parent until the user closes it or chooses a unit.
void show_changes(QWidget* parent, EditingSession& session);

} // namespace kestrel
