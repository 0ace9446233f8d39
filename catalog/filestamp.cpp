#include "filestamp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "errors.h"
#include "fileio.h"
#include "rawfile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <ctime>
#endif

namespace catalog {
namespace fs = std::filesystem;

#ifdef _WIN32

// Without inode and change time the stamp cannot rule out a change, so it is
// never settled: every call reads the file again (and only re-parses when the
// bytes differ).
FileStamp StampOf(const fs::path& path)
{
    std::error_code ec;
    FileStamp stamp;
    stamp.size = fs::file_size(path, ec);
    stamp.exists = !ec;
    return stamp;
}

bool IsSettled(const FileStamp&, const fs::path&)
{
    return false;
}

FileStamp StampOfOpenFile(int)
{
    return {};
}

WrittenStamp StampWritten(int)
{
    return {};
}

// Windows keeps no file open between appends: an open file there stops other
// programs from replacing it.
AppendResult FileAppender::Append(const fs::path& path, const FileStamp& expected, std::string_view bytes)
{
    Descriptor file(_wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        throw EFCreateError(DisplayPath(path), SystemErrorText(error));
    }
    struct _stat64 before {};
    if (_fstat64(file.get(), &before) != 0 || static_cast<std::uint64_t>(before.st_size) != expected.size)
        return {};
    if (!WriteAll(file.get(), bytes)) {
        _chsize_s(file.get(), static_cast<__int64>(expected.size));
        throw EWriteError();
    }
    if (!file.Close())
        throw EWriteError();
    return {true, StampOf(path), false};
}

void FileAppender::Close() noexcept
{
}

void SyncToDisk(const fs::path& path) noexcept
{
    Descriptor file(_wopen(path.c_str(), _O_WRONLY | _O_BINARY));
    if (file.get() >= 0)
        SyncFile(file.get());
}

#else

namespace {

FileStamp StampFromStat(const struct stat& info)
{
    constexpr std::int64_t kNs = 1'000'000'000;
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            info.st_mtim.tv_sec * kNs + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * kNs + info.st_ctim.tv_nsec};
}


} // namespace

FileStamp StampOfOpenFile(int fd)
{
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0)
        return {};
    return StampFromStat(info);
}

// A write stamps the file with the coarse clock, which moves in steps of a
// few milliseconds, so a second write within one step would leave the stamp
// as it was. Setting the modification time to a reading of the fine clock
// gives a time that a later write will not give again.
WrittenStamp StampWritten(int fd)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{0, UTIME_OMIT}, now};
    const bool set = futimens(fd, times) == 0;
    struct stat after {};
    if (fstat(fd, &after) != 0)
        return {};
    // The file system may keep times more coarsely than it was given them.
    return {StampFromStat(after), set && after.st_mtim.tv_sec == now.tv_sec && after.st_mtim.tv_nsec == now.tv_nsec};
}

FileStamp StampOf(const fs::path& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    return StampFromStat(info);
}

namespace {

// Local Linux file systems stamp files with the kernel's coarse clock, which
// steps by one timer tick (at most 10 ms); network and foreign file systems
// may step by seconds or keep another machine's time.
std::int64_t QuietNs(const fs::path& path)
{
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0)
        return 3'000'000'000;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // F2FS
        return 100'000'000;
    default:
        return 3'000'000'000;
    }
}

} // namespace

bool IsSettled(const FileStamp& stamp, const fs::path& path)
{
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const std::int64_t quiet = now - std::max(stamp.modifiedNs, stamp.changedNs);
    return quiet > 3'000'000'000 || quiet > QuietNs(path);
}

AppendResult FileAppender::Append(const fs::path& path, const FileStamp& expected, std::string_view bytes)
{
    if (fd_ >= 0 && (opened_.device != expected.device || opened_.inode != expected.inode))
        Close();
    if (fd_ < 0) {
        fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            if (error == ENOENT)
                return {};
            throw EFCreateError(DisplayPath(path), SystemErrorText(error));
        }
    }
    // The path may name another file by now, or the file may have changed
    // since the caller looked: then the caller's idea of the end is wrong.
    // A file replaced by another program keeps its stamp but no name.
    struct stat before {};
    if (fstat(fd_, &before) != 0 || before.st_nlink == 0 || !StillIs(StampFromStat(before), expected)) {
        Close();
        return {};
    }
    opened_ = expected;
    if (!WriteAll(fd_, bytes)) {
        // Cutting back needs no space, so it works where the write failed.
        static_cast<void>(!ftruncate(fd_, static_cast<off_t>(expected.size)));
        Close();
        throw EWriteError();
    }
    if (!preciseTimes_) {
        const WrittenStamp after = StampWritten(fd_);
        preciseTimes_ = after.unique;
        return {true, after.stamp, after.unique};
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{0, UTIME_OMIT}, now};
    if (futimens(fd_, times) != 0) {
        const WrittenStamp after = StampWritten(fd_);
        return {true, after.stamp, after.unique};
    }
    FileStamp after = expected;
    after.size += bytes.size();
    after.modifiedNs = now.tv_sec * std::int64_t{1'000'000'000} + now.tv_nsec;
    after.changedNs = FileStamp::kUnknownNs;
    return {true, after, true};
}

void FileAppender::Close() noexcept
{
    if (fd_ >= 0)
        CloseFile(fd_);
    fd_ = -1;
}

void SyncToDisk(const fs::path& path) noexcept
{
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() >= 0)
        SyncFile(file.get());
    // A replacement since the last sync is a new name in the folder.
    SyncFolder(path);
}

#endif

bool StillIs(const FileStamp& now, const FileStamp& known)
{
    if (known.changedNs != FileStamp::kUnknownNs)
        return now == known;
    FileStamp unknown = now;
    unknown.changedNs = FileStamp::kUnknownNs;
    return unknown == known;
}

AppendResult AppendIfUnchanged(const fs::path& path, const FileStamp& expected, std::string_view bytes)
{
    FileAppender appender;
    return appender.Append(path, expected, bytes);
}

} // namespace catalog
