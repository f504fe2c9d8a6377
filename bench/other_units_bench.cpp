// The other units drawn on the map are found again on every lookup that shows a unit: their cost
// against the lookup itself, on a mission of the most lines the editor holds.
#include "document/mission_document.hpp"
#include "document/unit_lookup.hpp"
#include "window_logic/other_units.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace kestrel {
namespace {

// Map settings, then three sections of units of thirteen lines each, to max_mission_lines lines.
MissionDocument crowded_mission() {
    std::string bytes;
    int lines = 0;
    const auto add = [&](const std::string& line) {
        bytes += line + "\r\n";
        ++lines;
    };
    for (int index = 1; index <= 30; ++index)
        add("\tsetting" + std::to_string(index) + "=" + std::to_string(index * 7) + ";");
    for (int section = 0; section < 3; ++section) {
        add("\t[Schema " + std::to_string(section) + "]");
        for (int unit = 0; lines + 13 <= max_mission_lines * (section + 1) / 3; ++unit) {
            for (const std::string& line :
                 {"\t\t[unit" + std::to_string(unit) + "]", std::string("\t\t\t{"),
                  std::string("\t\t\tUnitName=ARMCOMMANDER;"), std::string("\t\t\tIdent=;"),
                  "\t\t\tXPos=" + std::to_string(100 + unit * 13 % 5000) + ";",
                  std::string("\t\t\tYPos=42.5;"),
                  "\t\t\tZPos=" + std::to_string(200 + unit * 7 % 4000) + ";",
                  "\t\t\tPlayer=" + std::to_string(1 + unit % 3) + ";",
                  std::string("\t\t\tHealthPercentage=100;"), std::string("\t\t\tAngle=0;"),
                  std::string("\t\t\tKills=0;"), std::string("\t\t\tOrders=;"),
                  std::string("\t\t\t}")})
                add(line);
        }
    }
    while (lines < max_mission_lines)
        add("\t// end");
    return *MissionDocument::from_bytes(bytes);
}

const MissionDocument& mission() {
    static const MissionDocument instance = crowded_mission();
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
