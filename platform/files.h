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

// The folder that holds the running executable's file system (its mount
// point on Linux, its drive on Windows).
std::filesystem::path MediumRoot(const std::filesystem::path& executable);

} // namespace platform
