#pragma once

#include "document/mission_document.hpp"

#include <QListWidget>
#include <QString>

#include <vector>

namespace kestrel {

// One difference between two missions as a list shows it, and the unit it belongs to.
struct ChangeRow {
    QString text; // "Medium unit 4: Health 87 → 50", "Line 412: ..."
    // The unit's header line in the old and the new mission; 0 where it has none there, or the
    // line is no unit's.
    int old_unit_line = 0;
    int new_unit_line = 0;
};

// What differs from old_mission to new_mission, one row a difference, as compare_missions finds
// and describe says it.
[[nodiscard]] std::vector<ChangeRow> change_rows(const MissionDocument& old_mission,
                                                 const MissionDocument& new_mission);

// A list of differences; a row of a unit keeps the unit's header line in the mission in memory
// (Qt::UserRole), 0 for others. An empty list says that nothing differs.
class ChangesList : public QListWidget {
    Q_OBJECT

  public:
    // Which of the two compared missions is the one in memory, whose units a row can show.
    enum class InMemory { old_mission, new_mission };

    explicit ChangesList(QWidget* parent = nullptr);

    void show_changes(const MissionDocument& old_mission, const MissionDocument& new_mission,
                      InMemory in_memory);

  signals:
    // The user clicked, or pressed Return on, the row of a unit the mission in memory holds.
    void unitChosen(int header_line);
};

} // namespace kestrel
