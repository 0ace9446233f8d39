#pragma once

#include <QString>

#include <filesystem>

// Renaming a file of the browser's file list within its own folder.
namespace editor {

// The path that `name` gives the file in its own folder. Throws
// EInvalidFileName for a name that would point anywhere else, so a rename
// never moves a file to another folder.
std::filesystem::path SiblingPath(const std::filesystem::path& file, const QString& name);

// Whether something other than a folder has the path: a file, or a link of
// any kind, which a rename onto it would replace. A folder is left to the
// file system, which refuses to rename a file onto it.
bool NameTaken(const std::filesystem::path& path);

// Throws EInOutError with the system's text.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace editor
