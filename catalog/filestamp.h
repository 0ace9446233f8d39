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
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file as it is now; `exists` is false when there is none.
FileStamp StampOf(const std::filesystem::path& path);

// File times come from a coarse clock (a few milliseconds; two seconds on
// FAT), so a file rewritten in place right after it was looked at may keep
// its stamp. True once the file has been quiet for longer than that, so the
// stamp alone shows whether it changed since.
bool IsSettled(const FileStamp& stamp);

struct AppendResult {
    // False: the file was no longer in the expected state; nothing was written.
    bool appended = false;
    // The file's stamp right after the append.
    FileStamp stamp;
    // The append left a modification time that no later write gives the file
    // (a fine clock reading where writes stamp the coarse one), so the stamp
    // alone shows any later change, however soon it comes.
    bool stampUnique = false;
};

// Adds `bytes` at the end of the file, in place, provided the file is still
// the one `expected` describes. When not all bytes can be written the file is
// cut back to its old size, so it keeps its old bytes, and EWriteError is
// thrown; a file that cannot be opened for writing gives EFCreateError. The
// bytes reach the system when this returns (a killed program loses nothing);
// SyncToDisk makes them survive a power cut as well.
AppendResult AppendIfUnchanged(const std::filesystem::path& path, const FileStamp& expected,
                               std::string_view bytes);

// Puts what was written to the file on the disk itself. Best effort.
void SyncToDisk(const std::filesystem::path& path) noexcept;

} // namespace catalog
