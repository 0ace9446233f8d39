// The section generator's keys mode through the settings store: every entry
// of a large list gets its three keys, then the store is flushed, as the
// editor does before loading the file.
//
// Each case states the path it measures. "Quiet": the settings file was last
// changed more than three seconds before the run. "JustChanged": another
// program rewrote the file just before the run.
//
// Counters: floor_ms is a one-pass program's time to write the same bytes and
// sync them once, measured in the same run; ratio is the run's time over it.
#include "catalog/catalogini.h"
#include "catalog/filestamp.h"
#include "catalog/sectiongen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Path { Quiet, JustChanged };

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back("\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 " + std::to_string(i)); // "Программа i"
    return entries;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Puts the file in its state before a run, reached by the given path.
void Prepare(const fs::path& path, const std::string& bytes, Path how)
{
    WriteFile(path, bytes);
    if (how == Path::Quiet)
        std::this_thread::sleep_for(std::chrono::milliseconds(3100));
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The floor: the bytes the run left, written in one pass and synced once.
double FloorSeconds(const fs::path& floorPath, const std::string& bytes)
{
    const auto start = Clock::now();
    WriteFile(floorPath, bytes);
    catalog::SyncToDisk(floorPath);
    return Seconds(Clock::now() - start);
}

void Generate(benchmark::State& state, const std::string& before, Path how)
{
    const std::vector<std::string> entries = Entries(int(state.range(0)));
    const fs::path path = fs::temp_directory_path() / "sectiongen_bench_setting.ini";
    const fs::path floorPath = fs::temp_directory_path() / "sectiongen_bench_floor.ini";
    double runs = 0;
    double floors = 0;
    for (auto _ : state) {
        Prepare(path, before, how);
        const auto start = Clock::now();
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
        ini.Flush();
        const double run = Seconds(Clock::now() - start);
        state.SetIterationTime(run);
        runs += run;
        floors += FloorSeconds(floorPath, ReadFile(path));
    }
    state.counters["file_bytes"] = double(fs::file_size(path));
    state.counters["floor_ms"] = floors * 1000 / double(state.iterations());
    state.counters["ratio"] = runs / floors;
    fs::remove(path);
    fs::remove(floorPath);
}

// The settings file holds no section: every entry gets its keys.
void EmptyFileQuiet(benchmark::State& state)
{
    Generate(state, "", Path::Quiet);
}
void EmptyFileJustChanged(benchmark::State& state)
{
    Generate(state, "", Path::JustChanged);
}

// The file already holds every section: a second run writes nothing.
std::string EverySection(int count)
{
    const fs::path path = fs::temp_directory_path() / "sectiongen_bench_full.ini";
    WriteFile(path, "");
    {
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(Entries(count), ini);
        ini.Flush();
    }
    std::string bytes = ReadFile(path);
    fs::remove(path);
    return bytes;
}
void EverySectionQuiet(benchmark::State& state)
{
    Generate(state, EverySection(int(state.range(0))), Path::Quiet);
}
void EverySectionJustChanged(benchmark::State& state)
{
    Generate(state, EverySection(int(state.range(0))), Path::JustChanged);
}

// A quiet run waits three seconds for the file to settle first, so the
// repetitions are fixed.
BENCHMARK(EmptyFileQuiet)->Arg(10000)->Arg(50000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyFileJustChanged)->Arg(10000)->Arg(50000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EverySectionQuiet)->Arg(10000)->Arg(50000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EverySectionJustChanged)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
