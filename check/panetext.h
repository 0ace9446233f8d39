#pragma once

#include <atomic>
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

// Judges many files at once on threads of its own while the caller goes on:
// opening a file costs more than all the other checks of an entry, and the
// system opens several at a time as fast as one.
class PaneTextJudging {
public:
    // The files as the system spells their paths.
    explicit PaneTextJudging(std::vector<std::filesystem::path::string_type> files);
    ~PaneTextJudging();
    PaneTextJudging(const PaneTextJudging&) = delete;
    PaneTextJudging& operator=(const PaneTextJudging&) = delete;

    // Joins in the judging until it is done, then gives each file's fault,
    // in the order of the files.
    std::vector<std::optional<std::string>> Faults();

private:
    void JudgeUntilDone();
    void Join();

    std::vector<std::filesystem::path::string_type> files_;
    std::vector<std::optional<std::string>> faults_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
    std::exception_ptr failure_;
    std::mutex failureLock_;
};

} // namespace check
