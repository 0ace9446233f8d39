// The section generator's keys mode: every entry of a large list gets its
// three keys through the settings store, starting from an empty settings
// file, then the store is flushed as the editor does before loading the file.
#include "catalog/catalogini.h"
#include "catalog/sectiongen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back("\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 " + std::to_string(i));  // "Программа i"
    return entries;
}

void KeysModeOnAnEmptyFile(benchmark::State& state)
{
    const std::vector<std::string> entries = Entries(int(state.range(0)));
    const auto path = std::filesystem::temp_directory_path() / "sectiongen_bench_setting.ini";
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc).close();
        state.ResumeTiming();
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
        ini.Flush();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(KeysModeOnAnEmptyFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second run over the same list finds every section and writes nothing.
void KeysModeWhenEverySectionExists(benchmark::State& state)
{
    const std::vector<std::string> entries = Entries(int(state.range(0)));
    const auto path = std::filesystem::temp_directory_path() / "sectiongen_bench_full.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    {
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
    }
    for (auto _ : state) {
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
        ini.Flush();
    }
    std::filesystem::remove(path);
}
BENCHMARK(KeysModeWhenEverySectionExists)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
