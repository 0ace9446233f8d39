// Start-up and one selection on media that no author would make: how long
// they take and how much memory they need. Each case runs in a child
// process of its own so that its peak resident size is its own.
#include "app/formsol.h"

#include "controls/catalogtree.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds each medium in a temporary folder, opens the catalog window on it and prints the time,
// the peak memory and the number of errors shown. A row of kCases writes the files and returns the
// size of the one under test; RunCase calls it in the parent, then forks a child that makes the
// window, selects entry 0 and prints the result. The parent never makes an application object, so
// each child starts the toolkit afresh. Cases run one at a time, as RunCase waits for its child.
constexpr std::size_t kMiB = 1024 * 1024;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ManyShortLines(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    for (int n = 0; text.size() < size; ++n)
        text += (n % 10 ? " Program number " : "Program number ") + std::to_string(n) + "\r\n";
    return text;
}

std::string Junk(std::size_t size)
{
    // The fixed seed gives the same bytes on every run, so results can be compared.
    std::mt19937 random(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

struct Case {
    const char* name;
    std::function<std::size_t(const fs::path& root)> make; // returns the bad file's size
};

const Case kCases[] = {
    {"baseline: a medium of one entry",
     [](const fs::path& root) {
         Write(root / "Autorun/List.txt", "Program number 0\r\n");
         Write(root / "Autorun/setting.ini", "");
         // "Program number 0" is 16 bytes, and the line end adds 2.
         return std::size_t(18);
     }},
    {"list of 100 MB, 4 million entries",
     [](const fs::path& root) {
         const std::string list = ManyShortLines(100 * kMiB);
         Write(root / "Autorun/List.txt", list);
         Write(root / "Autorun/setting.ini", "");
         return list.size();
     }},
    {"list of 1,500 entries of 64 KB",
     [](const fs::path& root) {
         std::string list;
         // 1,350 of the lines get a leading space, so the file is 1500 * 65538 + 1350 = 98,308,350
         // bytes, about 93.8 MiB.
         for (int n = 0; n < 1500; ++n)
             list += (n % 10 ? " " : "") + std::string(64 * 1024, char('a' + n % 26)) + "\r\n";
         Write(root / "Autorun/List.txt", list);
         Write(root / "Autorun/setting.ini", "");
         return list.size();
     }},
    {"settings with a 10 MB line",
     [](const fs::path& root) {
         const std::string settings = "[Program number 0]\r\nDESCRIPTION=" + std::string(10 * kMiB, 'x') + "\r\n";
         Write(root / "Autorun/List.txt", "Program number 0\r\n");
         Write(root / "Autorun/setting.ini", settings);
         return settings.size();
     }},
    {"description of 60 MB binary junk",
     [](const fs::path& root) {
         const std::string junk = Junk(60 * kMiB);
         Write(root / "Autorun/List.txt", "Program number 0\r\n");
         // The section has the name of the only list entry, so selecting entry 0 leads to this
         // description.
         Write(root / "Autorun/setting.ini", "[Program number 0]\r\nDESCRIPTION=junk.bin\r\n");
         Write(root / "junk.bin", junk);
         return junk.size();
     }},
    {"description of 4 MB text, half the pane's bound",
     [](const fs::path& root) {
         // The 64 bytes less leave room for the last line's overrun, so the text stays within 4
         // MiB.
         const std::string text = ManyShortLines(4 * kMiB - 64);
         Write(root / "Autorun/List.txt", "Program number 0\r\n");
         Write(root / "Autorun/setting.ini", "[Program number 0]\r\nDESCRIPTION=big.txt\r\n");
         Write(root / "big.txt", text);
         return text.size();
     }},
    {"description of 60 MB text without a zero byte",
     [](const fs::path& root) {
         const std::string text = ManyShortLines(60 * kMiB);
         Write(root / "Autorun/List.txt", "Program number 0\r\n");
         Write(root / "Autorun/setting.ini", "[Program number 0]\r\nDESCRIPTION=big.txt\r\n");
         Write(root / "big.txt", text);
         return text.size();
     }},
};

void RunCase(const Case& c, int argc, char** argv)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    const std::size_t size = c.make(root);
    QDir::setCurrent(folder.path());

    const pid_t child = fork();
    if (child == 0) {
        QApplication application(argc, argv);
        platform::testing::TestServices services;
        // The clock starts after the toolkit is up: only the window's construction and the
        // selection are timed.
        const auto start = std::chrono::steady_clock::now();
        TFormSol form(root / "disc-catalog");
        form.TreeView1Sol->setCurrentIndex(form.TreeView1Sol->Model()->EntryAt(0));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in units of 1024 bytes.
        const double peak = double(usage.ru_maxrss) * 1024;
        std::printf("%-48s %7.1f MB file  %7.2f s  peak %7.1f MB  (%5.1fx the file)  errors shown: %d\n", c.name,
                    double(size) / kMiB, seconds, peak / kMiB, size >= kMiB ? peak / double(size) : 0.0,
                    int(services.dialogs.errors().size()));
        // _exit does not flush stdio, and it skips destructors, so the child leaves the temporary
        // folder for the parent to remove.
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A crashed child costs only its own row. The status is the raw one from waitpid: exit code 1
    // shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%-48s failed (status %d)\n", c.name, status);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the forks so that every child inherits it; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const Case& c : kCases)
        RunCase(c, argc, argv);
    return 0;
}
