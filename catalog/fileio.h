#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "filestamp.h"

namespace catalog {

// Reads a whole file. Throws EFOpenError (with the system's reason) when it
// cannot be opened or read; a folder is not a file.
std::string ReadFileBytes(const std::filesystem::path& path);

// Reads a whole file as ReadFileBytes does, but refuses one larger than
// `limit` bytes from its size, before a byte of it is read: EInvalidOperation
// (a text pane's bound, so a huge file on a medium cannot stall the window).
std::string ReadFileBytesWithin(const std::filesystem::path& path, std::size_t limit);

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

// The path as display text (UTF-8) for messages.
std::string DisplayPath(const std::filesystem::path& path);

} // namespace catalog
