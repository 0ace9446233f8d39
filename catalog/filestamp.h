#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// What tells one state of a file on disk from another, and an append that
// leaves the file in a state the appender can still recognise.
namespace catalog {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0; // kUnknownNs in a stamp worked out after an append
    bool operator==(const FileStamp&) const = default;

    static constexpr std::int64_t kUnknownNs = INT64_MIN;
};

// Whether the file is still in the state `known` describes, judged by the
// stamp `now` it has; a change time that `known` does not know is not compared.
bool StillIs(const FileStamp& now, const FileStamp& known);

// The stamp of the file as it is now; `exists` is false when there is none.
FileStamp StampOf(const std::filesystem::path& path);

// File times come from a coarse clock (a few milliseconds; two seconds on
// FAT), so a file rewritten in place right after it was looked at may keep
// its stamp. True once the file at `path` has been quiet for longer than
// that, so the stamp alone shows whether it changed since: a tenth of a
// second on the local file systems whose clock step is known, three seconds
// on any other.
bool IsSettled(const FileStamp& stamp, const std::filesystem::path& path);

// The stamp a write left on the file.
struct WrittenStamp {
    FileStamp stamp;
    // The write left a modification time that no later write gives the file
    // (a fine clock reading where writes stamp the coarse one), so the stamp
    // alone shows any later change, however soon it comes.
    bool unique = false;
};

// The stamp of an open file; `exists` is false when the system cannot tell.
FileStamp StampOfOpenFile(int fd);

// Marks the open file's modification time uniquely and gives its stamp.
WrittenStamp StampWritten(int fd);

struct AppendResult {
    // False: the file was no longer in the expected state; nothing was written.
    bool appended = false;
    // The file's stamp right after the append.
    FileStamp stamp;
    bool stampUnique = false; // as in WrittenStamp
};

// Adds `bytes` at the end of the file, in place, provided the file is still
// the one `expected` describes. When not all bytes can be written the file is
// cut back to its old size, so it keeps its old bytes, and EWriteError is
// thrown; a file that cannot be opened for writing gives EFCreateError. The
// bytes reach the system when this returns (a killed program loses nothing);
// SyncToDisk makes them survive a power cut as well.
AppendResult AppendIfUnchanged(const std::filesystem::path& path, const FileStamp& expected, std::string_view bytes);

// Appends as AppendIfUnchanged does, keeping the file open from one append
// to the next while the path still names the same file: a run of appends
// costs a look at the file, a write and the setting of its time, not an
// open and a close. Where the file system keeps exact times the stamp after
// an append is worked out, without its change time.
class FileAppender {
public:
    FileAppender() = default;
    ~FileAppender() { Close(); }
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    AppendResult Append(const std::filesystem::path& path, const FileStamp& expected, std::string_view bytes);
    void Close() noexcept;

private:
    int fd_ = -1;
    FileStamp opened_;          // the file the descriptor is open on
    bool preciseTimes_ = false; // its file system keeps the times it is given
};

// Puts what was written to the file on the disk itself. Best effort.
void SyncToDisk(const std::filesystem::path& path) noexcept;

} // namespace catalog
