/*
 * Tests for and creates files and folders, and finds the running program and the top of its file
 * system. The tests turn errors into false, while the creating calls throw.
 */
#include "platform/files.h"

#include "catalog/errors.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform {

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    // Follows links, so a link to a folder is no file and a dangling link does not exist.
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void CreateFolder(const fs::path& path)
{
    std::error_code ec;
    // A folder already there gives false with no error, and counts as success.
    if (!fs::create_directory(path, ec) && ec)
        throw catalog::EInOutError(catalog::ErrorText(ec));
}

void CreateEmptyFile(const fs::path& path)
{
    // The "x" makes fopen fail when the name exists.
    std::FILE* file = std::fopen(path.string().c_str(), "wbx");
    if (!file)
        throw catalog::EInOutError(catalog::SystemErrorText(errno));
    if (std::fclose(file) != 0)
        throw catalog::EInOutError(catalog::SystemErrorText(errno));
}

fs::path ExecutablePath()
{
    // Without /proc there is no path; start-up then finds no executable.
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

fs::path MediumRoot(const fs::path& executable)
{
    std::error_code ec;
    fs::path current = fs::weakly_canonical(executable, ec).parent_path();
    if (ec)
        current = executable.parent_path();
    // Climb while the parent lies on the same device: the last folder before
    // the device changes is the mount point.
    const auto deviceOf = [](const fs::path& p) -> std::optional<dev_t> {
        struct stat info {};
        if (::stat(p.c_str(), &info) != 0)
            return std::nullopt;
        return info.st_dev;
    };
    const auto device = deviceOf(current);
    while (device && current.has_parent_path() && current.parent_path() != current) {
        // With a medium mounted at /media/cd and the program in /media/cd/bin, the climb reaches
        // /media/cd and stops, as /media is on another device. A parent that cannot be examined
        // ends it too.
        if (deviceOf(current.parent_path()) != device)
            break;
        current = current.parent_path();
    }
    return current;
}

} // namespace platform
