// What changing many units at once costs without the windows, on the largest mission the editor
// opens: 10000 lines, 760 units in whole blocks of thirteen lines. Each change is planned from
// the mission, made, and the title's mark asked again, as the editing session does; the windows'
// refresh comes on top of these figures.
#include "document/mission_document.hpp"
#include "document/unit_blocks.hpp"
#include "document/unit_sections.hpp"
#include "generated_mission.hpp"
#include "window_logic/group_placement.hpp"
#include "window_logic/selection_fields.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace kestrel {
namespace {

MissionDocument largest_mission() {
    return *MissionDocument::from_bytes(full_block_mission(600, true));
}

std::vector<int> header_lines(const UnitSection& section, std::size_t step = 1) {
    std::vector<int> lines;
    for (std::size_t at = 0; at < section.units.size(); at += step)
        lines.push_back(section.units[at].header_line);
    return lines;
}

std::vector<int> all_units(const MissionDocument& document) {
    std::vector<int> lines;
    for (const UnitSection& section : unit_sections(document)) {
        const std::vector<int> units = header_lines(section);
        lines.insert(lines.end(), units.begin(), units.end());
    }
    return lines;
}

// Every other one of the 600 Easy units, from the first: the units after each are numbered on.
std::vector<int> every_other_easy_unit(const MissionDocument& document) {
    return header_lines(*unit_section(document, "Easy"), 2);
}

// Every unit selected, the fields filled from them, and 50 typed as their health.
TableEdits health_of_all_set(const MissionDocument& document) {
    const std::vector<int> units = all_units(document);
    const SelectionFields filled = selection_fields(document, units);
    UnitFields shown = filled.values;
    shown[UnitField::health] = "50";
    return selection_save_edits(document, units, shown, filled);
}

void made(MissionDocument& document, const TableEdits& edits) {
    document.make_again(edits);
    benchmark::DoNotOptimize(document.has_unsaved_changes());
}

void taken_back(MissionDocument& document, const TableEdits& edits) {
    document.take_back(edits);
    benchmark::DoNotOptimize(document.has_unsaved_changes());
}

void BM_SelectAllUnitsAndSetTheirHealth(benchmark::State& state) {
    MissionDocument document = largest_mission();
    for (auto _ : state) {
        const TableEdits edits = health_of_all_set(document);
        made(document, edits);
        state.PauseTiming();
        document.take_back(edits);
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(all_units(document).size());
}

void BM_UndoTheirHealth(benchmark::State& state) {
    MissionDocument document = largest_mission();
    const TableEdits edits = health_of_all_set(document);
    for (auto _ : state) {
        state.PauseTiming();
        document.make_again(edits);
        state.ResumeTiming();
        taken_back(document, edits);
    }
}

void BM_Delete300Units(benchmark::State& state) {
    MissionDocument document = largest_mission();
    for (auto _ : state) {
        const UnitsChange change = delete_units(document, "Easy", every_other_easy_unit(document));
        made(document, change.edits);
        state.PauseTiming();
        document.take_back(change.edits);
        state.ResumeTiming();
    }
}

// A mission of 10000 lines has no room for 300 more units: they are duplicated on the largest
// mission less 300 units, which the copies bring back to 10000 lines.
MissionDocument mission_less_300_units() {
    MissionDocument document = largest_mission();
    document.make_again(delete_units(document, "Easy", every_other_easy_unit(document)).edits);
    return document;
}

void BM_Duplicate300Units(benchmark::State& state) {
    MissionDocument document = mission_less_300_units();
    const std::vector<int> easy = header_lines(*unit_section(document, "Easy"));
    for (auto _ : state) {
        const UnitsChange change = duplicate_beside(document, "Easy", easy);
        made(document, change.edits);
        state.PauseTiming();
        document.take_back(change.edits);
        state.ResumeTiming();
    }
    state.counters["lines_after"] = max_mission_lines;
}

void BM_UndoDuplicate300Units(benchmark::State& state) {
    MissionDocument document = mission_less_300_units();
    const UnitsChange change =
        duplicate_beside(document, "Easy", header_lines(*unit_section(document, "Easy")));
    for (auto _ : state) {
        state.PauseTiming();
        document.make_again(change.edits);
        state.ResumeTiming();
        taken_back(document, change.edits);
    }
}

void BM_DeleteThe300CopiesAgain(benchmark::State& state) {
    MissionDocument document = mission_less_300_units();
    const UnitsChange duplicated =
        duplicate_beside(document, "Easy", header_lines(*unit_section(document, "Easy")));
    document.make_again(duplicated.edits);
    for (auto _ : state) {
        const UnitsChange change = delete_units(document, "Easy", duplicated.added_units);
        made(document, change.edits);
        state.PauseTiming();
        document.take_back(change.edits);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SelectAllUnitsAndSetTheirHealth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTheirHealth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete300Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Duplicate300Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDuplicate300Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteThe300CopiesAgain)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
