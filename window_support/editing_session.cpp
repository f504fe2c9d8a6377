#include "window_support/editing_session.hpp"

#include "storage/disk_change.hpp"
#include "window_support/file_names.hpp"
#include "window_support/session_prompts.hpp"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace kestrel {
namespace {

QString text_of(const Status& status) {
    return QString::fromStdString(status.message());
}

} // namespace

EditingSession::EditingSession(MissionFile mission, QObject* parent)
    : QObject(parent), mission_(std::move(mission)),
      keeper_(RecoveryKeeper::for_user(mission_.file())) {}

bool EditingSession::has_unsaved_changes() const {
    return document().has_unsaved_changes() || has_typed_edits();
}

bool EditingSession::has_typed_edits() const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const TypedFields* fields) { return fields->has_typed_edits(); });
}

void EditingSession::add_fields(TypedFields& fields) {
    fields_.push_back(&fields);
}

void EditingSession::remove_fields(TypedFields& fields) {
    std::erase(fields_, &fields);
}

void EditingSession::fields_edited() {
    keep_recovery_file();
    emit unsavedChangesChanged();
}

void EditingSession::offer_recovered_changes(QWidget* parent) {
    if (file().empty())
        return;
    std::vector<LeftRecovery> left;
    std::vector<std::filesystem::path> set_aside;
    if (Status read = keeper_.left_over(left, set_aside); !read.ok() && keeper_.first_failure())
        tell_recovery_not_read(parent, text_of(read));
    for (const std::filesystem::path& aside : set_aside)
        tell_recovery_not_read(parent, tr("A recovery file of this mission is damaged: it was set "
                                          "aside as %1.")
                                           .arg(text_from_path(aside)));
    if (left.empty())
        return;
    LeftRecovery newest = std::move(left.front());
    // The file holds those very changes (a save that was cut short, and finished since): there is
    // nothing to restore or lose. The table is read only when its size says it may be.
    if (newest.table_size == mission_.disk_bytes().size() &&
        RecoveryKeeper::read_table(newest).ok() && newest.recovery.table == mission_.disk_bytes()) {
        static_cast<void>(keeper_.discard(newest));
        return;
    }
    switch (ask_about_recovered_changes(parent, mission_, newest.recovery)) {
    case RecoveryAnswer::discard:
        if (Status discarded = keeper_.discard(newest); !discarded.ok() && keeper_.first_failure())
            tell_recovery_not_kept(parent, text_of(discarded));
        return;
    case RecoveryAnswer::later:
        return;
    case RecoveryAnswer::restore:
        break;
    }
    if (Status read = RecoveryKeeper::read_table(newest); !read.ok()) {
        tell_recovery_not_read(parent, text_of(read));
        return;
    }
    mission_.document().start_recording();
    const bool restored = mission_.restore(
        newest.recovery.table, DiskBase{newest.recovery.base_size, newest.recovery.base_digest});
    TableEdits edits = mission_.document().stop_recording();
    if (!restored) {
        tell_recovery_not_read(parent, tr("The recovery file %1 holds more lines than the editor "
                                          "can hold.")
                                           .arg(text_from_path(newest.file)));
        return;
    }
    if (!edits.empty())
        history_.push({.table = std::move(edits), .place = {}, .typed = {}, .place_after = {}});
    // The ended editor's copy goes only once this editor keeps the changes itself.
    const Status kept = has_unsaved_changes()
                            ? keeper_.keep(bytes_with_typed_edits(), mission_.disk_base())
                            : Status::success();
    if (kept.ok())
        static_cast<void>(keeper_.discard(newest));
    else if (keeper_.first_failure())
        tell_recovery_not_kept(parent, text_of(kept));
    emit changed();
}

void EditingSession::change(const std::function<void(MissionDocument&)>& edit,
                            const EditorPlace& place) {
    MissionDocument& document = mission_.document();
    document.start_recording();
    edit(document);
    TableEdits edits = document.stop_recording();
    if (edits.empty())
        return;
    history_.push({.table = std::move(edits), .place = place, .typed = {}, .place_after = {}});
    keep_recovery_file();
    emit changed();
}

void EditingSession::typed_edits_dropped(UndoStep step) {
    history_.push(std::move(step));
}

void EditingSession::typed_edits_taken_back(UndoStep step) {
    history_.push_undone(std::move(step));
    keep_recovery_file();
    emit unsavedChangesChanged();
}

void EditingSession::undo() {
    const UndoStep* step = history_.undo();
    if (!step)
        return;
    mission_.document().take_back(step->table);
    keep_recovery_file();
    if (!step->table.empty())
        emit changed();
    emit stepTakenBack(*step);
    emit unsavedChangesChanged();
}

void EditingSession::redo() {
    const UndoStep* step = history_.redo();
    if (!step)
        return;
    mission_.document().make_again(step->table);
    keep_recovery_file();
    if (!step->table.empty())
        emit changed();
    const bool typed_back = step->typed && !step->place_after;
    emit stepMadeAgain(*step);
    if (typed_back)
        history_.forget_last_done();
    emit unsavedChangesChanged();
}

bool EditingSession::save(QWidget* parent) {
    // A change made while the save was written is asked about again, a few times at most.
    for (int look = 0;; ++look) {
        if (change_on_disk(mission_) != DiskChange::none) {
            if (!may_overwrite(parent, mission_))
                return false;
            mission_.expect_disk_as_it_is();
        }
        const Status saved = mission_.save();
        if (saved.ok())
            break;
        if (!saved.is_changed_on_disk() || look == 3) {
            tell_save_failed(parent, text_of(saved));
            return false;
        }
    }
    keep_recovery_file();
    emit changed();
    emit saved();
    return true;
}

bool EditingSession::save_everything(QWidget* parent) {
    // Copied first: saving an editor's edits may change what the others hold.
    const std::vector<TypedFields*> editors = fields_;
    for (TypedFields* fields : editors)
        if (fields->has_typed_edits() && !fields->save_typed_edits())
            return false;
    return save(parent);
}

bool EditingSession::may_close(QWidget* parent) {
    if (!has_unsaved_changes())
        return true;
    switch (ask_about_unsaved_changes(parent, mission_)) {
    case CloseAnswer::save:
        return save_everything(parent);
    case CloseAnswer::discard:
        if (Status forgotten = keeper_.forget(); !forgotten.ok() && keeper_.first_failure())
            tell_recovery_not_kept(parent, text_of(forgotten));
        return true;
    case CloseAnswer::cancel:
        return false;
    }
    return false;
}

std::string EditingSession::bytes_with_typed_edits() const {
    if (!has_typed_edits())
        return document().bytes();
    MissionDocument table = document();
    for (const TypedFields* fields : fields_)
        if (fields->has_typed_edits())
            fields->put_typed_edits(table);
    return table.bytes();
}

void EditingSession::keep_recovery_file() {
    if (file().empty())
        return;
    const Status kept = has_unsaved_changes()
                            ? keeper_.keep(bytes_with_typed_edits(), mission_.disk_base())
                            : keeper_.forget();
    if (!kept.ok() && keeper_.first_failure())
        tell_recovery_not_kept(QApplication::activeWindow(), text_of(kept));
}

} // namespace kestrel
