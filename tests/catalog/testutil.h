#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/cp1251.h"
#include "tests/support/tempfolder.h"

namespace catalog::test {

// The file's number on its file system: the same after an append in place,
// another after the file is replaced; 0 when there is no file.
inline ino_t InodeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The names in a folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Windows-1251 bytes of UTF-8 source text, so tests can spell Russian names.
inline std::string Cp(std::string_view utf8)
{
    return EncodeCp1251(utf8).bytes;
}

// Runs `body` in a child process and gives its exit code, or -1 when it did
// not exit normally. Used for limits and identities the test process must
// not keep.
template <typename Body>
int RunInChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Stands in for a full disk in a child process: no file grows past `bytes`,
// and a write that would is cut short or fails instead of killing the child.
inline void LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Exit code of a child that could not become an ordinary user.
inline constexpr int kCannotDropRoot = 77;

// Permission bits do not stop root, so a child that tests them runs as
// "nobody" when the tests run as root.
inline bool BecomeOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
}

} // namespace catalog::test
