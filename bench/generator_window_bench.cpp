// "Построить INI" through the editor window, offscreen, for a list of new
// entries, against a floor measured in the same run: a one-pass program that
// builds the same settings bytes, writes them once with one sync, and shows
// the same text in the editor's pane.
//
// Each case states the path it measures. "Quiet": the settings file was last
// changed more than three seconds before the click, as when an author works
// on a catalog. "JustChanged": another program rewrote the file just before
// the click.
//
// Counters: floor_ms is the floor's time per run, ratio the click's time over
// the floor's.
//
// HugeList: "Построить INI" on a list of 100 MB (4 million entries) whose
// sections would not fit the editor, so the click refuses and writes
// nothing. Its time and its peak memory above what the open editor holds
// (peak_MB) against reading the list once (floor_ms, floor_peak_MB).
#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "catalog/filestamp.h"
#include "catalog/textrules.h"
#include "controls/catalogviews.h"
#include "editor/formedit.h"
#include "platform/doubles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Cp(std::string_view utf8)
{
    return catalog::EncodeCp1251(utf8).bytes;
}

const std::string kSettings = Cp("[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n\r\n"
                                 "[При запуске]\r\nОткрывать=readme.txt\r\n");

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(Cp("Программа ") + std::to_string(i));
    return entries;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

std::vector<std::string_view> LinesWithText(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    for (const std::string_view line : catalog::SplitLines(bytes)) {
        if (line.find_first_not_of(' ') != std::string_view::npos)
            lines.push_back(line);
    }
    return lines;
}

enum class Mode { Text, Keys };
enum class Path { Quiet, JustChanged };

class Run {
public:
    Run(int count, Mode mode)
        : entries_(Entries(count))
    {
        root_ = fs::path(folder_.path().toStdString());
        fs::create_directories(root_ / "Autorun");
        std::string list;
        for (const std::string& entry : entries_)
            list += entry + "\r\n";
        WriteFile(root_ / "Autorun/List.txt", list);
        WriteFile(settings(), kSettings);
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        form_ = std::make_unique<TFormEdit>(root_ / "", nullptr, &catalogWindow_);
        form_->show();
        form_->NIniPostroitXP->setChecked(mode == Mode::Text);
        QApplication::processEvents();
    }

    ~Run()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }

    fs::path settings() const { return root_ / "Autorun/setting.ini"; }

    // The settings file as before any run; for the quiet path, left alone
    // until it has settled.
    void Reset(Path path)
    {
        WriteFile(settings(), kSettings);
        if (path == Path::Quiet)
            std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    }

    Clock::duration Click()
    {
        services_.dialogs.answers = {platform::Answer::Yes, platform::Answer::Yes};
        const auto start = Clock::now();
        form_->SpeedButton8->click();
        QApplication::processEvents();
        return Clock::now() - start;
    }

    // The floor: the same bytes built in one pass, written once and synced,
    // and the same text shown in the same pane.
    Clock::duration Floor()
    {
        form_->Memo1->clear();
        QApplication::processEvents();
        const auto start = Clock::now();
        std::string bytes = kSettings;
        for (const std::string& entry : entries_)
            bytes.append("\r\n[").append(entry).append("]\r\n").append(Cp("Обзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"));
        const fs::path floorFile = root_ / "floor.ini";
        WriteFile(floorFile, bytes);
        catalog::SyncToDisk(floorFile);
        form_->Memo1->setPlainText(controls::PaneTextFromBytes(bytes));
        QApplication::processEvents();
        const auto time = Clock::now() - start;
        floorBytes_ = std::move(bytes);
        return time;
    }

    // Both wrote the same lines. Keys mode's appends start a new 4 KiB page
    // after a line of blanks that fills the old one; such lines read as
    // nothing, so lines of blanks only are left out of the comparison.
    bool Agree() const
    {
        std::ifstream file(settings(), std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(file), {}};
        return LinesWithText(written) == LinesWithText(floorBytes_);
    }

private:
    QTemporaryDir folder_;
    fs::path root_;
    QString previous_;
    std::vector<std::string> entries_;
    platform::testing::TestServices services_;
    QWidget catalogWindow_;
    std::unique_ptr<TFormEdit> form_;
    std::string floorBytes_;
};

