// The catalog checker on media of 100,000 entries, each with its installer,
// folder and description: every entry in a folder of its own, and entries
// sharing 500 folders. The floor is what no checker can avoid: reading the
// two catalog files and listing every folder of the medium once.
#include "check/checker.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr int kEntries = 100000;

void Write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

enum class Shape { FolderEach, SharedFolders };

// Made once for each shape, removed at exit.
const fs::path& Medium(Shape shape)
{
    struct Built {
        fs::path root;
        explicit Built(Shape shape)
        {
            // In memory where the system has such a folder: 300,000 files are slow to make on a disk.
            root = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                   (shape == Shape::FolderEach ? "catalog_check_bench_each" : "catalog_check_bench_shared");
            fs::remove_all(root);
            fs::create_directories(root / "Autorun");
            // 100 entries a group with a folder each, or 200 a group in the group's folder.
            const int perGroup = shape == Shape::FolderEach ? 100 : 200;
            std::string list;
            std::string settings = "[Form]\r\nWidth+=100\r\n";
            for (int i = 0; i < kEntries; ++i) {
                const std::string group = std::string("G").append(std::to_string(i / perGroup));
                const std::string name = std::string("P").append(std::to_string(i));
                if (i % perGroup == 0)
                    list.append(group).append("\r\n");
                list.append(" ").append(name).append("\r\n");
                const bool own = shape == Shape::FolderEach;
                const std::string folder = std::string("Soft\\").append(group).append(own ? "\\" + name : "");
                const std::string prefix = own ? "" : name + "-";
                settings.append("[").append(name).append("]\r\nINSTALL=").append(folder).append("\\");
                settings.append(prefix).append("setup.exe\r\n");
                settings.append("\xCE\xE1\xE7\xEE\xF0=").append(folder).append("\r\n"); // "Обзор"
                settings.append("DESCRIPTION=").append(folder).append("\\").append(prefix).append("about.txt\r\n");
                const fs::path native = own ? root / "Soft" / group / name : root / "Soft" / group;
                fs::create_directories(native);
                Write(native / (prefix + "setup.exe"), "x");
                Write(native / (prefix + "about.txt"), "x");
            }
            Write(root / "Autorun" / "List.txt", list);
            Write(root / "Autorun" / "setting.ini", settings);
            Write(root / "disc-catalog.exe", "x");
            Write(root / "autorun.inf", "[autorun]\r\nopen=disc-catalog.exe\r\n");
        }
        ~Built() { fs::remove_all(root); }
    };
    static const Built each(Shape::FolderEach);
    static const Built shared(Shape::SharedFolders);
    return shape == Shape::FolderEach ? each.root : shared.root;
}

void CheckWholeMedium(benchmark::State& state, Shape shape)
{
    const fs::path& root = Medium(shape);
    for (auto _ : state) {
        const check::CheckReport report = check::CheckMedium(root);
        if (report.cannotCheck || !report.findings.empty())
            state.SkipWithError("the bench medium should check clean");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK_CAPTURE(CheckWholeMedium, FolderEach, Shape::FolderEach)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(CheckWholeMedium, SharedFolders, Shape::SharedFolders)->Unit(benchmark::kMillisecond)->MinTime(3);

void FloorReadFilesAndListFolders(benchmark::State& state, Shape shape)
{
    const fs::path& root = Medium(shape);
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
BENCHMARK_CAPTURE(FloorReadFilesAndListFolders, FolderEach, Shape::FolderEach)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(FloorReadFilesAndListFolders, SharedFolders, Shape::SharedFolders)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace

BENCHMARK_MAIN();
