// The comparison of a mission in memory with its file, and the three-way merge with a file
// another program changed, on a 10000-line mission.
#include "compare/change_text.hpp"
#include "compare/mission_comparison.hpp"
#include "compare/three_way_merge.hpp"
#include "document/line_codec.hpp"
#include "document/mission_document.hpp"
#include "generated_mission.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

// The mission's lines as texts, for editing them as another program would.
std::vector<std::string> lines_of(const MissionDocument& mission) {
    std::vector<std::string> lines;
    for (int index = 1; index <= mission.line_count(); ++index)
        lines.emplace_back(mission.line(index));
    return lines;
}

MissionDocument mission_of(const std::vector<std::string>& lines) {
    return *MissionDocument::from_lines(lines);
}

const MissionDocument& generated() {
    static const MissionDocument mission = *MissionDocument::from_bytes(generated_mission());
    return mission;
}

// count lines changed, spread over the whole mission from first on: values of units and other
// lines alike.
void change_lines(std::vector<std::string>& lines, int count, int first, const char* mark) {
    const int step = static_cast<int>(lines.size()) / count;
    for (int at = first; at < static_cast<int>(lines.size()) && count > 0; at += step, --count)
        lines[static_cast<std::size_t>(at)] += mark;
}

// The mission in memory after 100 edits and two units added, against its file.
void BM_CompareWithTheFile(benchmark::State& state) {
    std::vector<std::string> lines = lines_of(generated());
    change_lines(lines, 100, 40, "1");
    const std::vector<std::string> unit(lines.begin() + 31, lines.begin() + 44);
    lines.insert(lines.begin() + 3000, unit.begin(), unit.end());
    lines.insert(lines.begin() + 6000, unit.begin(), unit.end());
    lines.resize(static_cast<std::size_t>(max_mission_lines));
    const MissionDocument edited = mission_of(lines);
    std::size_t changes = 0;
    for (auto _ : state) {
        const std::vector<MissionDifference> found = compare_missions(generated(), edited);
        changes = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_CompareWithTheFile)->Unit(benchmark::kMillisecond);

// The same, each change then described as the list shows it.
void BM_CompareAndDescribe(benchmark::State& state) {
    std::vector<std::string> lines = lines_of(generated());
    change_lines(lines, 100, 40, "1");
    const MissionDocument edited = mission_of(lines);
    for (auto _ : state) {
        std::vector<std::string> described;
        for (const MissionDifference& change : compare_missions(generated(), edited))
            described.push_back(describe(change));
        benchmark::DoNotOptimize(described.data());
    }
}
BENCHMARK(BM_CompareAndDescribe)->Unit(benchmark::kMillisecond);

// Two missions with little in common: the worst the line diff meets.
void BM_CompareWithAnotherMission(benchmark::State& state) {
    const MissionDocument other = *MissionDocument::from_bytes(crowded_mission(3000));
    for (auto _ : state)
        benchmark::DoNotOptimize(compare_missions(generated(), other).data());
}
BENCHMARK(BM_CompareWithAnotherMission)->Unit(benchmark::kMillisecond);

// 100 changes in memory, 100 on disk and 20 lines inserted there, 10 of the changes on lines both
// changed; the merge, then the merged bytes.
void BM_MergeHundredChangesEachSide(benchmark::State& state) {
    std::vector<std::string> ours_lines = lines_of(generated());
    std::vector<std::string> theirs_lines = ours_lines;
    change_lines(ours_lines, 100, 40, "1");
    change_lines(theirs_lines, 95, 75, "2");
    change_lines(theirs_lines, 5, 40, "2");
    for (int at = 9000; at > 0; at -= 450)
        theirs_lines.insert(theirs_lines.begin() + at, "\t// added on disk");
    theirs_lines.resize(static_cast<std::size_t>(max_mission_lines));
    const MissionDocument ours = mission_of(ours_lines);
    const MissionDocument theirs = mission_of(theirs_lines);
    std::size_t conflicts = 0;
    for (auto _ : state) {
        const MissionMerge merge = merge_missions(generated(), ours, theirs);
        conflicts = merge.conflicts.size();
        benchmark::DoNotOptimize(merge.bytes_taking_all(MergeSide::ours).data());
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
}
BENCHMARK(BM_MergeHundredChangesEachSide)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
