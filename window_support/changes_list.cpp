#include "window_support/changes_list.hpp"

#include "compare/change_text.hpp"
#include "compare/mission_comparison.hpp"

namespace kestrel {

std::vector<ChangeRow> change_rows(const MissionDocument& old_mission,
                                   const MissionDocument& new_mission) {
    std::vector<ChangeRow> rows;
    for (const MissionDifference& difference : compare_missions(old_mission, new_mission)) {
        ChangeRow row{QString::fromStdString(describe(difference))};
        if (difference.unit) {
            row.old_unit_line = difference.unit->old_header_line;
            row.new_unit_line = difference.unit->new_header_line;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

ChangesList::ChangesList(QWidget* parent) : QListWidget(parent) {
    setAccessibleName(tr("Changes"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* row) {
        if (const int line = row->data(Qt::UserRole).toInt(); line > 0)
            emit unitChosen(line);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
        if (const int line = row->data(Qt::UserRole).toInt(); line > 0)
            emit unitChosen(line);
    });
}

void ChangesList::show_changes(const MissionDocument& old_mission,
                               const MissionDocument& new_mission, InMemory in_memory) {
    clear();
    const std::vector<ChangeRow> rows = change_rows(old_mission, new_mission);
    if (rows.empty()) {
        auto* none = new QListWidgetItem(tr("No differences."), this);
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const ChangeRow& row : rows) {
        auto* item = new QListWidgetItem(row.text, this);
        item->setData(Qt::UserRole,
                      in_memory == InMemory::new_mission ? row.new_unit_line : row.old_unit_line);
    }
}

} // namespace kestrel
