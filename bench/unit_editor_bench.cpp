// The unit editor over a mission that holds one value of several megabytes: showing the unit,
// looking it up and saving it must stay quick enough that the window never seems to hang.
#include "unit_editor/form1.hpp"
#include "window_support/editor_font.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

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
    return bytes;
}

// A Wine prefix of its own holding the mission, and the unit editor over it.
class LongValueEditor {
  public:
    LongValueEditor() {
        const fs::path maps = fs::path(root_.path().toStdString()) / "drive_c/cavedog/totala/maps";
        fs::create_directories(maps);
        std::ofstream(maps / "Cc01.ota", std::ios::binary) << mission_with_a_long_value();
        qputenv("WINEPREFIX", root_.path().toLocal8Bit());
        qputenv("XDG_STATE_HOME", root_.path().toLocal8Bit());
        loaded_ = document_.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok();
        window_.show();
    }

    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] QLineEdit* field(const char* name) const {
        return window_.findChild<QLineEdit*>(QLatin1String(name));
    }
    [[nodiscard]] QPushButton* button(const char* name) const {
        return window_.findChild<QPushButton*>(QLatin1String(name));
    }

  private:
    QTemporaryDir root_;
    MissionDocument document_;
    bool loaded_ = false;
    Form1 window_{document_};
};

// Typing the unit number: the lookup, then every field filled, the long one included.
void BM_ShowUnitWithALongValue(benchmark::State& state) {
    LongValueEditor editor;
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    QLineEdit* unit_number = editor.field("Text12");
    for (auto _ : state) {
        state.PauseTiming();
        unit_number->setText(QStringLiteral("0")); // no unit 0: the shown unit stays
        editor.field("Text10")->setText(QStringLiteral("Text10"));
        QApplication::processEvents();
        state.ResumeTiming();
        unit_number->setText(QStringLiteral("1"));
        QApplication::processEvents();
    }
}

// A unit number that finds nothing: both scans run past the long line.
void BM_LookUpPastALongValue(benchmark::State& state) {
    LongValueEditor editor;
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    QLineEdit* unit_number = editor.field("Text12");
    unit_number->setText(QStringLiteral("1"));
    int missing = 2;
    for (auto _ : state) {
        unit_number->setText(QString::number(missing++));
        QApplication::processEvents();
    }
}

// Save Changes puts every field, the long one included, into the table; Save to File writes it.
void BM_SaveUnitWithALongValue(benchmark::State& state) {
    LongValueEditor editor;
    if (!editor.loaded())
        state.SkipWithError("the mission did not load");
    editor.field("Text12")->setText(QStringLiteral("1"));
    QLineEdit* kills = editor.field("Text2");
    int round = 0;
    for (auto _ : state) {
        kills->setText(QString::number(round++));
        editor.button("Savebutton")->click();
        editor.button("Savefile")->click();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_ShowUnitWithALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LookUpPastALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveUnitWithALongValue)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace kestrel

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(kestrel::editor_font());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
