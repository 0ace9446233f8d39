#include "editor/samename.h"

#include "editor/dialogpaths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace editor {

namespace {

bool SameNameIgnoringCase(const fs::path& a, const fs::path& b)
{
    return DisplayText(a.filename()).compare(DisplayText(b.filename()), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<fs::path> EntryNamedLike(const fs::path& path, const fs::path& except)
{
    std::error_code ec;
    if (path != except && fs::exists(fs::symlink_status(path, ec)))
        return path;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = path.parent_path() / it->path().filename();
        if (entry != except && SameNameIgnoringCase(entry, path) && (!best || entry < *best))
            best = entry;
    }
    return best;
}

fs::path ExistingSpelling(const fs::path& path)
{
    return EntryNamedLike(path).value_or(path);
}

} // namespace editor
