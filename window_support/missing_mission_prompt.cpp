#include "window_support/missing_mission_prompt.hpp"

#include "recovery/recovery_keeper.hpp"
#include "window_support/file_names.hpp"
#include "window_support/readability.hpp"

#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>

#include <system_error>
#include <vector>

namespace kestrel {

AskWhereToSave where_to_save_asked_over(QWidget* parent) {
    return [parent](const std::filesystem::path& suggested) {
        const QString chosen = QFileDialog::getSaveFileName(
            parent, QObject::tr("Save the Changes as a Mission File"), text_from_path(suggested),
            QObject::tr("Mission files (*.ota);;All files (*)"));
        return chosen.isEmpty() ? std::filesystem::path() : path_from_text(chosen);
    };
}

ChangesOfMissingMission offer_changes_of_missing_mission(QWidget* parent,
                                                         const std::filesystem::path& mission_file,
                                                         const AskWhereToSave& where_to) {
    std::error_code error;
    if (mission_file.empty() ||
        std::filesystem::exists(std::filesystem::symlink_status(mission_file, error)))
        return {};
    RecoveryKeeper keeper = RecoveryKeeper::for_user(mission_file);
    std::vector<LeftRecovery> left;
    std::vector<std::filesystem::path> set_aside;
    static_cast<void>(keeper.left_over(left, set_aside));
    if (left.empty())
        return {};
    LeftRecovery& newest = left.front();
    const QString when = message_locale().toString(
        QDateTime::fromSecsSinceEpoch(newest.recovery.changed_at), QLocale::LongFormat);
    QMessageBox box(QMessageBox::Warning, QObject::tr("Changes to a missing mission"),
                    QObject::tr("The mission file %1 is no longer there. Changes to it made on %2 "
                                "were never saved: they are kept in %3.\n\nSave them as a mission "
                                "file elsewhere?")
                        .arg(text_from_path(mission_file), when, text_from_path(newest.file)),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QObject::tr("&Save As..."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    for (;;) {
        if (box.exec() != QMessageBox::Save)
            return {.saved_to = {}, .kept_in = newest.file};
        const std::filesystem::path chosen = where_to(mission_file);
        if (chosen.empty())
            return {.saved_to = {}, .kept_in = newest.file};
        const Status saved = keeper.save_elsewhere(newest, chosen);
        if (saved.ok())
            return {.saved_to = chosen, .kept_in = {}};
        // Asked again: another place may take them.
        QMessageBox::warning(parent, QObject::tr("Save failed"),
                             QString::fromStdString(saved.message()));
    }
}

} // namespace kestrel
