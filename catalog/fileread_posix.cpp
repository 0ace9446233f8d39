// Reading a medium's file on Linux: opened without waiting (a pipe with no
// writer would hold the window in open()), then looked at before a byte is read.
#include "fileio.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "rawfile.h"

namespace catalog {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& reason)
{
    throw EFOpenError(MessagePath(path), reason);
}

// Opened without waiting, so a pipe with no writer cannot hold the caller.
int OpenToRead(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        Refuse(path, SystemErrorText(errno));
    return fd;
}

// The size of the open file, refused when it is no regular file.
std::uintmax_t RegularFileSize(int fd, const std::filesystem::path& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        Refuse(path, SystemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        Refuse(path, SystemErrorText(EISDIR));
    if (!S_ISREG(info.st_mode))
        Refuse(path, kNotARegularFile);
    return static_cast<std::uintmax_t>(info.st_size);
}

} // namespace

std::uintmax_t SizeWhenOpened(const std::filesystem::path& path)
{
    const Descriptor file(OpenToRead(path));
    return RegularFileSize(file.get(), path);
}

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t capacity)
{
    const Descriptor file(OpenToRead(path));
    const std::uintmax_t size = RegularFileSize(file.get(), path);
    if (size > capacity)
        throw EInvalidOperation();

    // The size is only where reading starts: the file may grow meanwhile,
    // and some report none at all. One byte past the capacity tells.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const std::size_t room = capacity - bytes.size();
        const std::size_t wanted = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t count = ::read(file.get(), buffer, wanted);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            Refuse(path, SystemErrorText(errno));
        if (count == 0)
            return bytes;
        if (static_cast<std::size_t>(count) > room)
            throw EInvalidOperation();
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace catalog
