// The other units drawn on the map are found again on every lookup that shows a unit: their cost
// against the lookup itself, on a mission of the most lines the editor holds.
#include "document/mission_document.hpp"
#include "document/unit_lookup.hpp"
#include "generated_mission.hpp"
#include "window_logic/other_units.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace kestrel {
namespace {

const MissionDocument& mission() {
    static const MissionDocument instance = *MissionDocument::from_bytes(generated_mission());
    return instance;
}

// The last section's units: the scan runs over the whole table.
void BM_OtherUnitsOfTheLastSection(benchmark::State& state) {
    std::size_t units = 0;
    for (auto _ : state) {
        const auto found = other_units(mission(), "Hard", 0);
        units = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["units"] = static_cast<double>(units);
}

// What each keystroke in the unit number field costs already: a lookup through the whole table.
void BM_FindMissingUnit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(find_unit(mission(), "Easy", "99999"));
}

BENCHMARK(BM_OtherUnitsOfTheLastSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingUnit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
