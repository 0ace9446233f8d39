// The list rule over large lists, and the settings store against the floor
// of the same work done in one pass, timed side by side in each repetition so
// that the ratio holds on a shared, noisy machine. Each store case says which
// path it takes:
//   Quiet        the file was last changed longer ago than its file system's
//                clock step (3 s for any file system; a tenth of a second on
//                local Linux ones), or by the store itself, so the store
//                trusts its copy while the file's stamp stays the same;
//   JustChanged  another program changed the file just before, so the store
//                reads it again and re-indexes what changed.
#include "catalog/catalogini.h"
#include "catalog/cataloglist.h"
#include "catalog/fileio.h"
#include "catalog/names.h"
#include "catalog/sectiongen.h"

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

fs::path Scratch(const char* name)
{
    return fs::temp_directory_path() / name;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    return catalog::ReadFileBytes(path);
}

// Waits until the file is quiet on any file system.
void LetSettle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
}

double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor of writing a file: the bytes in one write, then fsync.
void WriteOnceAndSync(const fs::path& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
    fsync(fd);
    close(fd);
}

// The floor of replacing a file: write a temporary file, fsync, rename over
// the file, fsync the folder.
void ReplaceAtTheFloor(const fs::path& path, const std::string& bytes)
{
    const fs::path temp = path.string() + ".floor";
    WriteOnceAndSync(temp, bytes);
    std::rename(temp.c_str(), path.c_str());
    const int folder = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fsync(folder);
    close(folder);
}

// The least that writing as each call returns costs: the same bytes, one
// write a call, then fsync.
void WriteEachAndSync(const fs::path& path, const std::vector<std::string>& writes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (const std::string& bytes : writes)
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
    fsync(fd);
    close(fd);
}

// Times the store's work as the benchmark's time and the floor's beside it.
void Report(benchmark::State& state, double storeSeconds, double floorSeconds, double& floorTotal, double& storeTotal)
{
    state.SetIterationTime(storeSeconds);
    storeTotal += storeSeconds;
    floorTotal += floorSeconds;
    state.counters["floor_ms"] = benchmark::Counter(floorTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["x_floor"] = storeTotal / floorTotal;
}

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back("\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 " + std::to_string(i)); // "Программа i"
    return entries;
}

// The keys of "Построить INI" in keys mode written key by key, as three
// WriteText calls per entry.
void GenerateKeyByKey(std::span<const std::string> entries, catalog::CatalogIni& ini)
{
    for (const std::string& entry : entries) {
        if (ini.SectionHasKeys(entry))
            continue;
        for (const std::string_view key : {catalog::kKeyBrowse, catalog::kKeyInstall, catalog::kKeyDescription})
            ini.WriteText(entry, key, "");
    }
}

// "Построить INI" in keys mode as the store sees it: for each entry
// SectionHasKeys and the three keys, at the end Flush; every write is in the
// file when it returns. EntryAtOnce is the generator as it is, one
// WriteTexts an entry; KeyByKey writes each key by itself. Starts on an
// empty file another program has just made, which the store then knows
// from its own writes. The floor writes the file that results in one write
// and syncs it; "per_call" is the floor of the rule that each write is in
// the file when its call returns: one write per call, then fsync.
void GeneratorOnANewFile(benchmark::State& state, bool keyByKey)
{
    const std::vector<std::string> entries = Entries(int(state.range(0)));
    const fs::path path = Scratch("catalog_bench_generated.ini");
    const fs::path floorPath = Scratch("catalog_bench_generated_floor.ini");
    const auto generate = [&](catalog::CatalogIni& ini) {
        if (keyByKey)
            GenerateKeyByKey(entries, ini);
        else
            catalog::GenerateSectionKeys(entries, ini);
    };
    WriteFile(path, "");
    {
        catalog::CatalogIni ini(path);
        generate(ini);
    }
    const std::string result = ReadFile(path);
    std::vector<std::string> writes;
    for (const std::string& entry : entries) {
        const std::string keys[] = {"\r\n[" + entry + "]\r\n\xCE\xE1\xE7\xEE\xF0=\r\n", "INSTALL=\r\n",
                                    "DESCRIPTION=\r\n"};
        if (keyByKey)
            writes.insert(writes.end(), std::begin(keys), std::end(keys));
        else
            writes.push_back(keys[0] + keys[1] + keys[2]);
    }
    double floorTotal = 0;
    double storeTotal = 0;
    double perCallTotal = 0;
    for (auto _ : state) {
        WriteFile(path, "");
        const double store = Seconds([&] {
            catalog::CatalogIni ini(path);
            generate(ini);
            ini.Flush();
        });
        const double floor = Seconds([&] { WriteOnceAndSync(floorPath, result); });
        perCallTotal += Seconds([&] { WriteEachAndSync(floorPath, writes); });
        Report(state, store, floor, floorTotal, storeTotal);
        state.counters["x_per_call"] = storeTotal / perCallTotal;
    }
    state.counters["file_bytes"] = double(result.size());
    state.SetComplexityN(state.range(0));
    fs::remove(path);
    fs::remove(floorPath);
}
BENCHMARK_CAPTURE(GeneratorOnANewFile, EntryAtOnce, false)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity();
BENCHMARK_CAPTURE(GeneratorOnANewFile, KeyByKey, true)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity();

