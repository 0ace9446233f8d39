/*
 * Renames a file within its folder. SiblingPath checks and builds the new path, NameTaken looks
 * for an entry in its way, and RenameFile then moves the file without looking again, so the check
 * has to come first.
 */
#include "editor/renaming.h"

#include "catalog/errors.h"
#include "catalog/pathparts.h"
#include "editor/dialogpaths.h"
#include "editor/samename.h"

#include <system_error>

namespace fs = std::filesystem;

namespace editor {

fs::path SiblingPath(const fs::path& file, const QString& name)
{
    const std::string text = name.toStdString();
    const fs::path folder = file.parent_path();
    if (!catalog::IsPlainFileName(text))
        throw catalog::EInvalidFileName(text);
    // A name with a drive of its own ("C:x" on Windows) replaces the folder
    // when joined to it.
    fs::path sibling = folder / PathFromDialog(name);
    if (sibling.parent_path() != folder)
        throw catalog::EInvalidFileName(text);
    return sibling;
}

bool NameTaken(const fs::path& path, const fs::path& except)
{
    const std::optional<fs::path> entry = EntryNamedLike(path, except);
    if (!entry)
        return false;
    std::error_code ec;
    // For the exact name only a real folder passes: symlink_status does not follow links, so a
    // link to a folder still counts as taken.
    return *entry != path || !fs::is_directory(fs::symlink_status(*entry, ec));
}

void RenameFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw catalog::EInOutError(catalog::ErrorText(ec));
}

} // namespace editor
