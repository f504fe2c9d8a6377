#include "window_support/editing_session.hpp"

#include "storage/disk_change.hpp"
#include "window_support/backup_saving.hpp"
#include "window_support/changes_dialog.hpp"
#include "window_support/file_names.hpp"
#include "window_support/merge_dialog.hpp"
#include "window_support/session_prompts.hpp"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

namespace kestrel {
namespace {

QString text_of(const Status& status) {
    return QString::fromStdString(status.message());
}

std::vector<PendingEdits> pending_edits_of(const std::vector<PendingEditsSource*>& sources) {
    std::vector<PendingEdits> pending;
    for (const PendingEditsSource* source : sources)
        if (source->has_pending_edits())
            pending.push_back(source->pending_edits());
    return pending;
}

} // namespace

EditingSession::EditingSession(MissionFile mission, QObject* parent)
    : QObject(parent), mission_(std::move(mission)),
      keeper_(RecoveryKeeper::for_user(mission_.file())), disk_watcher_(mission_) {
    undo_stack_.setUndoLimit(most_steps);
    connect(&recovery_writer_, &RecoveryWriter::failed, this, [this](const QString& message) {
        if (keeper_.first_failure())
            tell_recovery_not_kept(QApplication::activeWindow(), message);
    });
}

// The steps go before the mission they would change.
EditingSession::~EditingSession() {
    undo_stack_.clear();
}

bool EditingSession::has_unsaved_changes() const {
    return document().has_unsaved_changes() || has_pending_edits();
}

// While the editors follow a change that took an editor's pending edits, that editor has none,
// whether or not it has followed yet.
bool EditingSession::has_pending_edits() const {
    return std::any_of(sources_.begin(), sources_.end(), [this](const PendingEditsSource* source) {
        return !(told_ && told_->took_pending_edits_of(source->editor())) &&
               source->has_pending_edits();
    });
}

void EditingSession::add_pending_edits_source(PendingEditsSource& source) {
    sources_.push_back(&source);
}

void EditingSession::remove_pending_edits_source(PendingEditsSource& source) {
    std::erase(sources_, &source);
}

void EditingSession::note_typing() {
    if (!file().empty())
        recovery_writer_.keep_soon();
    emit typingChanged();
}

void EditingSession::keep_recovery_now() {
    keep_recovery_file();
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
    const bool table_changed = !edits.empty();
    if (table_changed)
        push_done(std::make_unique<TableChangeStep>(steps_target(), tr("Restore Recovered Changes"),
                                                    std::move(edits), EditorPlace{}));
    // The ended editor's copy goes only once this editor keeps the changes itself.
    const Status kept = has_unsaved_changes()
                            ? keeper_.keep(bytes_with_pending_edits(), mission_.disk_base())
                            : Status::success();
    if (kept.ok())
        static_cast<void>(keeper_.discard(newest));
    else if (keeper_.first_failure())
        tell_recovery_not_kept(parent, text_of(kept));
    emit changed({.kind = MissionChange::Kind::made, .table_changed = table_changed});
}

void EditingSession::change(const std::function<void(MissionDocument&)>& edit,
                            const EditorPlace& place, const QString& name) {
    MissionDocument& document = mission_.document();
    document.start_recording();
    edit(document);
    TableEdits edits = document.stop_recording();
    if (edits.empty())
        return;
    push_done(std::make_unique<TableChangeStep>(
        steps_target(), name.isEmpty() ? tr("Change") : name, std::move(edits), place));
    tell({.kind = MissionChange::Kind::made, .table_changed = true, .place = place});
}

bool EditingSession::take_pending_edits(QWidget* parent, const PendingEdits& edits,
                                        const QString& step_name) {
    MissionChange change{.kind = MissionChange::Kind::made};
    if (!put_pending_edits(parent, {edits}, step_name, change))
        return false;
    tell(change);
    return true;
}

bool EditingSession::put_pending_edits(QWidget* parent, const std::vector<PendingEdits>& pending,
                                       const QString& step_name, MissionChange& change) {
    QStringList problems;
    for (const PendingEdits& edits : pending)
        problems += edits.problems;
    if (!problems.isEmpty() && !write_anyway_asked(parent, problems))
        return false;
    if (pending.empty())
        return true;
    MissionDocument& document = mission_.document();
    document.start_recording();
    QStringList subjects;
    for (const PendingEdits& edits : pending) {
        edits.put(document);
        subjects << edits.subject;
        change.pending_edits_taken.push_back(edits.typed.place.editor);
    }
    TableEdits table_edits = document.stop_recording();
    change.place = pending.front().typed.place;
    change.table_changed = !table_edits.empty();
    if (change.table_changed)
        push_done(std::make_unique<TableChangeStep>(steps_target(),
                                                    step_name.arg(subjects.join(tr(" and "))),
                                                    std::move(table_edits), change.place));
    return true;
}

void EditingSession::drop_typed_edits(const TypedEdits& typed, const QString& subject,
                                      const EditorPlace& went_to) {
    leave_typed_edits(typed, went_to);
    push_done(std::make_unique<TypedEditsDroppedStep>(
        steps_target(), tr("Edits Dropped from %1").arg(subject), typed, went_to));
}

void EditingSession::take_back_typed_edits(const TypedEdits& typed, const QString& subject) {
    // Pushed as done, they are in the fields; what could be redone before stays, under them.
    std::vector<std::unique_ptr<SessionStep>> redone_later;
    for (int at = undo_stack_.index(); at < undo_stack_.count(); ++at)
        redone_later.push_back(
            static_cast<const SessionStep*>(undo_stack_.command(at))->stand_in());
    push_done(std::make_unique<TypedEditsTakenBackStep>(steps_target(),
                                                        tr("Typing in %1").arg(subject), typed));
    const int taken_back_at = undo_stack_.index() - 1;
    for (std::unique_ptr<SessionStep>& step : redone_later)
        undo_stack_.push(step.release());
    undo_stack_.setIndex(taken_back_at);
}

void EditingSession::push_done(std::unique_ptr<SessionStep> step) {
    undo_stack_.push(step.release());
}

std::size_t EditingSession::undo_memory() const {
    std::size_t bytes = 0;
    for (int at = 0; at < undo_stack_.count(); ++at)
        bytes += static_cast<const SessionStep*>(undo_stack_.command(at))->memory();
    return bytes;
}

void EditingSession::take_back_table_edits(const TableEdits& edits, const EditorPlace& place) {
    mission_.document().take_back(edits);
    tell({.kind = MissionChange::Kind::taken_back, .table_changed = true, .place = place});
}

void EditingSession::make_table_edits_again(const TableEdits& edits, const EditorPlace& place) {
    mission_.document().make_again(edits);
    tell({.kind = MissionChange::Kind::made_again, .table_changed = true, .place = place});
}

void EditingSession::leave_typed_edits(const TypedEdits& typed, const EditorPlace& went_to) {
    tell({.kind = MissionChange::Kind::typed_edits_dropped,
          .place = typed.place,
          .typed = typed,
          .went_to = went_to});
}

void EditingSession::bring_back_typed_edits(const TypedEdits& typed) {
    tell({.kind = MissionChange::Kind::typed_edits_brought_back,
          .place = typed.place,
          .typed = typed});
}

void EditingSession::take_out_typed_edits(const TypedEdits& typed) {
    tell({.kind = MissionChange::Kind::typed_edits_taken_back,
          .place = typed.place,
          .typed = typed});
}

void EditingSession::tell(const MissionChange& change) {
    told_ = &change;
    emit changed(change);
    told_ = nullptr;
    keep_recovery_file();
}

void EditingSession::redo() {
    const int steps = undo_stack_.count();
    undo_stack_.redo();
    // QUndoStack says nothing when the step it redid went (typed edits back in their fields):
    // the actions made from it are told here.
    if (undo_stack_.count() < steps) {
        emit undo_stack_.canRedoChanged(undo_stack_.canRedo());
        emit undo_stack_.redoTextChanged(undo_stack_.redoText());
    }
}

bool EditingSession::save(QWidget* parent) {
    return save_pending(parent, {});
}

bool EditingSession::save_with(QWidget* parent, const PendingEdits& edits) {
    return save_pending(parent, {edits});
}

bool EditingSession::save_everything(QWidget* parent) {
    return save_pending(parent, pending_edits_of(sources_));
}

bool EditingSession::take_every_pending_edit(QWidget* parent) {
    MissionChange change{.kind = MissionChange::Kind::made};
    if (!put_pending_edits(parent, pending_edits_of(sources_), tr("Save Changes to %1"), change))
        return false;
    if (!change.pending_edits_taken.empty())
        tell(change);
    return true;
}

bool EditingSession::save_pending(QWidget* parent, const std::vector<PendingEdits>& pending) {
    MissionChange change{.kind = MissionChange::Kind::made};
    if (!put_pending_edits(parent, pending, tr("Save Changes to %1"), change))
        return false;
    const bool written = write_file(parent);
    if (written)
        change.kind = MissionChange::Kind::written;
    if (written || !change.pending_edits_taken.empty())
        tell(change);
    return written;
}

bool EditingSession::write_file(QWidget* parent) {
    // A change made while the user answered is asked about again, a few times at most.
    for (int look = 0;; ++look) {
        const DiskLook found = look_at_disk(mission_);
        if (found.change != DiskChange::none) {
            switch (may_overwrite(parent, file(), found,
                                  [this, parent] { show_changes(parent, *this); })) {
            case OverwriteAnswer::overwrite:
                break;
            case OverwriteAnswer::merge:
                // The merge is shown and taken into the table; the user saves it once seen.
                static_cast<void>(merge_with_disk(parent, *this));
                return false;
            case OverwriteAnswer::cancel:
                return false;
            }
            mission_.expect_disk_as(found.found, found.holds);
        }
        const Status saved = save_keeping_backup(parent, mission_, backup_failure_told_);
        if (saved.ok())
            return true;
        if (!saved.is_changed_on_disk() || look == 3) {
            tell_save_failed(parent, text_of(saved));
            return false;
        }
    }
}

bool EditingSession::take_lines(const std::string& bytes, const QString& name) {
    if (!MissionDocument::from_bytes(bytes))
        return false;
    change([&bytes](MissionDocument& table) { table.restore_lines(bytes); }, {}, name);
    return true;
}

bool EditingSession::take_disk_version(std::string disk_bytes, const FileIdentity& identity,
                                       const std::string& table_bytes, const QString& name) {
    if (!MissionDocument::from_bytes(disk_bytes) || !MissionDocument::from_bytes(table_bytes))
        return false;
    MissionDocument& table = mission_.document();
    table.start_recording();
    mission_.take_disk_version(std::move(disk_bytes), identity, table_bytes);
    TableEdits edits = table.stop_recording();
    if (!edits.empty())
        push_done(std::make_unique<TableChangeStep>(steps_target(), name, std::move(edits),
                                                    EditorPlace{}));
    tell({.kind = MissionChange::Kind::made, .table_changed = !edits.empty()});
    return true;
}

bool EditingSession::may_close(QWidget* parent) {
    if (!has_unsaved_changes())
        return true;
    switch (ask_about_unsaved_changes(parent, mission_,
                                      [this, parent] { show_changes(parent, *this); })) {
    case CloseAnswer::save:
        return save_everything(parent);
    case CloseAnswer::discard:
        tell_recovery_failure(parent, recovery_writer_.forget_now());
        return true;
    case CloseAnswer::cancel:
        return false;
    }
    return false;
}

MissionDocument EditingSession::table_with_pending_edits() const {
    MissionDocument table = document();
    for (const PendingEdits& edits : pending_edits_of(sources_))
        edits.put(table);
    return table;
}

std::string EditingSession::bytes_with_pending_edits() const {
    return has_pending_edits() ? table_with_pending_edits().bytes() : document().bytes();
}

RecoveryContents EditingSession::recovery_contents() const {
    if (!has_unsaved_changes())
        return {};
    return {.table = bytes_with_pending_edits(), .base = mission_.disk_base()};
}

void EditingSession::keep_recovery_file() {
    if (!file().empty())
        tell_recovery_failure(QApplication::activeWindow(), recovery_writer_.keep_now());
}

void EditingSession::tell_recovery_failure(QWidget* parent, const Status& failure) {
    if (!failure.ok() && keeper_.first_failure())
        tell_recovery_not_kept(parent, text_of(failure));
}

} // namespace kestrel
