#pragma once

#include <filesystem>

// Existence tests and creation of the catalog's own folders and files.
namespace platform {

// A folder of the name does not count as a file.
bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

// Both throw catalog::EInOutError with the system's text on failure. A file
// is only ever made new: one that appeared since the caller looked is an
// error, never emptied.
void CreateFolder(const std::filesystem::path& path);
void CreateEmptyFile(const std::filesystem::path& path);

// The running executable's full path, exactly as the system names it: on
// Linux the bytes of its folder names, whatever their encoding, so a folder
// named in another code page still leads to the program's own files.
std::filesystem::path ExecutablePath();

// The folder that holds the running executable's file system (its mount
// point on Linux, its drive on Windows).
std::filesystem::path MediumRoot(const std::filesystem::path& executable);

} // namespace platform
