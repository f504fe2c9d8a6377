// The unit editor over a mission of the most lines the editor holds with 3000 units in the chosen
// difficulty: the list of units and the faint circles on the map follow every unit shown, every
// sort and every Save Changes. Each must stay within a frame (16 ms) to feel immediate.
#include "editor_over_mission.hpp"
#include "generated_mission.hpp"
#include "unit_editor/unit_list.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>

namespace kestrel {
namespace {

constexpr int crowded_units = 3000;

// The editor over a mission of crowded_units units.
class CrowdedEditor : public EditorOverMission {
  public:
    CrowdedEditor() : EditorOverMission(crowded_mission(crowded_units)) {}

    [[nodiscard]] bool ready() const {
        return loaded() && list()->model()->rowCount() == crowded_units;
    }
    [[nodiscard]] UnitList* list() const {
        return window().findChild<UnitList*>(QStringLiteral("unit_list"));
    }
};

// A row chosen, as a click or an arrow key chooses it: the unit is looked up and shown, the map's
// circles and the list follow, and the window is painted.
void BM_ChooseARow(benchmark::State& state) {
    CrowdedEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    UnitList* list = editor.list();
    int round = 0;
    for (auto _ : state) {
        // Rows far apart, so that the list scrolls as well.
        const int row = round++ % 2 ? 10 : crowded_units - 10;
        list->setCurrentIndex(list->model()->index(row, 0));
        QApplication::processEvents();
    }
    if (editor.window().shown_header_line() < 1)
        state.SkipWithError("no unit shown");
}

// The list sorted by a column as a click on its header sorts it, then painted.
void BM_SortByAColumn(benchmark::State& state) {
    CrowdedEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    UnitList* list = editor.list();
    const int columns[] = {UnitListModel::x_position, UnitListModel::type,
                           UnitListModel::y_position, UnitListModel::number};
    int round = 0;
    for (auto _ : state) {
        const int column = columns[round % 4];
        list->sortByColumn(column, round++ % 8 < 4 ? Qt::DescendingOrder : Qt::AscendingOrder);
        QApplication::processEvents();
    }
}

// Save Changes of one field: the change into the table and its undo step, the recovery file
// rewritten, and the unit, the map's circles and the list refreshed and painted.
void BM_SaveChangesAndRefresh(benchmark::State& state) {
    CrowdedEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    editor.field("unit_number")->setText(QStringLiteral("1500"));
    QLineEdit* x_position = editor.field("x_position");
    QPushButton* save_changes = editor.button("save_changes_button");
    int round = 0;
    for (auto _ : state) {
        x_position->setText(QString::number(1000 + round++ % 2));
        save_changes->click();
        QApplication::processEvents();
    }
    if (editor.session().undo_stack().count() != std::min(round, EditingSession::most_steps))
        state.SkipWithError("a Save Changes changed nothing");
}

BENCHMARK(BM_ChooseARow)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SortByAColumn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveChangesAndRefresh)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace kestrel
