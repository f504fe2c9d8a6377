// The checks of a mission on the largest one the editor opens, checked whole, and again after one
// change of it; and learning unit types from fifty missions, as the editor does at start-up.
#include "checks/mission_checks.hpp"
#include "checks/unit_type_scan.hpp"
#include "checks/unit_types.hpp"
#include "document/mission_document.hpp"
#include "generated_mission.hpp"
#include "storage/file_io.hpp"
#include "tools/demo_missions.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

MissionDocument largest_mission() {
    auto document = MissionDocument::from_bytes(generated_mission());
    if (!document)
        throw std::runtime_error("the generated mission does not fit");
    return std::move(*document);
}

UnitTypeCatalogue generated_types() {
    UnitTypeCatalogue catalogue;
    catalogue.add_listed("ARMCOMMANDER");
    catalogue.add_listed("CORKROGOTH");
    return catalogue;
}

void BM_CheckLargestMission(benchmark::State& state) {
    const MissionDocument document = largest_mission();
    const UnitTypeCatalogue catalogue = generated_types();
    const KnownUnitTypes known = catalogue.known();
    std::size_t findings = 0;
    for (auto _ : state)
        findings = check_mission(document, &known).size();
    state.counters["lines"] = document.line_count();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckLargestMission)->Unit(benchmark::kMillisecond);

// A change of one unit's value, as Save Changes makes it, and the whole mission checked again.
void BM_RecheckAfterOneChange(benchmark::State& state) {
    MissionDocument document = largest_mission();
    const UnitTypeCatalogue catalogue = generated_types();
    const KnownUnitTypes known = catalogue.known();
    constexpr int health_line = 30 + 1 + 1 + 8; // the first unit's health
    int health = 0;
    for (auto _ : state) {
        document.set_line(health_line,
                          "\t\t\t\t\tHealthPercentage=" + std::to_string(health++ % 150) + ";");
        benchmark::DoNotOptimize(check_mission(document, &known));
    }
}
BENCHMARK(BM_RecheckAfterOneChange)->Unit(benchmark::kMillisecond);

// A folder of its own under the temporary folder, removed at the end.
class MissionFolder {
  public:
    MissionFolder() {
        std::random_device entropy;
        path_ = fs::temp_directory_path() / ("kestrel-bench-" + std::to_string(entropy()));
        fs::create_directories(path_);
    }
    ~MissionFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    MissionFolder(const MissionFolder&) = delete;
    MissionFolder& operator=(const MissionFolder&) = delete;

    [[nodiscard]] const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The fifty demo missions, Core's and Arm's 01 to 25, of about 150 lines each.
void BM_ScanFiftyDemoMissions(benchmark::State& state) {
    const MissionFolder folder;
    int written = 0;
    if (!write_demo_missions(folder.path(), written).ok())
        throw std::runtime_error("cannot write the demo missions");
    std::size_t types = 0;
    for (auto _ : state)
        types = scan_unit_types({folder.path(), {}}).catalogue.size();
    state.counters["missions"] = written;
    state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(BM_ScanFiftyDemoMissions)->Unit(benchmark::kMillisecond);

// Fifty of the largest missions the editor opens, 10000 lines each: the most a scan can meet.
void BM_ScanFiftyLargestMissions(benchmark::State& state) {
    const MissionFolder folder;
    const std::string bytes = generated_mission();
    for (int number = 1; number <= 50; ++number)
        if (!replace_file(folder.path() / ("Cc" + std::to_string(number) + ".ota"), bytes).ok())
            throw std::runtime_error("cannot write a mission");
    for (auto _ : state)
        benchmark::DoNotOptimize(scan_unit_types({folder.path(), {}}));
    state.counters["missions"] = 50;
}
BENCHMARK(BM_ScanFiftyLargestMissions)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