// A second run when every section exists writes nothing: SectionHasKeys for
// each entry. Quiet: the store reads the file once. JustChanged: another
// program rewrote the file with the same bytes just before, so every call
// until the file is quiet reads it again to compare.
void GeneratorWhenEverySectionExists(benchmark::State& state, bool justChanged)
{
    const std::vector<std::string> entries = Entries(int(state.range(0)));
    const fs::path path = Scratch("catalog_bench_full.ini");
    WriteFile(path, "");
    {
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
    }
    const std::string bytes = ReadFile(path);
    if (!justChanged) {
        WriteFile(path, bytes);
        LetSettle();
    }
    for (auto _ : state) {
        if (justChanged) {
            state.PauseTiming();
            WriteFile(path, bytes);
            state.ResumeTiming();
        }
        catalog::CatalogIni ini(path);
        catalog::GenerateSectionKeys(entries, ini);
        ini.Flush();
    }
    fs::remove(path);
}
BENCHMARK_CAPTURE(GeneratorWhenEverySectionExists, Quiet, false)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(GeneratorWhenEverySectionExists, JustChanged, true)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A settings file of about 10 MB: 100,000 program sections after "Form".
std::string LargeSettings()
{
    std::string text = "[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n";
    for (int i = 0; text.size() < 10 * 1024 * 1024; ++i) {
        const std::string n = std::to_string(i);
        text += "\r\n[Program " + n + "]\r\n\xCE\xE1\xE7\xEE\xF0=Soft\\" + n + "\r\nINSTALL=Soft\\" + n +
                "\\setup.exe\r\nDESCRIPTION=Soft\\" + n + "\\about.txt\r\n";
    }
    return text;
}

// ReadText of a section past the middle of a 10 MB file. Quiet: the store
// answers from its copy after one stat. JustChanged: another program changed
// one value in the middle just before; the floor is reading the file.
void ReadTextFromLargeFile(benchmark::State& state, bool justChanged)
{
    const fs::path path = Scratch("catalog_bench_large.ini");
    std::string text = LargeSettings();
    const std::size_t middle = text.find("INSTALL=Soft\\50000\\");
    WriteFile(path, text);
    if (!justChanged)
        LetSettle();
    const catalog::CatalogIni ini(path);
    benchmark::DoNotOptimize(ini.ReadText("Program 70000", "INSTALL", ""));
    double floorTotal = 0;
    double storeTotal = 0;
    for (auto _ : state) {
        if (justChanged) {
            text[middle + 8] = text[middle + 8] == 'S' ? 's' : 'S';
            WriteFile(path, text);
        }
        const double store = Seconds([&] { benchmark::DoNotOptimize(ini.ReadText("Program 70000", "INSTALL", "")); });
        const double floor = Seconds([&] { benchmark::DoNotOptimize(ReadFile(path)); });
        Report(state, store, floor, floorTotal, storeTotal);
    }
    fs::remove(path);
}
// A fixed count: a quiet read takes microseconds, and the library would run
// it until its own time added up, reading the 10 MB floor each time.
BENCHMARK_CAPTURE(ReadTextFromLargeFile, Quiet, false)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(ReadTextFromLargeFile, JustChanged, true)->Unit(benchmark::kMillisecond)->UseManualTime();

