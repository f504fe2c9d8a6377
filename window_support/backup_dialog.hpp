#pragma once

#include "backups/backup_store.hpp"
#include "window_support/changes_list.hpp"
#include "window_support/editing_session.hpp"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrel {

// "Restore a Backup…": the mission's backups, newest first, with their time, and what restoring
// the chosen one would change in the mission in memory. Restore makes the table take it as one
// step of the undo history; the file is not written.
class BackupDialog : public QDialog {
    Q_OBJECT

  public:
    BackupDialog(EditingSession& session, QWidget* parent = nullptr);

    [[nodiscard]] QListWidget& backup_list() const { return *backup_list_; }
    [[nodiscard]] ChangesList& changes() const { return *changes_; }
    [[nodiscard]] QPushButton& restore_button() const { return *restore_button_; }

  private:
    void show_backup(int row);
    void restore_chosen();

    EditingSession& session_;
    std::vector<Backup> backups_;
    QListWidget* backup_list_;
    QLabel* summary_;
    ChangesList* changes_;
    QPushButton* restore_button_;
};

// The time a backup was kept, as the dialog names it.
[[nodiscard]] QString backup_time_text(const Backup& backup);

// Shows the dialog over parent until the user restores a backup or closes it.
void restore_a_backup(QWidget& parent, EditingSession& session);

} // namespace kestrel
