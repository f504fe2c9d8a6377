#include "window_support/mission_recovery.hpp"

#include "window_logic/recovery_keeper.hpp"
#include "window_support/file_names.hpp"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <map>
#include <memory>

namespace kestrel {
namespace {

enum class Opening { anew, as_before };

// The keeper of each document's recovery file. The windows share one document and know it by
// reference only, so its keeper is found here. A mission opened for editing gets a new one, and
// so does a document that reads another file or a run whose recovery folder moved.
RecoveryKeeper& keeper_for(const MissionDocument& document, Opening opening = Opening::as_before) {
    static std::map<const MissionDocument*, std::unique_ptr<RecoveryKeeper>> keepers;
    std::unique_ptr<RecoveryKeeper>& keeper = keepers[&document];
    std::filesystem::path folder;
    const bool located = recovery_folder(folder).ok();
    if (opening == Opening::anew || !keeper || keeper->mission_file() != document.file() ||
        (located && keeper->folder() != folder))
        keeper = std::make_unique<RecoveryKeeper>(RecoveryKeeper::for_user(document.file()));
    return *keeper;
}

void tell_once(QWidget* parent, RecoveryKeeper& keeper, const Status& status) {
    if (status.ok() || !keeper.first_failure())
        return;
    QMessageBox::warning(
        parent, QObject::tr("Recovery file not kept"),
        QObject::tr("%1\n\nEditing and saving go on as before, but changes not yet saved to the "
                    "mission file would be lost if the editor were ended before a save. This is "
                    "said only once.")
            .arg(QString::fromStdString(status.message())));
}

bool restore_asked(QWidget* parent, const MissionDocument& document, const Recovery& recovery) {
    const QString when = QLocale::system().toString(
        QDateTime::fromSecsSinceEpoch(recovery.changed_at), QLocale::LongFormat);
    const QString since = mission_changed_since(recovery, document.disk_bytes())
                              ? QObject::tr("The mission file has changed on disk since then.")
                              : QObject::tr("The mission file has not changed since then.");
    QMessageBox box(QMessageBox::Question, QObject::tr("Recovered changes"),
                    QObject::tr("Changes to %1 made on %2 were never saved: the editor ended "
                                "first.\n\n%3\n\nRestore those changes, or discard them?")
                        .arg(text_from_path(document.file()), when, since),
                    QMessageBox::Yes | QMessageBox::Discard, parent);
    box.button(QMessageBox::Yes)->setText(QObject::tr("&Restore"));
    box.button(QMessageBox::Discard)->setText(QObject::tr("&Discard"));
    // Restoring loses nothing: the mission file stays as it is until a save.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
    box.exec();
    return box.clickedButton() != box.button(QMessageBox::Discard);
}

void tell_not_read(QWidget* parent, const QString& why) {
    QMessageBox::warning(parent, QObject::tr("Recovered changes not read"),
                         QObject::tr("%1\n\nThe mission opens as it is on disk; the recovery "
                                     "file is left where it is.")
                             .arg(why));
}

} // namespace

void open_for_editing(QWidget* parent, MissionDocument& document) {
    if (document.file().empty())
        return;
    RecoveryKeeper& keeper = keeper_for(document, Opening::anew);
    std::optional<Recovery> recovery;
    if (Status read = keeper.left_over(recovery); !read.ok()) {
        tell_not_read(parent, QString::fromStdString(read.message()));
        return;
    }
    if (!recovery)
        return;
    if (!restore_asked(parent, document, *recovery)) {
        tell_once(parent, keeper, keeper.discard_left_over());
        return;
    }
    if (!document.restore_lines(recovery->table)) {
        tell_not_read(parent, QObject::tr("The recovery file %1 holds more lines than the editor "
                                          "can hold.")
                                  .arg(text_from_path(keeper.file())));
        return;
    }
    table_changed(parent, document);
}

void table_changed(QWidget* parent, const MissionDocument& document) {
    if (document.file().empty())
        return;
    RecoveryKeeper& keeper = keeper_for(document);
    tell_once(parent, keeper, keeper.follow(document));
}

void changes_discarded(QWidget* parent, const MissionDocument& document) {
    if (document.file().empty())
        return;
    RecoveryKeeper& keeper = keeper_for(document);
    tell_once(parent, keeper, keeper.forget());
}

} // namespace kestrel
