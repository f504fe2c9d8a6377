#include "window_support/changes_dialog.hpp"

#include "storage/file_io.hpp"
#include "window_support/file_names.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace kestrel {

ChangesDialog::ChangesDialog(EditingSession& session, QWidget* parent)
    : QDialog(parent), changes_(new ChangesList(this)), summary_(new QLabel(this)) {
    setWindowTitle(tr("Show Changes"));
    const QString file = text_from_path(session.file());
    auto* layout = new QVBoxLayout(this);
    summary_->setWordWrap(true);
    summary_->setBuddy(changes_);
    layout->addWidget(summary_);
    layout->addWidget(changes_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(changes_, &ChangesList::unitChosen, this,
            [this, in_session = &session](int header_line) {
                accept();
                in_session->show_unit(header_line);
            });

    const MissionDocument in_memory = session.table_with_pending_edits();
    std::string bytes;
    std::optional<MissionDocument> on_disk;
    if (std::error_code missing; !std::filesystem::exists(session.file(), missing)) {
        summary_->setText(tr("The mission file %1 is no longer on disk: a save writes every "
                             "line.")
                              .arg(file));
        on_disk.emplace();
    } else if (const Status read = read_file(session.file(), bytes); !read.ok()) {
        summary_->setText(QString::fromStdString(read.message()));
        return;
    } else if (on_disk = MissionDocument::from_bytes(std::move(bytes)); !on_disk) {
        summary_->setText(
            tr("The mission file %1 holds more lines than the editor can hold.").arg(file));
        return;
    } else {
        summary_->setText(
            tr("What a save would change in %1, with the edits in the fields:").arg(file));
    }
    changes_->show_changes(*on_disk, in_memory, ChangesList::InMemory::new_mission);
    resize(640, 420);
}

QString ChangesDialog::summary() const {
    return summary_->text();
}

void show_changes(QWidget* parent, EditingSession& session) {
    ChangesDialog dialog(session, parent);
    dialog.exec();
}

} // namespace kestrel
