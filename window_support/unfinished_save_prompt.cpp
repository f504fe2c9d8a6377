#include "window_support/unfinished_save_prompt.hpp"

#include "storage/unfinished_save.hpp"
#include "window_support/file_names.hpp"
#include "window_support/readability.hpp"

#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>

namespace kestrel {
namespace {

QString number(std::uint64_t value) {
    return message_locale().toString(static_cast<qulonglong>(value));
}

// How the mission file stands against the whole copy.
QString mission_against_copy(const UnfinishedSave& save) {
    if (!save.mission_exists)
        return QObject::tr("The mission file is no longer there.");
    if (save.mission_holds_all_of_it)
        return QObject::tr("The mission file holds all of it and %1 bytes more after it, left "
                           "from the mission as it was.")
            .arg(number(save.mission_size - save.copy_size));
    if (save.first_different_line == 0)
        return QObject::tr("The mission file holds %1 bytes, the copy %2.")
            .arg(number(save.mission_size), number(save.copy_size));
    return QObject::tr("The mission file differs from it from line %1 on; it holds %2 bytes, the "
                       "copy %3.")
        .arg(number(save.first_different_line), number(save.mission_size), number(save.copy_size));
}

} // namespace

void offer_unfinished_save(QWidget* parent, MissionFile& mission) {
    if (mission.file().empty())
        return;
    const std::vector<UnfinishedSave> found = unfinished_saves_of(mission.file());
    if (found.empty())
        return;
    const UnfinishedSave& newest = found.front();
    const QString when = message_locale().toString(QDateTime::fromSecsSinceEpoch(newest.written_at),
                                                   QLocale::LongFormat);
    QMessageBox box(
        QMessageBox::Warning, QObject::tr("Unfinished save"),
        QObject::tr("A save of %1 on %2 did not finish: it was rewriting the file in place when "
                    "the editor ended or the disk failed. The whole mission it was writing is in "
                    "%3.\n\n%4\n\nTake that copy as the mission (the save is finished with it), "
                    "delete the copy, or decide later (the mission opens as it is on disk, and "
                    "the copy stays)?")
            .arg(text_from_path(mission.file()), when, text_from_path(newest.copy),
                 mission_against_copy(newest)),
        QMessageBox::Yes | QMessageBox::Discard, parent);
    box.button(QMessageBox::Yes)->setText(QObject::tr("&Take the Copy"));
    box.button(QMessageBox::Discard)->setText(QObject::tr("&Delete the Copy"));
    // Neither answer is safe to give unread: the copy may be the only whole mission there is.
    QPushButton* later = box.addButton(QObject::tr("Decide &Later"), QMessageBox::RejectRole);
    box.setDefaultButton(later);
    box.setEscapeButton(later);
    box.exec();
    Status done = Status::success();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        done = finish_unfinished_save(mission, newest);
    else if (box.clickedButton() == box.button(QMessageBox::Discard))
        done = discard_unfinished_save(newest);
    if (!done.ok())
        QMessageBox::warning(parent, QObject::tr("Unfinished save"),
                             QString::fromStdString(done.message()));
}

} // namespace kestrel
