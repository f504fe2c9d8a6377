#pragma once

#include "document/mission_document.hpp"
#include "recovery/recovery_keeper.hpp"
#include "storage/mission_file.hpp"
#include "window_logic/mission_change.hpp"
#include "window_support/disk_watcher.hpp"
#include "window_support/pending_edits.hpp"
#include "window_support/recovery_writer.hpp"
#include "window_support/session_steps.hpp"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kestrel {

// The mission open for editing: it owns the mission in memory, its undo history and its recovery
// file, performs every change of the table and every write of it, and tells each change once
// (changed()). The windows that show the mission follow it; none of them changes the table
// behind its back, and it never calls into a window to finish its work: the windows hand it what
// their fields hold as values.
class EditingSession : public QObject, private StepTarget {
    Q_OBJECT

  public:
    // The undo history keeps this many steps, the oldest going first.
    static constexpr int most_steps = 10000;

    explicit EditingSession(MissionFile mission, QObject* parent = nullptr);
    ~EditingSession() override;

    [[nodiscard]] const MissionFile& mission() const { return mission_; }
    [[nodiscard]] const MissionDocument& document() const { return mission_.document(); }
    [[nodiscard]] const std::filesystem::path& file() const { return mission_.file(); }

    // Whether the mission in memory differs from its file, or an editor's fields hold edits not
    // yet in it.
    [[nodiscard]] bool has_unsaved_changes() const;

    // The editors, whose pending edits count as the mission's own. An editor adds itself when it
    // is made and removes itself before it goes.
    void add_pending_edits_source(PendingEditsSource& source);
    void remove_pending_edits_source(PendingEditsSource& source);
    // The user typed into an editor's fields: its pending edits may have come, changed or gone.
    // typingChanged() is emitted, and the recovery file follows soon, off the window's thread.
    void note_typing();
    // The recovery file takes what is not yet in it at once: the program is about to end.
    void keep_recovery_now();
    [[nodiscard]] const RecoveryWriter& recovery_writer() const { return recovery_writer_; }

    // Call once, before an editor shows the mission. When an earlier run left changes to it that
    // were never saved, asks whether to restore them (the table takes them and counts as changed;
    // the mission file is not touched until a save) or to discard them (their recovery file is
    // removed).
    void offer_recovered_changes(QWidget* parent);

    // A change of the table: edit changes it, and when anything changed it becomes a step of the
    // undo history named name, whose place the editors show again when it is undone or redone.
    void change(const std::function<void(MissionDocument&)>& edit, const EditorPlace& place = {},
                const QString& name = {});

    // An editor's Save Changes: its pending edits go into the table as one step, named step_name
    // with their subject for %1 ("Auto Save of %1"). First asks about the values the game would
    // misread; false, and nothing changed, when the user chose not to write them.
    bool take_pending_edits(QWidget* parent, const PendingEdits& edits, const QString& step_name);

    // The editor that shows typed goes to went_to without saving them: a step, which Undo takes
    // back by bringing them back where they were typed. The editor follows changed().
    void drop_typed_edits(const TypedEdits& typed, const QString& subject,
                          const EditorPlace& went_to);
    // Undo of edits typed but not in the table: they leave their editor's fields, which the
    // editor shows as the table holds them; the next Redo brings them back, before any step
    // undone earlier.
    void take_back_typed_edits(const TypedEdits& typed, const QString& subject);

    // The undo history: its actions are disabled when there is nothing to undo or redo, and name
    // the step.
    [[nodiscard]] QUndoStack& undo_stack() { return undo_stack_; }
    [[nodiscard]] bool can_undo() const { return undo_stack_.canUndo(); }
    // The memory the steps take, roughly, in bytes.
    [[nodiscard]] std::size_t undo_memory() const;
    void undo() { undo_stack_.undo(); }
    void redo();

    // Writes the table to the mission's file. First looks at the file: when another program
    // changed or removed it since it was read or last written here, asks whether to overwrite
    // it, Cancel being the default; Cancel writes nothing and keeps the table. A failure is shown
    // over parent, naming the file and the reason; the table keeps its values so that the user
    // can try again. True when the file was written.
    bool save(QWidget* parent);
    // The same, after the table took one editor's pending edits as its Save Changes does.
    bool save_with(QWidget* parent, const PendingEdits& edits);
    // The same, after the table took every editor's pending edits: what Ctrl+S and the close
    // question's Save do.
    bool save_everything(QWidget* parent);

