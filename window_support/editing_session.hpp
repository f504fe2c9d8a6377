#pragma once

#include "document/mission_document.hpp"
#include "storage/mission_file.hpp"
#include "storage/recovery_keeper.hpp"

#include <QObject>

#include <filesystem>
#include <functional>

class QWidget;

namespace kestrel {

// The mission open for editing: it owns the mission in memory and its recovery file, performs
// every change of the table and every write of it, and signals each. The windows that show the
// mission follow changed(); none of them changes the table behind its back.
class EditingSession : public QObject {
    Q_OBJECT

  public:
    explicit EditingSession(MissionFile mission, QObject* parent = nullptr);

    [[nodiscard]] const MissionFile& mission() const { return mission_; }
    [[nodiscard]] const MissionDocument& document() const { return mission_.document(); }
    [[nodiscard]] const std::filesystem::path& file() const { return mission_.file(); }
    // Whether the table holds changes that are not in the file.
    [[nodiscard]] bool has_unsaved_changes() const { return document().has_unsaved_changes(); }

    // Call once, before an editor shows the mission. When an earlier run left changes to it that
    // were never saved, asks whether to restore them (the table takes them and counts as changed;
    // the mission file is not touched until a save) or to discard them (their recovery file is
    // removed).
    void offer_recovered_changes(QWidget* parent);

    // Every change of the table goes through here: edit changes the table, and when anything
    // changed the recovery file follows and changed() is emitted.
    void change(const std::function<void(MissionDocument&)>& edit);

    // Writes the table to the mission's file. First looks at the file: when another program
    // changed or removed it since it was read or last written here, asks whether to overwrite
    // it, Cancel being the default; Cancel writes nothing and keeps the table. A failure is shown
    // over parent, naming the file and the reason; the table keeps its values so that the user
    // can try again. True when the file was written.
    bool save(QWidget* parent);

    // Asks, when the table holds changes not yet written or a window's fields hold edits not yet
    // put into the table, whether to save them: Save (which runs save_all, the window's own way
    // of putting its fields into the table and writing the file), Discard or Cancel. True when
    // the window may close (saved, discarded, or nothing to save).
    bool may_close(QWidget* parent, bool fields_edited, const std::function<bool()>& save_all);

  signals:
    // The table changed, or was written to the file.
    void changed();

  private:
    // A recovery file that cannot be written is said once; editing and saving go on.
    void keep_recovery_file();

    MissionFile mission_;
    RecoveryKeeper keeper_;
};

} // namespace kestrel
