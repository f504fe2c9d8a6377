#include "window_support/editing_session.hpp"

#include "window_support/file_names.hpp"
#include "window_support/session_prompts.hpp"

#include <QApplication>

namespace kestrel {
namespace {

QString text_of(const Status& status) {
    return QString::fromStdString(status.message());
}

} // namespace

EditingSession::EditingSession(MissionFile mission, QObject* parent)
    : QObject(parent), mission_(std::move(mission)),
      keeper_(RecoveryKeeper::for_user(mission_.file())) {}

void EditingSession::offer_recovered_changes(QWidget* parent) {
    if (file().empty())
        return;
    std::optional<Recovery> recovery;
    if (Status read = keeper_.left_over(recovery); !read.ok()) {
        tell_recovery_not_read(parent, text_of(read));
        return;
    }
    if (!recovery)
        return;
    if (!restore_asked(parent, mission_, *recovery)) {
        if (Status discarded = keeper_.discard_left_over();
            !discarded.ok() && keeper_.first_failure())
            tell_recovery_not_kept(parent, text_of(discarded));
        return;
    }
    const std::uint64_t before = document().revision();
    if (!mission_.document().restore_lines(recovery->table)) {
        tell_recovery_not_read(parent, tr("The recovery file %1 holds more lines than the editor "
                                          "can hold.")
                                           .arg(text_from_path(keeper_.file())));
        return;
    }
    if (document().revision() != before) {
        keep_recovery_file();
        emit changed();
    }
}

void EditingSession::change(const std::function<void(MissionDocument&)>& edit) {
    const std::uint64_t before = document().revision();
    edit(mission_.document());
    if (document().revision() == before)
        return;
    keep_recovery_file();
    emit changed();
}

bool EditingSession::save(QWidget* parent) {
    if (!may_overwrite(parent, mission_))
        return false;
    if (const Status saved = mission_.save(); !saved.ok()) {
        tell_save_failed(parent, text_of(saved));
        return false;
    }
    keep_recovery_file();
    emit changed();
    return true;
}

bool EditingSession::may_close(QWidget* parent, bool fields_edited,
                               const std::function<bool()>& save_all) {
    if (!has_unsaved_changes() && !fields_edited)
        return true;
    switch (ask_about_unsaved_changes(parent, mission_)) {
    case CloseAnswer::save:
        return save_all();
    case CloseAnswer::discard:
        if (Status forgotten = keeper_.forget(); !forgotten.ok() && keeper_.first_failure())
            tell_recovery_not_kept(parent, text_of(forgotten));
        return true;
    case CloseAnswer::cancel:
        return false;
    }
    return false;
}

void EditingSession::keep_recovery_file() {
    if (file().empty())
        return;
    if (Status kept = keeper_.follow(mission_); !kept.ok() && keeper_.first_failure())
        tell_recovery_not_kept(QApplication::activeWindow(), text_of(kept));
}

} // namespace kestrel
