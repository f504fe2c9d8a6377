#include "window_support/merge_dialog.hpp"

#include "compare/change_text.hpp"
#include "storage/file_io.hpp"
#include "window_support/file_names.hpp"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace kestrel {
namespace {

enum Column { line_column, ours_column, theirs_column };

QString text_of(const MergedLines& lines) {
    QStringList texts;
    for (const MergedLine& line : lines)
        texts << QString::fromStdString(utf8_of_mission_text(line.text));
    return texts.isEmpty() ? QObject::tr("(no lines)") : texts.join(QLatin1Char('\n'));
}

// The file as it is on disk now and its identity, taken before it is read so that a change made
// while it is read is noticed again; nothing, and the failure said, when it cannot be read.
std::optional<std::string> read_disk(QWidget* parent, const EditingSession& session,
                                     FileIdentity& identity) {
    identity = identity_of(session.file());
    std::string bytes;
    Status read = read_file(session.file(), bytes);
    if (read.ok() && !MissionDocument::from_bytes(bytes))
        read = Status::failure(QObject::tr("The mission file %1 holds more lines than the editor "
                                           "can hold.")
                                   .arg(text_from_path(session.file()))
                                   .toStdString());
    if (!read.ok()) {
        QMessageBox::warning(parent, QObject::tr("Mission not read"),
                             QString::fromStdString(read.message()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

MergeDialog::MergeDialog(EditingSession& session, std::string disk_bytes,
                         const FileIdentity& identity, QWidget* parent)
    : QDialog(parent), session_(session), disk_bytes_(std::move(disk_bytes)), identity_(identity),
      ours_(session.table_with_pending_edits()), summary_(new QLabel(this)),
      conflicts_(new QTableWidget(this)), result_(new ChangesList(this)),
      apply_(new QPushButton(tr("&Apply Merge"), this)) {
    setWindowTitle(tr("Merge with the File on Disk"));
    const std::optional<MissionDocument> base =
        MissionDocument::from_bytes(session.mission().disk_bytes());
    const std::optional<MissionDocument> theirs = MissionDocument::from_bytes(disk_bytes_);
    merge_ = merge_missions(base ? *base : MissionDocument{}, ours_,
                            theirs ? *theirs : MissionDocument{});
    choices_.assign(merge_.conflicts.size(), MergeSide::ours);

    auto* layout = new QVBoxLayout(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    conflicts_->setAccessibleName(tr("Lines both changed"));
    conflicts_->setColumnCount(3);
    conflicts_->setHorizontalHeaderLabels({tr("Line"), tr("Here"), tr("On Disk")});
    conflicts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    conflicts_->setRowCount(static_cast<int>(merge_.conflicts.size()));
    for (int at = 0; at < conflicts_->rowCount(); ++at) {
        const MergeConflict& conflict = merge_.conflicts[static_cast<std::size_t>(at)];
        conflicts_->setItem(at, line_column,
                            new QTableWidgetItem(QString::number(conflict.base_line)));
        conflicts_->setItem(at, ours_column, new QTableWidgetItem(text_of(conflict.ours)));
        conflicts_->setItem(at, theirs_column, new QTableWidgetItem(text_of(conflict.theirs)));
    }
    conflicts_->horizontalHeader()->setSectionResizeMode(ours_column, QHeaderView::Stretch);
    conflicts_->horizontalHeader()->setSectionResizeMode(theirs_column, QHeaderView::Stretch);
    conflicts_->resizeRowsToContents();
    conflicts_->setVisible(!merge_.conflicts.empty());
    layout->addWidget(conflicts_, 1);
    connect(conflicts_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ours_column || column == theirs_column)
            take(row, column == ours_column ? MergeSide::ours : MergeSide::theirs);
    });
    auto* result_label = new QLabel(tr("What the merge changes in the mission here:"), this);
    result_label->setBuddy(result_);
    layout->addWidget(result_label);
    layout->addWidget(result_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    if (!merge_.conflicts.empty()) {
        connect(buttons->addButton(tr("Take All &Mine"), QDialogButtonBox::ActionRole),
                &QPushButton::clicked, this, [this] { take_all(MergeSide::ours); });
        connect(buttons->addButton(tr("Take All from &Disk"), QDialogButtonBox::ActionRole),
                &QPushButton::clicked, this, [this] { take_all(MergeSide::theirs); });
    }
    buttons->addButton(apply_, QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &MergeDialog::apply);
    refresh();
    resize(760, 520);
}

void MergeDialog::take(int at, MergeSide side) {
    if (at < 0 || at >= static_cast<int>(choices_.size()))
        return;
    choices_[static_cast<std::size_t>(at)] = side;
    refresh();
}

void MergeDialog::take_all(MergeSide side) {
    choices_.assign(choices_.size(), side);
    refresh();
}

void MergeDialog::refresh() {
    for (int at = 0; at < conflicts_->rowCount(); ++at) {
        const bool ours = choices_[static_cast<std::size_t>(at)] == MergeSide::ours;
        for (const int column : {ours_column, theirs_column}) {
            QTableWidgetItem* item = conflicts_->item(at, column);
            const bool chosen = (column == ours_column) == ours;
            QFont font = item->font();
            font.setBold(chosen);
            item->setFont(font);
            item->setToolTip(chosen ? tr("Taken") : tr("Click to take this version"));
        }
    }
    summary_->setText(merge_.conflicts.empty()
                          ? tr("The changes here and those on disk touch other lines: both are "
                               "kept.")
                          : tr("%n place(s) changed both here and on disk, each its own way: "
                               "the version in bold is taken; click the other to take it.",
                               nullptr, static_cast<int>(merge_.conflicts.size())));
    const std::optional<std::string> bytes = merge_.bytes(choices_);
    const std::optional<MissionDocument> merged =
        bytes ? MissionDocument::from_bytes(*bytes) : std::nullopt;
    apply_->setEnabled(merged.has_value());
    if (merged)
        result_->show_changes(ours_, *merged, ChangesList::InMemory::old_mission);
}

void MergeDialog::apply() {
    const std::optional<std::string> bytes = merge_.bytes(choices_);
    if (!bytes || !session_.take_every_pending_edit(this))
        return;
    if (!session_.take_disk_version(disk_bytes_, identity_, *bytes,
                                    tr("Merge with the File on Disk"))) {
        QMessageBox::warning(this, tr("Merge not taken"),
                             tr("The merged mission holds more lines than the editor can hold."));
        return;
    }
    session_.disk_watcher().check();
    accept();
}

bool reload_from_disk(QWidget* parent, EditingSession& session) {
    FileIdentity identity;
    std::optional<std::string> bytes = read_disk(parent, session, identity);
    if (!bytes || !session.take_every_pending_edit(parent))
        return false;
    const std::string table = *bytes;
    if (!session.take_disk_version(std::move(*bytes), identity, table,
                                   QObject::tr("Reload from Disk")))
        return false;
    session.disk_watcher().check();
    return true;
}

bool merge_with_disk(QWidget* parent, EditingSession& session) {
    FileIdentity identity;
    std::optional<std::string> bytes = read_disk(parent, session, identity);
    if (!bytes)
        return false;
    MergeDialog dialog(session, std::move(*bytes), identity, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestrel
