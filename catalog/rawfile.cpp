/*
 * Wraps the descriptor calls of Windows and POSIX behind one set of functions, so callers see the
 * same results on both. Failure comes back as false or -1 rather than an exception, and SyncFolder
 * reports none at all. Descriptor owns one open file and closes it through CloseFile.
 */
#include "rawfile.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace catalog {

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        Close();
}

bool Descriptor::Close()
{
    // The member becomes -1 before the close, so the destructor does not close the number again,
    // even when closing reports an error.
    return CloseFile(std::exchange(fd_, -1));
}

#ifdef _WIN32

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // _write returns an int, so a chunk must stay below 2 GiB; 2.5 GiB goes out as 1, 1 and
        // 0.5.
        const unsigned chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(bytes.size());
        const int written = _write(fd, bytes.data(), chunk);
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFile(int fd)
{
    return _commit(fd) == 0;
}
bool CloseFile(int fd)
{
    return _close(fd) == 0;
}

int OpenExistingForWriting(const std::filesystem::path& path)
{
    return _wopen(path.c_str(), _O_WRONLY | _O_BINARY);
}

bool ResizeAndRewind(int fd, std::uint64_t size)
{
    return _chsize_s(fd, static_cast<__int64>(size)) == 0 && _lseeki64(fd, 0, SEEK_SET) == 0;
}

// The rename was written through already (MOVEFILE_WRITE_THROUGH).
void SyncFolder(const std::filesystem::path&)
{
}

#else

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFile(int fd)
{
    return fsync(fd) == 0;
}
bool CloseFile(int fd)
{
    return close(fd) == 0;
}

int OpenExistingForWriting(const std::filesystem::path& path)
{
    return open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

bool ResizeAndRewind(int fd, std::uint64_t size)
{
    // Resizing leaves the write position where it was; without the seek, a write after a cut could
    // leave a gap of zeros.
    return ftruncate(fd, static_cast<off_t>(size)) == 0 && lseek(fd, 0, SEEK_SET) == 0;
}

void SyncFolder(const std::filesystem::path& target)
{
    // A bare file name has an empty parent path, which open would refuse.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    Descriptor handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() >= 0)
        fsync(handle.get());
}

#endif

} // namespace catalog
