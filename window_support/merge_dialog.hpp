#pragma once

#include "compare/three_way_merge.hpp"
#include "storage/file_identity.hpp"
#include "window_support/changes_list.hpp"
#include "window_support/editing_session.hpp"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kestrel {

// Merge: the file as the editor read it, the mission in memory (with the edits in the fields)
// and the file on disk now, merged by lines. Lines that both changed, each its own way, are
// listed side by side, the version here chosen at first; the user chooses per line (a click on
// the other version) or all at once. Below, what the merge changes in the mission here, kept up
// with each choice: nothing is taken before Apply, which makes the table take the result as one
// step (after the fields' edits as a step of their own), the file on disk counting as read now.
// Nothing is written.
class MergeDialog : public QDialog {
    Q_OBJECT

  public:
    MergeDialog(EditingSession& session, std::string disk_bytes, const FileIdentity& identity,
                QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget& conflicts() const { return *conflicts_; }
    [[nodiscard]] ChangesList& result() const { return *result_; }
    [[nodiscard]] QPushButton& apply_button() const { return *apply_; }
    [[nodiscard]] const std::vector<MergeSide>& choices() const { return choices_; }

    // Conflict at takes side's lines; every conflict, for take_all.
    void take(int at, MergeSide side);
    void take_all(MergeSide side);

  private:
    void refresh();
    void apply();

    EditingSession& session_;
    std::string disk_bytes_;
    FileIdentity identity_;
    MissionDocument ours_;
    MissionMerge merge_;
    std::vector<MergeSide> choices_;
    QLabel* summary_;
    QTableWidget* conflicts_;
    ChangesList* result_;
    QPushButton* apply_;
};

// Reads the file as it is on disk now, and the table takes it as one step ("Reload from Disk"),
// after the fields' edits as a step of their own: Undo brings both back. A file that cannot be
// read is said over parent, and nothing changes. True when the table took it.
bool reload_from_disk(QWidget* parent, EditingSession& session);

// Reads the file as it is on disk now and shows the merge over parent; true when it was applied.
// A file that cannot be read is said, and nothing changes.
bool merge_with_disk(QWidget* parent, EditingSession& session);

} // namespace kestrel
