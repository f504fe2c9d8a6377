#include "window_support/session_prompts.hpp"

#include "recovery/recovery_keeper.hpp"
#include "window_support/file_names.hpp"
#include "window_support/readability.hpp"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>

namespace kestrel {
namespace {

// Runs the box until it is answered with another button than "Show Changes", which shows them
// each time it is pressed.
void ask_showing_changes(QMessageBox& box, const ShowChanges& show_changes) {
    QPushButton* show = box.addButton(QObject::tr("Show C&hanges"), QMessageBox::ActionRole);
    for (;;) {
        box.exec();
        if (box.clickedButton() != show)
            return;
        show_changes();
    }
}

} // namespace

OverwriteAnswer may_overwrite(QWidget* parent, const std::filesystem::path& mission_file,
                              const DiskLook& look, const ShowChanges& show_changes) {
    const QString file = text_from_path(mission_file);
    QString what;
    switch (look.change) {
    case DiskChange::missing:
        what = QObject::tr("The mission file %1 has changed on disk since it was read: it is no "
                           "longer there.")
                   .arg(file);
        break;
    case DiskChange::linked:
        // The link may point at any file of the user's: it is replaced, never written through.
        what = QObject::tr("The mission file %1 has changed on disk since it was read: a symbolic "
                           "link to %2 stands in its place. Overwrite replaces the link with the "
                           "mission, and leaves %2 as it is.")
                   .arg(file, text_from_path(look.found.link));
        break;
    default:
        what = QObject::tr("The mission file %1 has changed on disk since it was read: another "
                           "program wrote to it.")
                   .arg(file);
        break;
    }
    QMessageBox box(QMessageBox::Warning, QObject::tr("Mission changed on disk"),
                    what + QObject::tr("\n\nOverwrite it with the mission as edited here?"),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QObject::tr("&Overwrite"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const QPushButton* merge = look.change == DiskChange::changed
                                   ? box.addButton(QObject::tr("&Merge"), QMessageBox::ActionRole)
                                   : nullptr;
    ask_showing_changes(box, show_changes);
    if (merge && box.clickedButton() == merge)
        return OverwriteAnswer::merge;
    return box.clickedButton() == box.button(QMessageBox::Save) ? OverwriteAnswer::overwrite
                                                                : OverwriteAnswer::cancel;
}

CloseAnswer ask_about_unsaved_changes(QWidget* parent, const MissionFile& mission,
                                      const ShowChanges& show_changes) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Unsaved changes"),
                    QObject::tr("The mission %1 has changes that are not saved to the file.\n"
                                "Do you want to save them?")
                        .arg(text_from_path(mission.file())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Each answer has its Alt key, whatever captions the desktop's theme would give.
    box.button(QMessageBox::Save)->setText(QObject::tr("&Save"));
    box.button(QMessageBox::Discard)->setText(QObject::tr("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QObject::tr("&Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    ask_showing_changes(box, show_changes);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save:
        return CloseAnswer::save;
    case QMessageBox::Discard:
        return CloseAnswer::discard;
    default:
        return CloseAnswer::cancel;
    }
}

RecoveryAnswer ask_about_recovered_changes(QWidget* parent, const MissionFile& mission,
                                           const Recovery& recovery) {
    const QString when = message_locale().toString(
        QDateTime::fromSecsSinceEpoch(recovery.changed_at), QLocale::LongFormat);
    const bool changed_since = mission_changed_since(recovery, mission.disk_base());
    const QString since =
        changed_since
            ? QObject::tr("The mission file has changed on disk since then: restored, those "
                          "changes stand on the file as it was, and a save asks before it "
                          "overwrites the file as it is now.")
            : QObject::tr("The mission file has not changed since then.");
    QMessageBox box(QMessageBox::Question, QObject::tr("Recovered changes"),
                    QObject::tr("Changes to %1 made on %2 were never saved: the editor ended "
                                "first.\n\n%3\n\nRestore those changes, or discard them?")
                        .arg(text_from_path(mission.file()), when, since),
                    QMessageBox::Yes | QMessageBox::Discard, parent);
    box.button(QMessageBox::Yes)->setText(QObject::tr("&Restore"));
    box.button(QMessageBox::Discard)->setText(QObject::tr("&Discard"));
    QPushButton* later = nullptr;
    if (changed_since) {
        // Neither answer is safe to give unread: the choice waits, and the recovery file stays.
        later = box.addButton(QObject::tr("Decide &Later"), QMessageBox::RejectRole);
        box.setDefaultButton(later);
        box.setEscapeButton(later);
    } else {
        // Restoring loses nothing: the mission file stays as it is until a save.
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Yes);
    }
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Discard))
        return RecoveryAnswer::discard;
    if (later && box.clickedButton() == later)
        return RecoveryAnswer::later;
    return RecoveryAnswer::restore;
}

void tell_recovery_not_read(QWidget* parent, const QString& why) {
    QMessageBox::warning(parent, QObject::tr("Recovered changes not read"),
                         QObject::tr("%1\n\nThe mission opens as it is on disk.").arg(why));
}

void tell_recovery_not_kept(QWidget* parent, const QString& why) {
    QMessageBox::warning(
        parent, QObject::tr("Recovery file not kept"),
        QObject::tr("%1\n\nEditing and saving go on as before, but changes not yet saved to the "
                    "mission file would be lost if the editor were ended before a save. This is "
                    "said only once.")
            .arg(why));
}

bool write_anyway_asked(QWidget* parent, const QStringList& problems) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Values the game would misread"),
                    QObject::tr("%1\n\nWrite them into the mission as they stand?")
                        .arg(problems.join(QLatin1Char('\n'))),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QObject::tr("&Write Them"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

void tell_backup_not_kept(QWidget* parent, const QString& why) {
    QMessageBox::warning(parent, QObject::tr("Backup not kept"),
                         QObject::tr("%1\n\nThe mission file was written, but the file it "
                                     "replaced was not kept as a backup. This is said only once.")
                             .arg(why));
}

void tell_save_failed(QWidget* parent, const QString& why) {
    QMessageBox::warning(parent, QObject::tr("Save failed"), why);
}

} // namespace kestrel
