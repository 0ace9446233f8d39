#pragma once

#include <QString>

#include <filesystem>

// Renaming a file of the browser's file list within its own folder.
namespace editor {

// The path that `name` gives the file in its own folder. Throws
// EInvalidFileName for a name that would point anywhere else, so a rename
// never moves a file to another folder.
std::filesystem::path SiblingPath(const std::filesystem::path& file, const QString& name);

// Whether the name is taken in its folder, without regard to letter case:
// by a file or a link of any kind, which a rename onto it would replace, or
// by anything named in another case, which would collide on Windows. A
// folder of exactly the name is left to the file system, which refuses to
// put a file there. `except`, the file being renamed, never counts.
bool NameTaken(const std::filesystem::path& path, const std::filesystem::path& except = {});

// Throws EInOutError with the system's text.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace editor
