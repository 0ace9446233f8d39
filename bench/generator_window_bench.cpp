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
#include "catalog/cp1251.h"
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
#include <filesystem>
#include <fstream>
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
    Run(int count, Mode mode) : entries_(Entries(count))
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

} // namespace
