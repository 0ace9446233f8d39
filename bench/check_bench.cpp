// The catalog checker on a medium of 100,000 entries, each with its
// installer, folder and description, in a folder of its own. The floor is
// what no checker can avoid: reading the two catalog files and listing every
// folder of the medium once.
#include "check/checker.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr int kEntries = 100000;
constexpr int kPerGroup = 100;

void Write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Made once for all runs, removed at exit.
const fs::path& Medium()
{
    static const struct Built {
        // In memory where the system has such a folder: 300,000 files are slow to make on a disk.
        fs::path root = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                        "catalog_check_bench";
        Built()
        {
            fs::remove_all(root);
            fs::create_directories(root / "Autorun");
            std::string list;
            std::string settings = "[Form]\r\nWidth+=100\r\n";
            for (int i = 0; i < kEntries; ++i) {
                const std::string group = std::string("G").append(std::to_string(i / kPerGroup));
                const std::string name = std::string("P").append(std::to_string(i));
                if (i % kPerGroup == 0)
                    list.append(group).append("\r\n");
                list.append(" ").append(name).append("\r\n");
                const std::string folder = std::string("Soft\\").append(group).append("\\").append(name);
                settings.append("[").append(name).append("]\r\nINSTALL=").append(folder).append("\\setup.exe\r\n");
                settings.append("\xCE\xE1\xE7\xEE\xF0=").append(folder).append("\r\n");  // "Обзор"
                settings.append("DESCRIPTION=").append(folder).append("\\about.txt\r\n");
                const fs::path native = root / "Soft" / group / name;
                fs::create_directories(native);
                Write(native / "setup.exe", "x");
                Write(native / "about.txt", "x");
            }
            Write(root / "Autorun" / "List.txt", list);
            Write(root / "Autorun" / "setting.ini", settings);
        }
        ~Built() { fs::remove_all(root); }
    } built;
    return built.root;
}

void CheckWholeMedium(benchmark::State& state)
{
    const fs::path& root = Medium();
    for (auto _ : state) {
        const check::CheckReport report = check::CheckMedium(root);
        if (report.cannotCheck || !report.findings.empty())
            state.SkipWithError("the bench medium should check clean");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(CheckWholeMedium)->Unit(benchmark::kMillisecond)->MinTime(3);

void FloorReadFilesAndListFolders(benchmark::State& state)
{
    const fs::path& root = Medium();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const char* file : {"Autorun/List.txt", "Autorun/setting.ini"}) {
            std::ifstream in(root / file, std::ios::binary);
            bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
        }
        std::size_t names = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            names += entry.path().filename().native().size();
        benchmark::DoNotOptimize(bytes + names);
    }
}
BENCHMARK(FloorReadFilesAndListFolders)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
