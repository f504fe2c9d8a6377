// The document's costs against the floor of copying the same bytes with no parsing at all, and
// what the recovery file adds to a change of the table.
#include "document/line_codec.hpp"
#include "document/mission_document.hpp"
#include "document/unit_lookup.hpp"
#include "generated_mission.hpp"
#include "recovery/recovery_keeper.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

constexpr const char* game_path = "c:\\cavedog\\totala\\maps\\Cc01.ota";

// A Wine prefix in a temporary folder holding the generated mission, for the whole run.
class BenchmarkMission {
  public:
    BenchmarkMission() {
        std::string pattern = (fs::temp_directory_path() / "kestrel-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        const fs::path maps = root_ / "drive_c" / "cavedog" / "totala" / "maps";
        fs::create_directories(maps);
        file_ = maps / "Cc01.ota";
        copy_ = maps / "copy.ota";
        std::ofstream(file_, std::ios::binary) << generated_mission();
        ::setenv("WINEPREFIX", root_.c_str(), 1);
    }
    ~BenchmarkMission() { fs::remove_all(root_); }

    const fs::path& file() const { return file_; }
    const fs::path& copy() const { return copy_; }
    fs::path recovery_folder() const { return root_ / "state" / "kestrel"; }

  private:
    fs::path root_;
    fs::path file_;
    fs::path copy_;
};

BenchmarkMission& mission() {
    static BenchmarkMission instance;
    return instance;
}

void set_bytes_counter(benchmark::State& state) {
    const auto size = static_cast<std::int64_t>(fs::file_size(mission().file()));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_Load(benchmark::State& state) {
    mission();
    MissionFile document;
    for (auto _ : state) {
        const Status loaded = document.load(game_path);
        benchmark::DoNotOptimize(loaded);
    }
    set_bytes_counter(state);
}

void BM_Write(benchmark::State& state) {
    mission();
    MissionFile document;
    if (!document.load(game_path).ok())
        state.SkipWithError("load failed");
    for (auto _ : state) {
        const Status written = document.save();
        benchmark::DoNotOptimize(written);
    }
    set_bytes_counter(state);
}

void BM_LoadAndWrite(benchmark::State& state) {
    mission();
    MissionFile document;
    for (auto _ : state) {
        const Status loaded = document.load(game_path);
        const Status written = document.save();
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(written);
    }
    set_bytes_counter(state);
}

// The bytes of the file in one read into a buffer of the file's size, as nothing could do faster.
std::string read_whole(const fs::path& file) {
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(in, &status);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    benchmark::DoNotOptimize(::read(in, bytes.data(), bytes.size()));
    ::close(in);
    return bytes;
}

// The floor of a load: the same bytes read whole, with no lines.
void BM_RawRead(benchmark::State& state) {
    const fs::path& file = mission().file();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_whole(file));
    set_bytes_counter(state);
}

// The floor: the same bytes read whole and written whole, with no lines and no safety.
void BM_RawCopy(benchmark::State& state) {
    for (auto _ : state) {
        const std::string bytes = read_whole(mission().file());
        std::ofstream(mission().copy(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    set_bytes_counter(state);
}

// The same floor, made as durable as the document's save: flushed to disk before it returns.
void BM_RawCopyFlushedToDisk(benchmark::State& state) {
    for (auto _ : state) {
        const std::string bytes = read_whole(mission().file());
        const int out = ::open(mission().copy().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
        ::fsync(out);
        ::close(out);
    }
    set_bytes_counter(state);
}

// A unit that does not exist: both scans run to the end of the table.
void BM_FindMissingUnit(benchmark::State& state) {
    mission();
    MissionFile document;
    if (!document.load(game_path).ok())
        state.SkipWithError("load failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(find_unit(document.document(), "Easy", "99999"));
}

// One change of the table, as Save Changes makes it: a line set to a new text.
void BM_ChangeOneLine(benchmark::State& state) {
    mission();
    MissionFile document;
    if (!document.load(game_path).ok())
        state.SkipWithError("load failed");
    int round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            document.document().set_line(5000, "\tsetting=" + std::to_string(round++) + ";"));
}

// The same change, followed by the write of the whole table to its recovery file.
void BM_ChangeOneLineAndKeepTheRecoveryFile(benchmark::State& state) {
    mission();
    MissionFile document;
    if (!document.load(game_path).ok())
        state.SkipWithError("load failed");
    RecoveryKeeper keeper(mission().recovery_folder(), document.file());
    int round = 0;
    for (auto _ : state) {
        document.document().set_line(5000, "\tsetting=" + std::to_string(round++) + ";");
        const Status kept = keeper.keep(document.document().bytes(), document.disk_base());
        benchmark::DoNotOptimize(kept);
    }
    set_bytes_counter(state);
}

// What a load does besides reading: the bytes already in memory, split into lines.
void BM_SplitLines(benchmark::State& state) {
    const std::string bytes = generated_mission();
    for (auto _ : state)
        benchmark::DoNotOptimize(line_spans(bytes));
    set_bytes_counter(state);
}

// The editor reads its mission once, in a process that has just started: the same two, once each,
// meant to be run each in a fresh process (bench/run_document_bench does).
BENCHMARK(BM_RawRead)->Name("BM_FirstRawRead")->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Name("BM_FirstLoad")->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCopyFlushedToDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMissingUnit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeOneLineAndKeepTheRecoveryFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrel

BENCHMARK_MAIN();
