#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "filestamp.h"
#include "systemnames.h"

namespace catalog {

// Reads a whole regular file, or the one a link leads to, never more than
// `capacity` bytes. Throws EFOpenError naming the file, with the system's
// reason, when it cannot be opened or read, and when it is no regular file
// (a folder, a pipe, a device): a medium's odd files are refused at once,
// without waiting for a writer and without reading an endless stream.
// Throws EInvalidOperation when the file holds more than `capacity` bytes.
inline constexpr std::size_t kAllItHolds = std::numeric_limits<std::size_t>::max();
std::string ReadFileBytes(const std::filesystem::path& path, std::size_t capacity = kAllItHolds);

// Opens the file as ReadFileBytes does and gives the size it reports,
// reading nothing: for judging a file as its readers will, without the
// cost of its bytes. Throws EFOpenError as ReadFileBytes does.
std::uintmax_t SizeWhenOpened(const std::filesystem::path& path);

// The reason given for a name that is no regular file.
inline constexpr const char* kNotARegularFile = "Это не обычный файл, а папка, канал или устройство";

// Replaces a file's content atomically: the bytes go to a temporary file in
// the same folder, which then takes the file's place. On any failure the old
// file stays byte-identical and no temporary file is left. Throws
// EFCreateError when the file cannot be written or the temporary file cannot
// replace it, EWriteError when not all bytes can be written.
//
// A folder that takes no new files may still hold a writable file: then the
// file is written in place, keeping its mode, owner and links, and a failed
// write puts the old bytes back as far as the system lets it. Only a killed
// program can then leave a file in between.
//
// The replacement is atomic either way, which is all a killed program needs;
// `Synced` also puts it on the disk before returning, against a power cut,
// while `Deferred` leaves that to the caller's own later sync. Gives the
// stamp the write left on the file.
enum class Durability { Synced, Deferred };
WrittenStamp ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes,
                                Durability durability = Durability::Synced);

// The full path of a file as error messages name it, also for a path given
// relative.
std::string MessagePath(const std::filesystem::path& path);

} // namespace catalog
