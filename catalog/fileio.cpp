#include "fileio.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "errors.h"
#include "rawfile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace catalog {
namespace fs = std::filesystem;

namespace {

// Replacing a symbolic link would cut it off from its file; write through it.
fs::path LinkTarget(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

#ifdef _WIN32

std::string LastErrorText()
{
    return WindowsErrorText(GetLastError());
}

// A read-only target makes MoveFileExW fail, so there is nothing to check first.
void CheckWritable(const fs::path&)
{
}

int CreateTempBeside(const fs::path& target, fs::path& tempPath)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempPath = target;
        tempPath += L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(GetTickCount() + attempt) +
                    L".tmp";
        const int fd = _wopen(tempPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void CopyAccess(int, const fs::path&)
{
}

int DuplicateFile(int)
{
    return -1;
}


std::string RenameOver(const fs::path& from, const fs::path& to)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return LastErrorText();
}


#else

// Renaming over a file needs only the folder's permission; refuse a file
// that is itself read-only, as an in-place write would.
void CheckWritable(const fs::path& target)
{
    if (access(target.c_str(), W_OK) == 0 || errno == ENOENT)
        return;
    const int error = errno;
    throw EFCreateError(MessagePath(target), SystemErrorText(error));
}

int CreateTempBeside(const fs::path& target, fs::path& tempPath)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = target.filename().string();
    name.insert(name.begin(), '.');
    name.append(".XXXXXX");
    std::string pattern = (folder / name).string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0)
        tempPath = pattern;
    return fd;
}

// The new file keeps the old one's permissions and owner; a new file gets
// what the umask allows. Best effort: FAT media refuse both, and the content
// matters more than the bits.
void CopyAccess(int fd, const fs::path& target)
{
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
        static_cast<void>(!fchown(fd, old.st_uid, old.st_gid));
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}


int DuplicateFile(int fd)
{
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

std::string RenameOver(const fs::path& from, const fs::path& to)
{
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return SystemErrorText(errno);
}

#endif

// The temporary file beside the target; removed unless it replaced the target.
class TempFile {
public:
    // made() is false when the folder takes no new file; errno says why.
    explicit TempFile(const fs::path& target)
        : target_(target)
    {
        fd_ = CreateTempBeside(target_, path_);
        created_ = fd_ >= 0;
        if (created_)
            CopyAccess(fd_, target_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    ~TempFile()
    {
        if (fd_ >= 0)
            CloseFile(fd_);
        if (probe_ >= 0)
            CloseFile(probe_);
        if (created_ && !committed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }

    bool made() const { return created_; }

    void Write(std::string_view bytes, bool sync)
    {
        // A write that seemed to succeed may still fail to reach the disk;
        // fsync and close report that. A second descriptor outlives the
        // close, to read the stamp once the file has its name.
        const bool written = WriteAll(fd_, bytes) && (!sync || SyncFile(fd_));
        stamp_ = StampWritten(fd_);
        probe_ = DuplicateFile(fd_);
        const bool closed = CloseFile(fd_);
        fd_ = -1;
        if (!written || !closed)
            throw EWriteError();
    }

    WrittenStamp ReplaceTarget(bool sync)
    {
        const std::string error = RenameOver(path_, target_);
        if (!error.empty())
            throw EFCreateError(MessagePath(target_), error);
        committed_ = true;
        if (sync)
            SyncFolder(target_);
        // A rename changes the file's change time.
        FileStamp after = StampOfOpenFile(probe_);
        if (!after.exists)
            after = StampOf(target_);
        return {after, stamp_.unique};
    }

private:
    fs::path target_;
    fs::path path_;
    int fd_ = -1;
    int probe_ = -1;
    WrittenStamp stamp_;
    bool created_ = false;
    bool committed_ = false;
};

// The file rewritten where it is. Its old bytes are read first, to be put
// back when the new ones cannot all be written.
WrittenStamp WriteInPlace(const fs::path& target, std::string_view bytes, bool sync, int tempError)
{
    std::string old;
    try {
        old = ReadFileBytes(target);
    } catch (const EFOpenError&) {
        throw EFCreateError(MessagePath(target), SystemErrorText(tempError));
    }
    Descriptor file(OpenExistingForWriting(target));
    if (file.get() < 0) {
        const int error = errno;
        throw EFCreateError(MessagePath(target), SystemErrorText(error));
    }
    const bool written = WriteAll(file.get(), bytes) && ResizeAndRewind(file.get(), bytes.size()) &&
                         (!sync || SyncFile(file.get()));
    if (!written) {
        if (ResizeAndRewind(file.get(), old.size()) && WriteAll(file.get(), old) && sync)
            SyncFile(file.get());
        throw EWriteError();
    }
    const WrittenStamp stamp = StampWritten(file.get());
    if (!file.Close())
        throw EWriteError();
    return stamp;
}

} // namespace

std::string MessagePath(const fs::path& path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return DisplayPath(ec ? path : full);
}

WrittenStamp ReplaceFileContent(const fs::path& path, std::string_view bytes, Durability durability)
{
    const fs::path target = LinkTarget(path);
    CheckWritable(target);
    const bool sync = durability == Durability::Synced;
    TempFile temp(target);
    if (!temp.made()) {
        const int error = errno;
        // Only a folder that refuses new files sends the write in place; on a
        // full disk the in-place write could not put the old bytes back.
        const bool folderRefuses = error == EACCES || error == EPERM || error == EROFS;
        std::error_code ec;
        if (!folderRefuses || !fs::is_regular_file(target, ec))
            throw EFCreateError(MessagePath(target), SystemErrorText(error));
        return WriteInPlace(target, bytes, sync, error);
    }
    temp.Write(bytes, sync);
    return temp.ReplaceTarget(sync);
}

} // namespace catalog