// The catalog window's start-up calls on a quiet 10 MB file with a new store,
// which reads the file once and indexes only as far as "Form" and "При
// запуске"; the floor is reading the file.
void StartUpCallsOnLargeFile(benchmark::State& state)
{
    const fs::path path = Scratch("catalog_bench_startup.ini");
    std::string text = LargeSettings();
    text.insert(text.find("\r\n[Program 0]"), "\r\n\r\n[\xCF\xF0\xE8 \xE7\xE0\xEF\xF3\xF1\xEA\xE5]\r\n"
                                              "\xCE\xF2\xEA\xF0\xFB\xE2\xE0\xF2\xFC=readme.txt");
    WriteFile(path, text);
    LetSettle();
    double floorTotal = 0;
    double storeTotal = 0;
    for (auto _ : state) {
        const double store = Seconds([&] {
            using namespace catalog;
            const CatalogIni ini(path);
            benchmark::DoNotOptimize(ini.ReadFlag(kSectionForm, kKeyColorWindows, false));
            benchmark::DoNotOptimize(ini.SectionHasKeys(kSectionStart));
            benchmark::DoNotOptimize(ini.SectionHasKeys(kSectionForm));
            for (const auto key :
                 {kKeyPanel1ColorBegin, kKeyPanel1ColorEnd, kKeyPanel2ColorBegin, kKeyPanel2ColorEnd})
                benchmark::DoNotOptimize(ini.ReadNumber(kSectionForm, key, 0));
            benchmark::DoNotOptimize(ini.ReadText(kSectionStart, kKeyOpenAtStart, ""));
        });
        const double floor = Seconds([&] { benchmark::DoNotOptimize(ReadFile(path)); });
        Report(state, store, floor, floorTotal, storeTotal);
    }
    fs::remove(path);
}
BENCHMARK(StartUpCallsOnLargeFile)->Unit(benchmark::kMillisecond)->UseManualTime();

// Writes into the middle of a quiet 10 MB file: one key, or the four colour
// keys of "Запомнить" in one change, then a read as the next caller makes
// it. The floor replaces the file with the same bytes at the physical
// minimum: write, fsync, rename, fsync of the folder.
void RewriteInLargeFile(benchmark::State& state, int keys)
{
    const fs::path path = Scratch("catalog_bench_rewrite.ini");
    const fs::path floorPath = Scratch("catalog_bench_rewrite_floor.ini");
    WriteFile(path, LargeSettings());
    WriteFile(floorPath, "");
    LetSettle();
    catalog::CatalogIni ini(path);
    benchmark::DoNotOptimize(ini.ReadText("Program 70000", "INSTALL", ""));
    double floorTotal = 0;
    double storeTotal = 0;
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++round);
        const double store = Seconds([&] {
            if (keys == 1) {
                ini.WriteText("Program 50000", "INSTALL", value);
            } else {
                using catalog::CatalogIni;
                const CatalogIni::Entry entries[] = {
                    {catalog::kSectionForm, catalog::kKeyPanel1ColorBegin, value},
                    {catalog::kSectionForm, catalog::kKeyPanel1ColorEnd, value},
                    {catalog::kSectionForm, catalog::kKeyPanel2ColorBegin, value},
                    {catalog::kSectionForm, catalog::kKeyPanel2ColorEnd, value},
                };
                ini.WriteTexts(entries);
            }
            benchmark::DoNotOptimize(ini.ReadText("Program 70000", "INSTALL", ""));
        });
        const std::string bytes = ReadFile(path);
        const double floor = Seconds([&] { ReplaceAtTheFloor(floorPath, bytes); });
        Report(state, store, floor, floorTotal, storeTotal);
    }
    fs::remove(path);
    fs::remove(floorPath);
}
BENCHMARK_CAPTURE(RewriteInLargeFile, OneKey, 1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(RewriteInLargeFile, FourColourKeys, 4)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
