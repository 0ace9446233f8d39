// The list rule over large lists, and reads from a large unchanged settings
// file, which must not parse the file again.
#include "catalog/catalogini.h"
#include "catalog/cataloglist.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string MakeList(int lines)
{
    std::string list;
    for (int i = 0; i < lines; ++i)
        list += std::string(std::size_t(i % 3), ' ') + "Program " + std::to_string(i) + "\r\n";
    return list;
}

void ParseList(benchmark::State& state)
{
    const std::string list = MakeList(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog::ParseCatalogList(list));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseList)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void ReadTextFromLargeFile(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "catalog_bench_setting.ini";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; out.tellp() < 1024 * 1024; ++i)
            out << "[Program " << i << "]\r\nINSTALL=Soft\\setup" << i << ".exe\r\nDESCRIPTION=Soft\\about.txt\r\n\r\n";
    }
    const catalog::CatalogIni ini(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadText("Program 9000", "INSTALL", ""));
    std::filesystem::remove(path);
}
BENCHMARK(ReadTextFromLargeFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
