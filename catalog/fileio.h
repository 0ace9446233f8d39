#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace catalog {

// Reads a whole file. Throws EFOpenError (with the system's reason) when it
// cannot be opened or read; a folder is not a file.
std::string ReadFileBytes(const std::filesystem::path& path);

// Replaces a file's content atomically: the bytes go to a temporary file in
// the same folder, which then takes the file's place. On any failure the old
// file stays byte-identical and no temporary file is left. Throws
// EFCreateError when the temporary file cannot be made or cannot replace the
// file, EWriteError when not all bytes can be written.
//
// The replacement is atomic either way, which is all a killed program needs;
// `Synced` also puts it on the disk before returning, against a power cut,
// while `Deferred` leaves that to the caller's own later sync.
enum class Durability { Synced, Deferred };
void ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes,
                        Durability durability = Durability::Synced);

// The path as display text (UTF-8) for messages.
std::string DisplayPath(const std::filesystem::path& path);

} // namespace catalog
