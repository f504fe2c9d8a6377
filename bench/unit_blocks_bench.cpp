// The unit editor over the largest mission it opens (10000 lines, 760 units in whole blocks, 600
// of them Easy): one field set for every Easy unit and undone, and the pointer drawing a selection
// box. 300 units are duplicated and deleted again in a mission of 460 units that the copies make
// the largest (no mission may grow past 10000 lines, so 300 more blocks fit in no larger one).
// Each change must take at most 50 ms with the fields, the list and the map refreshed and
// painted; the box must follow within a frame.
#include "editor_over_mission.hpp"
#include "generated_mission.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/selected_units.hpp"
#include "unit_editor/unit_block_commands.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <string>

namespace kestrel {
namespace {

constexpr int easy_units = 600;
constexpr int units_duplicated = 300;

class LargestMissionEditor : public EditorOverMission {
  public:
    LargestMissionEditor() : EditorOverMission(full_block_mission(easy_units, true)) {}
    explicit LargestMissionEditor(int easy_units_held)
        : EditorOverMission(full_block_mission(easy_units_held, false)),
          easy_units_held_(easy_units_held) {}

    [[nodiscard]] bool ready() const {
        return loaded() && window().selected_units().units().size() ==
                               static_cast<std::size_t>(easy_units_held_);
    }
    [[nodiscard]] PlacementMap* map() const {
        return window().findChild<PlacementMap*>(QStringLiteral("placement_map"));
    }
    // Every Easy unit selected, and health set to value for all of them by Save Changes.
    void set_health_of_all(int value) const {
        field("health_value")->setText(QString::number(value));
        button("save_changes_button")->click();
        QApplication::processEvents();
    }
    [[nodiscard]] int steps() const { return session().undo_stack().count(); }

  private:
    int easy_units_held_ = easy_units;
};

// Health typed once for every Easy unit and saved: one step over 600 blocks. 50 and 60 in turn,
// so each round changes every unit.
void BM_SetHealthOfAllUnits(benchmark::State& state) {
    LargestMissionEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    editor.window().selected_units().select_all();
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state)
        editor.set_health_of_all(round++ % 2 ? 60 : 50);
    if (editor.steps() != std::min(round, EditingSession::most_steps))
        state.SkipWithError("a save changed nothing");
}

// Undo of that step; Redo, untimed, makes it again for the next round.
void BM_UndoHealthOfAllUnits(benchmark::State& state) {
    LargestMissionEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    editor.window().selected_units().select_all();
    editor.set_health_of_all(50);
    const std::string changed = editor.session().document().bytes();
    for (auto _ : state) {
        editor.session().undo();
        QApplication::processEvents();
        state.PauseTiming();
        editor.session().redo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (editor.session().document().bytes() != changed)
        state.SkipWithError("Undo and Redo did not give the change back");
}

// Every Easy unit of the mission of 300 selected.
void select_all_units(const LargestMissionEditor& editor) {
    editor.window().selected_units().select_all();
    QApplication::processEvents();
}

// Ctrl+D on 300 units: their copies numbered after the last Easy unit, selected; Undo, untimed,
// takes them out for the next round.
void BM_DuplicateUnits(benchmark::State& state) {
    LargestMissionEditor editor(units_duplicated);
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    const std::string before = editor.session().document().bytes();
    for (auto _ : state) {
        state.PauseTiming();
        select_all_units(editor);
        state.ResumeTiming();
        editor.window().unit_blocks().duplicate();
        QApplication::processEvents();
        state.PauseTiming();
        if (editor.window().selected_units().units().size() != 2 * units_duplicated)
            state.SkipWithError("the units were not duplicated");
        editor.session().undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (editor.session().document().bytes() != before)
        state.SkipWithError("Undo did not take the copies out");
}

// Delete on the 300 copies a duplicate left selected; the duplicate, untimed, comes first.
void BM_DeleteDuplicatedUnits(benchmark::State& state) {
    LargestMissionEditor editor(units_duplicated);
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    const std::string before = editor.session().document().bytes();
    for (auto _ : state) {
        state.PauseTiming();
        select_all_units(editor);
        editor.window().unit_blocks().duplicate();
        QApplication::processEvents();
        state.ResumeTiming();
        editor.window().unit_blocks().delete_selected();
        QApplication::processEvents();
        state.PauseTiming();
        if (editor.session().document().bytes() != before)
            state.SkipWithError("the copies were not deleted");
        state.ResumeTiming();
    }
}

// One pointer move while Shift draws a box over the whole map, every unit on it: the box follows
// and is painted.
void BM_BoxFollowsPointer(benchmark::State& state) {
    LargestMissionEditor editor;
    if (!editor.ready())
        state.SkipWithError("the mission did not load");
    PlacementMap* map = editor.map();
    const QPointF corner(map->contentsRect().topLeft() + QPoint(1, 1));
    const QPointF far_corner(map->contentsRect().bottomRight() - QPoint(1, 1));
    const QPointF near_far_corner = far_corner - QPointF(7, 5);
    QMouseEvent press(QEvent::MouseButtonPress, corner, map->mapToGlobal(corner), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &press);
    int round = 0;
    for (auto _ : state) {
        const QPointF at = round++ % 2 ? near_far_corner : far_corner;
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(map, &move);
        map->repaint();
        QApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, far_corner, map->mapToGlobal(far_corner),
                        Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &release);
    if (editor.window().selected_units().header_lines().size() != easy_units)
        state.SkipWithError("the box did not select every unit");
}

BENCHMARK(BM_SetHealthOfAllUnits)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_UndoHealthOfAllUnits)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DuplicateUnits)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DeleteDuplicatedUnits)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BoxFollowsPointer)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace kestrel
