// Windows names are UTF-16; their one-byte spelling here is UTF-8.
#include "systemnames.h"

#include <cerrno>

#include <windows.h>

#include "errors.h"

namespace catalog {

std::string SpellingOf(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path PathOfSpelling(std::string_view spelling)
{
    return std::filesystem::path(std::u8string(spelling.begin(), spelling.end()));
}

// Windows users read paths with backslashes, whatever the program joined.
std::string DisplayPath(const std::filesystem::path& path)
{
    return SpellingOf(std::filesystem::path(path).make_preferred());
}

namespace {

// The runtime reports some failures as C error numbers, whose texts it has
// only in English; the system's own error of the same meaning has its text
// in the system's language.
DWORD WindowsCodeOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTDIR:
        return ERROR_DIRECTORY;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
        return ERROR_INVALID_NAME;
    default:
        return 0;
    }
}

} // namespace

std::string ErrorText(const std::error_code& error)
{
    if (error.category() == std::system_category())
        return WindowsErrorText(static_cast<unsigned long>(error.value()));
    if (const DWORD code = error.category() == std::generic_category() ? WindowsCodeOf(error.value()) : 0)
        return WindowsErrorText(code);
    return error.message();
}

std::string SystemErrorText(int errorNumber)
{
    return ErrorText(std::error_code(errorNumber, std::generic_category()));
}

bool SystemIgnoresCase()
{
    return true;
}

} // namespace catalog
