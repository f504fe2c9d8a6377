// The unit editor over a mission that holds one value of several megabytes: showing the unit,
// looking it up and saving it must stay quick enough that the window never seems to hang.
#include "editor_over_mission.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

namespace kestrel {
namespace {

constexpr std::size_t long_value_bytes = 6 * 1024 * 1024;

// Unit 1 of Easy, whose type is the long value, after a short map settings block.
std::string mission_with_a_long_value() {
    std::string bytes;
    const auto add = [&bytes](const std::string& line) { bytes += line + "\r\n"; };
    for (int index = 1; index <= 25; ++index)
        add("\tsetting" + std::to_string(index) + "=" + std::to_string(index) + ";");
    add("\t[Schema 0]");
    add("\t\t[unit1]");
    add("\t\t\t{");
    add("\t\t\tUnitName=" + std::string(long_value_bytes, 'X') + ";");
    for (const char* line : {"\t\t\tIdent=;", "\t\t\tXPos=1000;", "\t\t\tYPos=40;",
                             "\t\t\tZPos=500;", "\t\t\tPlayer=1;", "\t\t\tHealthPercentage=80;",
                             "\t\t\tAngle=90;", "\t\t\tKills=2;", "\t\t\t}"})
        add(line);
    // A short unit to show in between, so that showing unit 1 again fills every field anew.
    add("\t\t[unit2]");
    for (const char* line :
         {"\t\t\t{", "\t\t\tUnitName=ARMPW;", "\t\t\tIdent=;", "\t\t\tXPos=10;", "\t\t\tYPos=4;",
          "\t\t\tZPos=50;", "\t\t\tPlayer=2;", "\t\t\tHealthPercentage=8;", "\t\t\tAngle=9;",
          "\t\t\tKills=0;", "\t\t\t}"})
        add(line);
    return bytes;
}

// Typing the unit number: the lookup, then every field filled, the long one included.
void BM_ShowUnitWithALongValue(benchmark::State& state) {
    EditorOverMission editor(mission_with_a_long_value());
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    QLineEdit* unit_number = editor.field("unit_number");
    for (auto _ : state) {
        state.PauseTiming();
        unit_number->setText(QStringLiteral("2"));
        QApplication::processEvents();
        state.ResumeTiming();
        unit_number->setText(QStringLiteral("1"));
        QApplication::processEvents();
    }
}

// A unit number that finds nothing: both scans run past the long line.
void BM_LookUpPastALongValue(benchmark::State& state) {
    EditorOverMission editor(mission_with_a_long_value());
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    QLineEdit* unit_number = editor.field("unit_number");
    unit_number->setText(QStringLiteral("1"));
    int missing = 3;
    for (auto _ : state) {
        unit_number->setText(QString::number(missing++));
        QApplication::processEvents();
    }
}

// Save Changes puts every field, the long one included, into the table; Save to File writes it.
void BM_SaveUnitWithALongValue(benchmark::State& state) {
    EditorOverMission editor(mission_with_a_long_value());
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    editor.field("unit_number")->setText(QStringLiteral("1"));
    QLineEdit* kills = editor.field("kills");
    int round = 0;
    for (auto _ : state) {
        kills->setText(QString::number(round++));
        editor.button("save_changes_button")->click();
        editor.button("save_to_file_button")->click();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_ShowUnitWithALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LookUpPastALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveUnitWithALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace kestrel
