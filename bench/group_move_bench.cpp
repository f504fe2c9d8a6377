// The unit editor over the largest mission it opens (10000 lines, 760 units in whole blocks, 600
// of them Easy): every Easy unit selected, then the group moved by an arrow key on the map. Each
// must take at most 50 ms with the list and the map refreshed and painted.
#include "editor_over_mission.hpp"
#include "generated_mission.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/selected_units.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include <vector>

namespace kestrel {
namespace {

constexpr int easy_units = 600;

class LargestMissionEditor : public EditorOverMission {
  public:
    LargestMissionEditor() : EditorOverMission(full_block_mission(easy_units, true)) {}

    [[nodiscard]] bool ready() const {
        return loaded() && window().selected_units().units().size() == easy_units;
    }
    [[nodiscard]] PlacementMap* map() const {
        return window().findChild<PlacementMap*>(QStringLiteral("placement_map"));
    }
};

// Every unit of the difficulty selected, as Ctrl+A in the list selects them, from the unit shown
// alone; the list and the map show the selection.
void BM_SelectAllUnits(benchmark::State& state) {
    LargestMissionEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    SelectedUnits& selection = editor.window().selected_units();
    const std::vector<int> shown_alone{editor.window().shown_header_line()};
    for (auto _ : state) {
        state.PauseTiming();
        selection.select(shown_alone);
        QApplication::processEvents();
        state.ResumeTiming();
        selection.select_all();
        QApplication::processEvents();
    }
    if (selection.header_lines().size() != easy_units)
        state.SkipWithError("not every unit was selected");
}

// An arrow key on the map with every unit selected: the move planned and made as one step, its
// recovery file written, and the fields, the list and the map refreshed and painted. Right and
// left in turn keep the units on the map.
void BM_MoveAllUnits(benchmark::State& state) {
    LargestMissionEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    editor.window().selected_units().select_all();
    PlacementMap* map = editor.map();
    map->setFocus();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, round++ % 2 ? Qt::Key_Left : Qt::Key_Right,
                        Qt::NoModifier);
        QApplication::sendEvent(map, &press);
        QApplication::processEvents();
    }
    if (editor.session().undo_stack().count() != std::min(round, EditingSession::most_steps))
        state.SkipWithError("a key moved nothing");
}

BENCHMARK(BM_SelectAllUnits)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MoveAllUnits)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace kestrel
