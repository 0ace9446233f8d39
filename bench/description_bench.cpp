// The description pane of the catalog window, offscreen: selecting an entry
// whose description is a large text of a given shape, until the pane has
// been painted. The reference is the same selection with a one-line
// description, measured in the same run.
//
// Counters: reference_ms is the reference's time per selection, ratio the
// case's time over it, file_bytes the description's size.
#include "app/formsol.h"

#include "catalog/textrules.h"
#include "controls/catalogtree.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The shapes of text, each at most the pane's capacity once its line breaks
// are CR LF.
enum Shape { NoLineBreak300k, NoLineBreakFull, WordsFull, ShortLinesFull, LineBreaksOnlyFull, OverCapacity };

std::string Text(Shape shape)
{
    const std::size_t full = catalog::kPaneCapacity;
    switch (shape) {
    case NoLineBreak300k:
        return std::string(300000, 'x');
    case NoLineBreakFull:
        return std::string(full, 'x');
    case WordsFull: {
        std::string text;
        while (text.size() + 8 <= full)
            text += "slovo12 ";
        return text;
    }
    case ShortLinesFull: {
        std::string text;
        while (text.size() + 22 <= full)
            text += "a line of 20 letters\r\n";
        return text;
    }
    case LineBreaksOnlyFull:
        return std::string(full / 2, '\n');
    case OverCapacity:
        break;
    }
    return {};
}

// A window on a medium of two entries: "Big", described by the file of the
// case, and "Small", described by one line.
class Window {
public:
    explicit Window(Shape shape)
    {
        const fs::path root = folder_.path().toStdString();
        fs::create_directories(root / "Autorun");
        WriteFile(root / "Autorun/List.txt", "Big\r\nSmall\r\n");
        WriteFile(root / "Autorun/setting.ini",
                  "[Big]\r\nDESCRIPTION=big.txt\r\n\r\n[Small]\r\nDESCRIPTION=small.txt\r\n");
        WriteFile(root / "small.txt", "One line.\r\n");
        if (shape == OverCapacity) {
            WriteFile(root / "big.txt", "");
            fs::resize_file(root / "big.txt", 400 * 1024 * 1024);
        } else {
            WriteFile(root / "big.txt", Text(shape));
        }
        fileBytes_ = double(fs::file_size(root / "big.txt"));
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        form_ = std::make_unique<TFormSol>(root / "disc-catalog");
        form_->show();
        QApplication::processEvents();
    }

    ~Window()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }

    double FileBytes() const { return fileBytes_; }

    // Selects the entry and waits until the pane has been painted.
    Clock::duration Select(int row)
    {
        const auto start = Clock::now();
        form_->TreeView1Sol->setCurrentIndex(form_->TreeView1Sol->Model()->EntryAt(row));
        form_->Memo1->viewport()->repaint();
        QApplication::processEvents();
        return Clock::now() - start;
    }

    // Another entry's description first, so the next selection loads anew.
    void SelectOther(int row)
    {
        form_->TreeView1Sol->setCurrentIndex(form_->TreeView1Sol->Model()->EntryAt(1 - row));
        form_->Memo1->clear();
        QApplication::processEvents();
    }

private:
    QTemporaryDir folder_;
    QString previous_;
    double fileBytes_ = 0;
    platform::testing::TestServices services_;
    std::unique_ptr<TFormSol> form_;
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void ShowDescription(benchmark::State& state, Shape shape)
{
    Window window(shape);
    double cases = 0;
    double references = 0;
    for (auto _ : state) {
        window.SelectOther(0);
        const double time = Seconds(window.Select(0));
        state.SetIterationTime(time);
        cases += time;
        window.SelectOther(1);
        references += Seconds(window.Select(1));
    }
    state.counters["reference_ms"] = references * 1000 / double(state.iterations());
    state.counters["ratio"] = cases / references;
    state.counters["file_bytes"] = window.FileBytes();
}
#define DESCRIPTION_CASE(name, shape) \
    BENCHMARK_CAPTURE(ShowDescription, name, shape)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond)

DESCRIPTION_CASE(no_line_break_300k, NoLineBreak300k);
DESCRIPTION_CASE(no_line_break_8M, NoLineBreakFull);
DESCRIPTION_CASE(words_8M, WordsFull);
DESCRIPTION_CASE(short_lines_8M, ShortLinesFull);
DESCRIPTION_CASE(line_breaks_only_8M, LineBreaksOnlyFull);
DESCRIPTION_CASE(refused_400M, OverCapacity);

} // namespace
