// Start-up of the catalog window on catalogs of growing size, timed to the
// window: the form created (the tree, the colours and the start text), shown
// and painted for the first time. Every entry has a program section. Each
// repetition also starts the window on an empty medium (its settings and no
// entry), side by side, and "x_empty" gives the ratio of the two; "read_ms"
// is reading this medium's list and settings file once each, and
// "x_empty_and_read" the ratio to the empty medium plus that read. The media
// are quiet: written more than 3 s before, as when a user starts a catalog.
#include "app/formsol.h"

#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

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
        settings << "\r\n[" << name << "]\r\n"
                 << Cp("Обзор=Soft\\") << i << "\r\nINSTALL=Soft\\" << i << "\\setup.exe\r\nDESCRIPTION=Soft\\" << i
                 << "\\about.txt\r\n";
    }
    std::ofstream(root / "readme.txt", std::ios::binary) << Cp("Демонстрационный диск\r\n");
}

// Notes the first paint of any widget of the window it watches. The rest of
// the window is painted in the same pass, before the event loop gets control
// back.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QWidget* window)
        : window_(window)
    {
        qApp->installEventFilter(this);
    }

    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget* window_;
};

double StartUpSeconds(const QTemporaryDir& folder)
{
    QDir::setCurrent(folder.path());
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<TFormSol>(std::filesystem::path(folder.path().toStdString()) / "disc-catalog");
    FirstPaint firstPaint(form.get());
    form->show();
    while (!firstPaint.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    form.reset();
    QApplication::processEvents();
    return seconds;
}

// What start-up cannot avoid beyond an empty medium: reading the list and
// the settings file once each.
double ReadFilesSeconds(const QTemporaryDir& folder)
{
    const std::filesystem::path autorun = std::filesystem::path(folder.path().toStdString()) / "Autorun";
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : {"List.txt", "setting.ini"})
        benchmark::DoNotOptimize(catalog::ReadFileBytes(autorun / name));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StartUp(benchmark::State& state)
{
    QTemporaryDir folder;
    QTemporaryDir emptyFolder;
    WriteMedium(folder.path().toStdString(), int(state.range(0)));
    WriteMedium(emptyFolder.path().toStdString(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    const QString previous = QDir::currentPath();
    platform::testing::TestServices services;

    double total = 0;
    double emptyTotal = 0;
    double readTotal = 0;
    for (auto _ : state) {
        const double seconds = StartUpSeconds(folder);
        emptyTotal += StartUpSeconds(emptyFolder);
        readTotal += ReadFilesSeconds(folder);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["empty_ms"] = benchmark::Counter(emptyTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["read_ms"] = benchmark::Counter(readTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["x_empty"] = total / emptyTotal;
    state.counters["x_empty_and_read"] = total / (emptyTotal + readTotal);
    state.SetComplexityN(state.range(0));
    QDir::setCurrent(previous);
}
BENCHMARK(StartUp)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Complexity();

} // namespace
