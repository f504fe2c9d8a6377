#include "window_support/mission_saving.hpp"

#include "window_support/file_names.hpp"

#include <QMessageBox>
#include <QString>

namespace kestrel {

bool save_mission(QWidget* parent, MissionDocument& document) {
    const Status saved = document.save();
    if (!saved.ok())
        QMessageBox::warning(parent, QObject::tr("Save failed"),
                             QString::fromStdString(saved.message()));
    return saved.ok();
}

bool may_close(QWidget* parent, MissionDocument& document) {
    if (!document.has_unsaved_changes())
        return true;
    const auto answer = QMessageBox::warning(
        parent, QObject::tr("Unsaved changes"),
        QObject::tr("The mission %1 has changes that are not saved to the file.\n"
                    "Do you want to save them?")
            .arg(text_from_path(document.file())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save_mission(parent, document);
    return answer == QMessageBox::Discard;
}

} // namespace kestrel
