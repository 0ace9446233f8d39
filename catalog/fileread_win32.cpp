// Reading a medium's file on Windows: only a file on a disk is read, never a
// console, a pipe or another device a name may lead to.
#include "fileio.h"

#include <windows.h>

#include "errors.h"

namespace catalog {

namespace {

// Callers build the reason before this runs, so nothing done by MessagePath can replace the error
// code they read.
[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& reason)
{
    throw EFOpenError(MessagePath(path), reason);
}

// Owns one open handle and closes it on every way out, including a throw. Copying is deleted
// because two owners would close it twice.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : handle_(handle)
    {
    }
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Opens a file on a disk for reading, sharing it with every other user.
HANDLE OpenToRead(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        Refuse(path, kNotARegularFile);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        Refuse(path, WindowsErrorText(GetLastError()));
    return file;
}

// The size of the open file, refused when it is no file on a disk.
std::uintmax_t DiskFileSize(HANDLE file, const std::filesystem::path& path)
{
    if (GetFileType(file) != FILE_TYPE_DISK)
        Refuse(path, kNotARegularFile);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        Refuse(path, WindowsErrorText(GetLastError()));
    return static_cast<std::uintmax_t>(size.QuadPart);
}

} // namespace

std::uintmax_t SizeWhenOpened(const std::filesystem::path& path)
{
    const Handle file(OpenToRead(path));
    return DiskFileSize(file.get(), path);
}

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t capacity)
{
    const Handle file(OpenToRead(path));
    const std::uintmax_t size = DiskFileSize(file.get(), path);
    if (size > capacity)
        throw EInvalidOperation();

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const std::size_t room = capacity - bytes.size();
        const DWORD wanted = room < sizeof buffer ? DWORD(room + 1) : DWORD(sizeof buffer);
        DWORD count = 0;
        if (!ReadFile(file.get(), buffer, wanted, &count, nullptr))
            Refuse(path, WindowsErrorText(GetLastError()));
        if (count == 0)
            return bytes;
        if (count > room)
            throw EInvalidOperation();
        bytes.append(buffer, count);
    }
}

} // namespace catalog
