#include "window_support/mission_saving.hpp"

#include "document/disk_change.hpp"
#include "window_support/file_names.hpp"
#include "window_support/mission_recovery.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kestrel {
namespace {

// True when the file may be written: it holds what was read or last written here, or the user
// chose to overwrite what another program put there.
bool may_overwrite(QWidget* parent, const MissionDocument& document) {
    const DiskChange change = change_on_disk(document);
    if (change == DiskChange::none)
        return true;
    const QString file = text_from_path(document.file());
    const QString what =
        change == DiskChange::missing
            ? QObject::tr("The mission file %1 has changed on disk since it was read: it is no "
                          "longer there.")
                  .arg(file)
            : QObject::tr("The mission file %1 has changed on disk since it was read: another "
                          "program wrote to it.")
                  .arg(file);
    QMessageBox box(QMessageBox::Warning, QObject::tr("Mission changed on disk"),
                    what + QObject::tr("\n\nOverwrite it with the mission as edited here?"),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QObject::tr("&Overwrite"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

} // namespace

bool save_mission(QWidget* parent, MissionDocument& document) {
    if (!may_overwrite(parent, document))
        return false;
    const Status saved = document.save();
    if (!saved.ok()) {
        QMessageBox::warning(parent, QObject::tr("Save failed"),
                             QString::fromStdString(saved.message()));
        return false;
    }
    table_changed(parent, document);
    return true;
}

bool may_close(QWidget* parent, MissionDocument& document, bool fields_edited,
               const std::function<bool()>& save) {
    if (!document.has_unsaved_changes() && !fields_edited)
        return true;
    const auto answer = QMessageBox::warning(
        parent, QObject::tr("Unsaved changes"),
        QObject::tr("The mission %1 has changes that are not saved to the file.\n"
                    "Do you want to save them?")
            .arg(text_from_path(document.file())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    if (answer != QMessageBox::Discard)
        return false;
    changes_discarded(parent, document);
    return true;
}

} // namespace kestrel
