#include "window_support/backup_dialog.hpp"

#include "window_support/file_names.hpp"
#include "window_support/readability.hpp"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace kestrel {
namespace {

// The backup's mission, or nothing, and why, when it cannot be read.
std::optional<MissionDocument> backup_mission(const Backup& backup, QString& why) {
    std::string bytes;
    if (const Status read = read_backup(backup, bytes); !read.ok()) {
        why = QString::fromStdString(read.message());
        return std::nullopt;
    }
    std::optional<MissionDocument> mission = MissionDocument::from_bytes(std::move(bytes));
    if (!mission)
        why = QObject::tr("The backup %1 holds more lines than the editor can hold.")
                  .arg(text_from_path(backup.file));
    return mission;
}

} // namespace

QString backup_time_text(const Backup& backup) {
    QString when = message_locale().toString(QDateTime::fromSecsSinceEpoch(backup.kept_at),
                                             QLocale::ShortFormat);
    if (backup.sequence > 0)
        when += QStringLiteral(" (%1)").arg(backup.sequence + 1);
    return when;
}

BackupDialog::BackupDialog(EditingSession& session, QWidget* parent)
    : QDialog(parent), session_(session), backup_list_(new QListWidget(this)),
      summary_(new QLabel(this)), changes_(new ChangesList(this)),
      restore_button_(new QPushButton(tr("&Restore"), this)) {
    setWindowTitle(tr("Restore a Backup"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Backups of %1, kept by each save, newest first:")
                                 .arg(text_from_path(session_.file().filename())),
                             this);
    intro->setBuddy(backup_list_);
    backup_list_->setAccessibleName(tr("Backups"));
    layout->addWidget(intro);
    layout->addWidget(backup_list_);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    layout->addWidget(changes_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(restore_button_, QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restore_button_, &QPushButton::clicked, this, &BackupDialog::restore_chosen);
    connect(backup_list_, &QListWidget::currentRowChanged, this, &BackupDialog::show_backup);

    std::filesystem::path folder;
    if (backup_folder(folder).ok())
        backups_ = list_backups(folder, session_.file());
    for (const Backup& backup : backups_)
        backup_list_->addItem(backup_time_text(backup));
    if (backups_.empty()) {
        summary_->setText(tr("No backup of this mission is kept yet: each save keeps the file it "
                             "replaces."));
        restore_button_->setEnabled(false);
    } else {
        backup_list_->setCurrentRow(0);
    }
    resize(640, 420);
}

void BackupDialog::show_backup(int row) {
    changes_->clear();
    restore_button_->setEnabled(false);
    if (row < 0 || row >= static_cast<int>(backups_.size()))
        return;
    QString why;
    const std::optional<MissionDocument> backup = backup_mission(backups_[row], why);
    if (!backup) {
        summary_->setText(why);
        return;
    }
    summary_->setText(tr("Restoring the backup of %1 changes the mission in memory so:")
                          .arg(backup_time_text(backups_[row])));
    changes_->show_changes(session_.document(), *backup, ChangesList::InMemory::old_mission);
    restore_button_->setEnabled(true);
}

void BackupDialog::restore_chosen() {
    const int row = backup_list_->currentRow();
    if (row < 0 || row >= static_cast<int>(backups_.size()))
        return;
    std::string bytes;
    if (const Status read = read_backup(backups_[row], bytes); !read.ok()) {
        QMessageBox::warning(this, tr("Backup not restored"),
                             QString::fromStdString(read.message()));
        return;
    }
    if (!session_.take_lines(bytes,
                             tr("Restore Backup of %1").arg(backup_time_text(backups_[row])))) {
        QMessageBox::warning(this, tr("Backup not restored"),
                             tr("The backup %1 holds more lines than the editor can hold.")
                                 .arg(text_from_path(backups_[row].file)));
        return;
    }
    accept();
}

void restore_a_backup(QWidget& parent, EditingSession& session) {
    BackupDialog dialog(session, &parent);
    dialog.exec();
}

} // namespace kestrel