void Generate(benchmark::State& state, Mode mode, Path path)
{
    Run run(int(state.range(0)), mode);
    double clicks = 0;
    double floors = 0;
    for (auto _ : state) {
        run.Reset(path);
        const Clock::duration click = run.Click();
        state.SetIterationTime(Seconds(click));
        clicks += Seconds(click);
        floors += Seconds(run.Floor());
        if (!run.Agree()) {
            state.SkipWithError("the click and the floor wrote different files");
            return;
        }
    }
    state.counters["floor_ms"] = floors * 1000 / double(state.iterations());
    state.counters["ratio"] = clicks / floors;
    state.SetComplexityN(state.range(0));
}

void TextModeQuiet(benchmark::State& state)
{
    Generate(state, Mode::Text, Path::Quiet);
}
void TextModeJustChanged(benchmark::State& state)
{
    Generate(state, Mode::Text, Path::JustChanged);
}
void KeysModeQuiet(benchmark::State& state)
{
    Generate(state, Mode::Keys, Path::Quiet);
}
void KeysModeJustChanged(benchmark::State& state)
{
    Generate(state, Mode::Keys, Path::JustChanged);
}

// Each run of a quiet case waits three seconds for the file to settle, so the
// repetitions are fixed.
BENCHMARK(TextModeQuiet)->Arg(10000)->Arg(50000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TextModeJustChanged)->Arg(10000)->Arg(50000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KeysModeQuiet)->Arg(10000)->Arg(50000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KeysModeJustChanged)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The resident set's peak since the last reset, and the resident set now, in
// bytes (Linux).
std::size_t StatusField(const char* name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name, 0) == 0)
            return std::size_t(std::stoull(line.substr(std::strlen(name)))) * 1024;
    }
    return 0;
}

// What `work` adds to the resident set at its peak, in MB, and its time.
std::pair<double, Clock::duration> PeakAndTime(const std::function<void()>& work)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = StatusField("VmRSS:");
    const auto start = Clock::now();
    work();
    const auto time = Clock::now() - start;
    return {double(StatusField("VmHWM:") - before) / (1024 * 1024), time};
}

void HugeList(benchmark::State& state)
{
    QTemporaryDir folder;
    const fs::path root(folder.path().toStdString());
    fs::create_directories(root / "Autorun");
    const fs::path listPath = root / "Autorun/List.txt";
    {
        std::string list;
        list.reserve(101 * 1024 * 1024);
        for (int n = 0; list.size() < 100 * 1024 * 1024; ++n)
            list.append(n % 10 ? " Program number " : "Program number ").append(std::to_string(n)).append("\r\n");
        WriteFile(listPath, list);
    }
    WriteFile(root / "Autorun/setting.ini", kSettings);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    platform::testing::TestServices services;
    QWidget catalogWindow;
    auto form = std::make_unique<TFormEdit>(root / "", nullptr, &catalogWindow);
    form->show();
    form->NIniPostroitXP->setChecked(state.range(0) == 0);
    QApplication::processEvents();

    for (auto _ : state) {
        services.dialogs.asked.clear();
        services.dialogs.answers = {platform::Answer::Yes, platform::Answer::Yes};
        const auto [peak, time] = PeakAndTime([&] {
            form->SpeedButton8->click();
            QApplication::processEvents();
        });
        const auto [floorPeak, floorTime] = PeakAndTime(
            [&] { benchmark::DoNotOptimize(catalog::ReadFileBytes(listPath).size()); });
        state.SetIterationTime(Seconds(time));
        state.counters["peak_MB"] = peak;
        state.counters["floor_ms"] = Seconds(floorTime) * 1000;
        state.counters["floor_peak_MB"] = floorPeak;
        state.counters["ratio"] = Seconds(time) / Seconds(floorTime);
        if (!services.dialogs.asked.last().startsWith(QStringLiteral("notice:")) ||
            catalog::ReadFileBytes(root / "Autorun/setting.ini") != kSettings)
            state.SkipWithError("the click did not refuse, or it wrote");
    }
    form.reset();
    QDir::setCurrent(previous);
}

// Argument 0: text mode, 1: keys mode.
BENCHMARK(HugeList)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
