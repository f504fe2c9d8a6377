#pragma once

#include "document/mission_document.hpp"
#include "recovery/recovery_keeper.hpp"
#include "storage/mission_file.hpp"
#include "window_logic/undo_history.hpp"
#include "window_support/typed_fields.hpp"

#include <QObject>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace kestrel {

// The mission open for editing: it owns the mission in memory, its undo history and its recovery
// file, performs every change of the table and every write of it, and signals each. The windows
// that show the mission follow its signals; none of them changes the table behind its back.
class EditingSession : public QObject {
    Q_OBJECT

  public:
    explicit EditingSession(MissionFile mission, QObject* parent = nullptr);

    [[nodiscard]] const MissionFile& mission() const { return mission_; }
    [[nodiscard]] const MissionDocument& document() const { return mission_.document(); }
    [[nodiscard]] const std::filesystem::path& file() const { return mission_.file(); }

    // Whether the mission in memory differs from its file, or an editor's fields hold edits not
    // yet in it.
    [[nodiscard]] bool has_unsaved_changes() const;

    // The editors' fields, whose typed edits count as the mission's own. An editor adds its fields
    // when it is made and removes them before it goes, and says when they change.
    void add_fields(TypedFields& fields);
    void remove_fields(TypedFields& fields);
    void fields_edited();

    // Call once, before an editor shows the mission. When an earlier run left changes to it that
    // were never saved, asks whether to restore them (the table takes them and counts as changed;
    // the mission file is not touched until a save) or to discard them (their recovery file is
    // removed).
    void offer_recovered_changes(QWidget* parent);

    // Every change of the table goes through here: edit changes the table, and when anything
    // changed it becomes a step of the undo history, shown at place when it is taken back; the
    // recovery file follows and changed() is emitted.
    void change(const std::function<void(MissionDocument&)>& edit, const EditorPlace& place = {});

    // Typed edits that never reached the table: dropped by going elsewhere (Undo brings them
    // back), or already taken back by Undo (Redo brings them back).
    void typed_edits_dropped(UndoStep step);
    void typed_edits_taken_back(UndoStep step);

    [[nodiscard]] bool can_undo() const { return history_.can_undo(); }
    [[nodiscard]] const UndoHistory& history() const { return history_; }
    // Takes the last change back, or makes the last one taken back again; the editors show it.
    void undo();
    void redo();

    // Writes the table to the mission's file. First looks at the file: when another program
    // changed or removed it since it was read or last written here, asks whether to overwrite
    // it, Cancel being the default; Cancel writes nothing and keeps the table. A failure is shown
    // over parent, naming the file and the reason; the table keeps its values so that the user
    // can try again. True when the file was written.
    bool save(QWidget* parent);

    // Every editor's typed edits into the table, then the file: what the close question's Save
    // and Ctrl+S do. True when the file was written.
    bool save_everything(QWidget* parent);

    // Asks, when there are unsaved changes, whether to save them (save_everything), discard them
    // or cancel. True when the mission may close (saved, discarded, or nothing to save).
    bool may_close(QWidget* parent);

  signals:
    // The table changed, or was written to the file.
    void changed();
    // Whether there are unsaved changes may have changed: typed edits came or went.
    void unsavedChangesChanged();
    // A step was taken back or made again; the table has followed, and changed() was emitted.
    void stepTakenBack(const kestrel::UndoStep& step);
    void stepMadeAgain(const kestrel::UndoStep& step);
    // The file was written.
    void saved();

  private:
    [[nodiscard]] bool has_typed_edits() const;
    // The table with every editor's typed edits put in, as the recovery file keeps it.
    [[nodiscard]] std::string bytes_with_typed_edits() const;
    // A recovery file that cannot be written is said once; editing and saving go on.
    void keep_recovery_file();

    MissionFile mission_;
    RecoveryKeeper keeper_;
    UndoHistory history_;
    std::vector<TypedFields*> fields_;
};

} // namespace kestrel
