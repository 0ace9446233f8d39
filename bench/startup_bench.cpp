// Start-up of the catalog window on catalogs of growing size: the tree, the
// colours and the start text, with a program section for every entry.
#include "app/formsol.h"

#include "catalog/cp1251.h"
#include "platform/doubles.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string Cp(std::string_view utf8)
{
    return catalog::EncodeCp1251(utf8).bytes;
}

// Groups of ten programs under a heading, each with its section.
void WriteMedium(const std::filesystem::path& root, int entries)
{
    std::filesystem::create_directories(root / "Autorun");
    std::ofstream list(root / "Autorun/List.txt", std::ios::binary);
    std::ofstream settings(root / "Autorun/setting.ini", std::ios::binary);
    settings << Cp("[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n"
                   "Panel1_ColorBegin=0\r\nPanel1_ColorEnd=16777215\r\n"
                   "Panel2_ColorBegin=16776960\r\nPanel2_ColorEnd=0\r\n\r\n"
                   "[При запуске]\r\nОткрывать=readme.txt\r\n");
    for (int i = 0; i < entries; ++i) {
        const std::string name = Cp(i % 10 == 0 ? "Группа " : "Программа ") + std::to_string(i);
        list << (i % 10 == 0 ? "" : " ") << name << "\r\n";
        settings << "\r\n[" << name << "]\r\n" << Cp("Обзор=Soft\\") << i << "\r\nINSTALL=Soft\\" << i
                 << "\\setup.exe\r\nDESCRIPTION=Soft\\" << i << "\\about.txt\r\n";
    }
    std::ofstream(root / "readme.txt", std::ios::binary) << Cp("Демонстрационный диск\r\n");
}

void StartUp(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    WriteMedium(root, int(state.range(0)));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    platform::testing::TestServices services;

    for (auto _ : state) {
        auto form = std::make_unique<TFormSol>(root / "disc-catalog");
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    QDir::setCurrent(previous);
}
BENCHMARK(StartUp)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
