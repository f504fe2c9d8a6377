// A key typed into a field of the unit editor: handled within one frame, whatever the mission's
// size, with the recovery file following the typing a moment later off the window's thread.
#include "editor_over_mission.hpp"
#include "generated_mission.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <chrono>
#include <string>

namespace kestrel {
namespace {

constexpr std::size_t forty_megabytes = 40 * 1024 * 1024;

// The largest mission the editor holds, or the same with 40 MB more in its last unit's orders.
std::string mission_of(std::int64_t size) {
    std::string bytes = generated_mission();
    if (size == 40) {
        const std::string orders = "InitialMission=";
        std::string padding(forty_megabytes, 'x');
        padding += ',';
        bytes.insert(bytes.rfind(orders) + orders.size(), padding);
    }
    return bytes;
}

void press(QWidget* field, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
}

// The kills field of Easy unit 1, shown, with the cursor at its end.
QLineEdit* kills_of_unit_1(const EditorOverMission& editor, benchmark::State& state) {
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    editor.field("unit_number")->setText(QStringLiteral("1"));
    QLineEdit* kills = editor.field("kills");
    kills->setFocus();
    kills->end(false);
    return kills;
}

// One key, then another that takes it back, each with the events it posts: what the user sees.
void BM_Keystroke(benchmark::State& state) {
    EditorOverMission editor(mission_of(state.range(0)));
    QLineEdit* kills = kills_of_unit_1(editor, state);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            press(kills, Qt::Key_Backspace, QString());
        else
            press(kills, Qt::Key_7, QStringLiteral("7"));
        typed = !typed;
        QApplication::processEvents();
    }
    state.SetLabel(state.range(0) == 40 ? "10000 lines, 40 MB" : "10000 lines");
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

// From a key until the recovery file holds it: the writer's delay and its write.
void BM_KeystrokeUntilRecoveryKept(benchmark::State& state) {
    EditorOverMission editor(mission_of(state.range(0)));
    QLineEdit* kills = kills_of_unit_1(editor, state);
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        press(kills, Qt::Key_0, QString::number(round++ % 10));
        while (editor.session().recovery_writer().behind())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::nanoseconds(clock.nsecsElapsed())).count());
    }
    state.SetLabel(state.range(0) == 40 ? "10000 lines, 40 MB" : "10000 lines");
}
BENCHMARK(BM_KeystrokeUntilRecoveryKept)
    ->Arg(0)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel
