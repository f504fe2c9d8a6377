// What the undo history costs in memory: steps of a Save Changes of one unit (eight lines) on a
// mission of the most lines the editor holds, made through the editing session, whose undo stack
// keeps them. The bytes are counted where they are allocated, by this program's own operator new,
// and compared with the history's own reckoning, EditingSession::undo_memory().
#include "document/mission_document.hpp"
#include "document/unit_sections.hpp"
#include "generated_mission.hpp"
#include "window_logic/group_placement.hpp"
#include "window_support/editing_session.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Bytes the program holds from operator new, as the allocator gives them (its rounding
// included), and how many blocks.
std::atomic<long long> live_bytes{0};
std::atomic<long long> live_blocks{0};

void* counted_new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    live_bytes += static_cast<long long>(malloc_usable_size(block));
    ++live_blocks;
    return block;
}

void counted_delete(void* block) noexcept {
    if (!block)
        return;
    live_bytes -= static_cast<long long>(malloc_usable_size(block));
    --live_blocks;
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return counted_new(size);
}
void* operator new[](std::size_t size) {
    return counted_new(size);
}
void operator delete(void* block) noexcept {
    counted_delete(block);
}
void operator delete[](void* block) noexcept {
    counted_delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    counted_delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    counted_delete(block);
}

namespace kestrel {
namespace {

constexpr int steps = 1000;
// The header lines of the generated mission's units: thirteen lines each, the first after the
// 30 settings and the section header.
constexpr int first_unit = 32;
constexpr int unit_lines = 13;

// A Save Changes of the unit at base: its eight value lines, each to a text of this round.
void save_changes_of(MissionDocument& document, int base, int round) {
    for (const int offset : {2, 4, 5, 6, 7, 8, 9, 10}) {
        const std::string line(document.line(base + offset));
        document.set_line(base + offset,
                          line.substr(0, line.find('=') + 1) + std::to_string(round) + ";");
    }
}

struct Counted {
    long long bytes = 0;
    long long blocks = 0;
};

// The mission in memory only: no recovery file is written.
MissionFile mission_file_of(std::string bytes) {
    MissionFile mission;
    mission.document().replace_with(*MissionDocument::from_bytes(std::move(bytes)));
    return mission;
}

// What the steps add to the memory held, and the history's own reckoning; with keep false the
// changes are made to the document alone and recorded as the session records them, which gives
// the document's own share.
Counted run_steps(bool keep, bool one_unit, std::size_t& reckoned) {
    EditingSession session(mission_file_of(generated_mission()));
    MissionDocument document = *MissionDocument::from_bytes(generated_mission());
    const auto change = [&](int base, int round) {
        if (keep) {
            session.change([&](MissionDocument& table) { save_changes_of(table, base, round); },
                           {Editor::units, base, std::to_string(round % 700), "Easy"},
                           QStringLiteral("Save Changes to unit %1 (Easy)").arg(round % 700));
            return;
        }
        document.start_recording();
        save_changes_of(document, base, round);
        benchmark::DoNotOptimize(document.stop_recording());
    };
    // A first Save Changes, so that the lines of a unit saved again are already held apart.
    change(first_unit, 0);
    const long long bytes_before = live_bytes;
    const long long blocks_before = live_blocks;
    const std::size_t memory_before = session.undo_memory();
    for (int round = 1; round <= steps; ++round)
        change(first_unit + (one_unit ? 0 : unit_lines * (round % 700)), round);
    const Counted counted{live_bytes - bytes_before, live_blocks - blocks_before};
    reckoned = session.undo_memory() - memory_before;
    benchmark::DoNotOptimize(document);
    return counted;
}

void count_steps(benchmark::State& state, bool one_unit) {
    Counted with_history;
    Counted document_only;
    std::size_t reckoned = 0;
    for (auto _ : state) {
        with_history = run_steps(true, one_unit, reckoned);
        std::size_t unused = 0;
        document_only = run_steps(false, one_unit, unused);
    }
    const double history_bytes = static_cast<double>(with_history.bytes - document_only.bytes);
    state.counters["counted_bytes_per_step"] = history_bytes / steps;
    state.counters["blocks_per_step"] =
        static_cast<double>(with_history.blocks - document_only.blocks) / steps;
    state.counters["memory()_per_step"] = static_cast<double>(reckoned) / steps;
    state.counters["memory()_over_counted"] = static_cast<double>(reckoned) / history_bytes;
    state.counters["document_bytes_per_step"] = static_cast<double>(document_only.bytes) / steps;
}

// Steps that each duplicate the first Easy unit of a mission with room for the copies: a step
// holds the copy's lines and the count line's, whatever the mission's size.
constexpr int duplicate_steps = 300;

Counted run_duplicates(bool keep, std::size_t& reckoned) {
    EditingSession session(mission_file_of(full_block_mission(100, false)));
    MissionDocument document = *MissionDocument::from_bytes(full_block_mission(100, false));
    const long long bytes_before = live_bytes;
    const long long blocks_before = live_blocks;
    for (int round = 1; round <= duplicate_steps; ++round) {
        if (keep) {
            const MissionDocument& table = session.document();
            const int first = unit_section(table, "Easy")->units.front().header_line;
            UnitsChange change = duplicate_beside(table, "Easy", {first});
            session.change([&](MissionDocument& changed) { changed.make_again(change.edits); },
                           {Editor::units, first, "0", "Easy"},
                           QStringLiteral("Duplicate unit 0 (Easy)"));
            continue;
        }
        const int first = unit_section(document, "Easy")->units.front().header_line;
        UnitsChange change = duplicate_beside(document, "Easy", {first});
        document.start_recording();
        document.make_again(change.edits);
        benchmark::DoNotOptimize(document.stop_recording());
    }
    reckoned = session.undo_memory();
    benchmark::DoNotOptimize(document);
    return {live_bytes - bytes_before, live_blocks - blocks_before};
}

// The same unit saved again and again: the document holds no more, only the history grows.
void BM_UndoMemoryOneUnit(benchmark::State& state) {
    count_steps(state, true);
}

// Another unit at each step: the document holds each unit's new lines as well.
void BM_UndoMemoryManyUnits(benchmark::State& state) {
    count_steps(state, false);
}

// A unit duplicated at each step: lines inserted, held by the step that inserted them.
void BM_UndoMemoryUnitsDuplicated(benchmark::State& state) {
    Counted with_history;
    Counted document_only;
    std::size_t reckoned = 0;
    for (auto _ : state) {
        with_history = run_duplicates(true, reckoned);
        std::size_t unused = 0;
        document_only = run_duplicates(false, unused);
    }
    const double history_bytes = static_cast<double>(with_history.bytes - document_only.bytes);
    state.counters["counted_bytes_per_step"] = history_bytes / duplicate_steps;
    state.counters["memory()_per_step"] = static_cast<double>(reckoned) / duplicate_steps;
    state.counters["memory()_over_counted"] = static_cast<double>(reckoned) / history_bytes;
    state.counters["document_bytes_per_step"] =
        static_cast<double>(document_only.bytes) / duplicate_steps;
}

BENCHMARK(BM_UndoMemoryOneUnit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoMemoryManyUnits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoMemoryUnitsDuplicated)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
