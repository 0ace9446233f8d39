#include "panetext.h"

#include <algorithm>

#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "catalog/textrules.h"

namespace check {
namespace fs = std::filesystem;

namespace {

// More threads than this only wait on one another in the system.
constexpr unsigned kMostWorkers = 8;

unsigned WorkerCount(std::size_t files)
{
    // The caller's thread goes on with checks of its own meanwhile.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return static_cast<unsigned>(std::min<std::size_t>({cores - 1, kMostWorkers, files}));
}

} // namespace

std::optional<std::string> PaneTextFault(const fs::path& file)
{
    try {
        // Line breaks at most double a text, so a small file fits once it
        // opens; the rest is read as the pane reads it.
        if (catalog::SizeWhenOpened(file) <= catalog::kPaneCapacity / 2)
            return std::nullopt;
        catalog::PaneTextFromFile(catalog::ReadFileBytes(file, catalog::kPaneCapacity));
        return std::nullopt;
    } catch (const catalog::EInvalidOperation&) {
        return "is too long for the description pane (it takes at most " + std::to_string(catalog::kPaneCapacity) +
               " bytes)";
    } catch (const catalog::EFOpenError& error) {
        return std::string("cannot be opened: ") + error.what();
    }
}

PaneTextJudging::PaneTextJudging(std::vector<fs::path::string_type> files)
    : files_(std::move(files))
    , faults_(files_.size())
{
    const unsigned workers = WorkerCount(files_.size());
    workers_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        workers_.emplace_back([this] { JudgeUntilDone(); });
}

PaneTextJudging::~PaneTextJudging()
{
    // Whatever is left is not wanted any more.
    next_ = files_.size();
    Join();
}

void PaneTextJudging::JudgeUntilDone()
{
    for (std::size_t i = next_++; i < files_.size(); i = next_++) {
        try {
            faults_[i] = PaneTextFault(fs::path(std::move(files_[i])));
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock_);
            if (!failure_)
                failure_ = std::current_exception();
        }
    }
}

void PaneTextJudging::Join()
{
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

std::vector<std::optional<std::string>> PaneTextJudging::Faults()
{
    JudgeUntilDone();
    Join();
    if (failure_)
        std::rethrow_exception(failure_);
    return std::move(faults_);
}

} // namespace check
