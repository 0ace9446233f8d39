#include "panetext.h"

#include <algorithm>

#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "catalog/textrules.h"

namespace check {
namespace fs = std::filesystem;

namespace {

// More threads than this wait on one another in the system: the main
// thread, which lists the folders the files lie in, is the slower part.
constexpr unsigned kMostWorkers = 4;
// Items are handed over and taken, and workers woken, this many at a time,
// so that the lock is seldom wanted.
constexpr std::size_t kBatch = 64;

unsigned WorkerCount()
{
    // The caller's thread goes on with checks of its own meanwhile.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return std::min(cores - 1, kMostWorkers);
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

PaneTextJudging::PaneTextJudging()
{
    const unsigned workers = WorkerCount();
    workers_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        workers_.emplace_back([this] { JudgeUntilDone(); });
}

PaneTextJudging::~PaneTextJudging()
{
    {
        // What is left is not wanted any more.
        const std::lock_guard<std::mutex> guard(lock_);
        closed_ = true;
        next_ = items_.size();
    }
    waiting_.notify_all();
    Join();
}

void PaneTextJudging::Add(fs::path::string_type file)
{
    handed_.push_back(std::move(file));
    if (handed_.size() == kBatch)
        HandOver();
}

void PaneTextJudging::HandOver()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        for (fs::path::string_type& file : handed_)
            items_.push_back({std::move(file), std::nullopt});
    }
    handed_.clear();
    waiting_.notify_one();
}

void PaneTextJudging::Judge(Item& item)
{
    try {
        item.fault = PaneTextFault(fs::path(std::move(item.file)));
    } catch (...) {
        const std::lock_guard<std::mutex> guard(lock_);
        if (!failure_)
            failure_ = std::current_exception();
    }
}

void PaneTextJudging::JudgeUntilDone()
{
    std::vector<Item*> batch;
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        // Woken for a whole batch, or for the last few once no more come.
        waiting_.wait(guard, [&] { return closed_ || items_.size() - next_ >= kBatch; });
        if (next_ == items_.size())
            return;
        batch.clear();
        for (const std::size_t end = std::min(items_.size(), next_ + kBatch); next_ < end; ++next_)
            batch.push_back(&items_[next_]);
        guard.unlock();
        for (Item* item : batch)
            Judge(*item);
        guard.lock();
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
    HandOver();
    {
        const std::lock_guard<std::mutex> guard(lock_);
        closed_ = true;
    }
    waiting_.notify_all();
    JudgeUntilDone();
    Join();
    if (failure_)
        std::rethrow_exception(failure_);
    std::vector<std::optional<std::string>> faults;
    faults.reserve(items_.size());
    for (Item& item : items_)
        faults.push_back(std::move(item.fault));
    return faults;
}

} // namespace check