    // The table takes a backup's bytes (or any mission's) as one step named name; the file is not
    // written. False, and nothing changed, when they do not fit the table.
    bool take_lines(const std::string& bytes, const QString& name);

    // The file as it is on disk now, disk_bytes found at identity, becomes what the table was read
    // from, and the table takes table_bytes: the disk's own bytes for a reload, a merge of them
    // with the table for a merge. One step named name: Undo brings back the table as it was,
    // which then counts as unsaved against the file now. False, and nothing changed, when either
    // does not fit the table.
    bool take_disk_version(std::string disk_bytes, const FileIdentity& identity,
                           const std::string& table_bytes, const QString& name);

    // Every editor's pending edits go into the table as one step, as a save takes them, without a
    // write; false, and nothing changed, when the user chose not to write values the game would
    // misread.
    bool take_every_pending_edit(QWidget* parent);

    // Notices changes of the mission file by other programs.
    [[nodiscard]] DiskWatcher& disk_watcher() { return disk_watcher_; }

    // The table with every editor's pending edits put in: what a save of everything would write.
    [[nodiscard]] MissionDocument table_with_pending_edits() const;

    // Asks the unit editor to show the unit whose header is at header_line (unitShowRequested).
    void show_unit(int header_line) { emit unitShowRequested(header_line); }

    // Asks, when there are unsaved changes, whether to save them (save_everything), discard them
    // or cancel. True when the mission may close (saved, discarded, or nothing to save).
    bool may_close(QWidget* parent);

  signals:
    // A change was made, undone or redone, or the file was written: once for each.
    void changed(const kestrel::MissionChange& change);
    // The user typed: whether there are unsaved changes may have changed.
    void typingChanged();
    // A list of changes asks for a unit to be shown.
    void unitShowRequested(int header_line);

  private:
    void take_back_table_edits(const TableEdits& edits, const EditorPlace& place) override;
    void make_table_edits_again(const TableEdits& edits, const EditorPlace& place) override;
    void leave_typed_edits(const TypedEdits& typed, const EditorPlace& went_to) override;
    void bring_back_typed_edits(const TypedEdits& typed) override;
    void take_out_typed_edits(const TypedEdits& typed) override;

    [[nodiscard]] StepTarget& steps_target() { return *this; }
    // Tells the editors, who follow, and then keeps the recovery file.
    void tell(const MissionChange& change);
    // The pending edits go into the table as one step, named step_name with their subjects for
    // %1; false, and nothing changed, when the user chose not to write values the game would
    // misread. change says what the table took.
    bool put_pending_edits(QWidget* parent, const std::vector<PendingEdits>& pending,
                           const QString& step_name, MissionChange& change);
    // Writes the file after one look at it; true when written.
    bool write_file(QWidget* parent);
    bool save_pending(QWidget* parent, const std::vector<PendingEdits>& pending);
    void push_done(std::unique_ptr<SessionStep> step);

    [[nodiscard]] bool has_pending_edits() const;
    // The table with every editor's pending edits put in, as the recovery file keeps it.
    [[nodiscard]] std::string bytes_with_pending_edits() const;
    [[nodiscard]] RecoveryContents recovery_contents() const;
    // A recovery file that cannot be written is said once; editing and saving go on.
    void keep_recovery_file();
    void tell_recovery_failure(QWidget* parent, const Status& failure);

    MissionFile mission_;
    RecoveryKeeper keeper_;
    // Goes before the keeper it writes with.
    RecoveryWriter recovery_writer_{keeper_, [this] { return recovery_contents(); }};
    DiskWatcher disk_watcher_;
    QUndoStack undo_stack_;
    std::vector<PendingEditsSource*> sources_;
    // The change the editors are following while they are told it.
    const MissionChange* told_ = nullptr;
    bool backup_failure_told_ = false;
};

} // namespace kestrel
