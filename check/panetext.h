#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Texts the description pane must take, judged as the pane judges them.
namespace check {

// What the pane would meet in the file, or nothing when it takes it:
// "is too long for the description pane (...)" or "cannot be opened: ...".
std::optional<std::string> PaneTextFault(const std::filesystem::path& file);

// Judges files on threads of its own as the caller hands them over, while
// the caller goes on: opening a file costs more than all the other checks
// of an entry, and the system opens several at a time nearly as fast as one.
class PaneTextJudging {
public:
    PaneTextJudging();
    ~PaneTextJudging();
    PaneTextJudging(const PaneTextJudging&) = delete;
    PaneTextJudging& operator=(const PaneTextJudging&) = delete;

    // A file to judge, as the system spells its path. Files are handed to
    // the workers a batch at a time, so the lock is taken once for each.
    void Add(std::filesystem::path::string_type file);
    // Joins in the judging until every file is judged, then gives each
    // file's fault in the order they were added.
    std::vector<std::optional<std::string>> Faults();

private:
    struct Item {
        std::filesystem::path::string_type file;
        std::optional<std::string> fault;
    };
    void HandOver();
    void JudgeUntilDone();
    void Judge(Item& item);
    void Join();

    std::mutex lock_;
    std::condition_variable waiting_;
    std::vector<std::filesystem::path::string_type> handed_; // by the caller, not yet handed over
    std::deque<Item> items_; // added at the end, so the workers' items stay put
    std::size_t next_ = 0;   // the first item no one has taken
    bool closed_ = false;    // no more items will come
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

} // namespace check
