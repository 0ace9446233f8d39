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
    // The folder is listed even when the name exists as written: on Windows
    // that test ignores case too, and only the listing tells the spelling on
    // disk, which a save must keep.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        const bool exists = path != except && fs::exists(fs::symlink_status(path, ec));
        return exists ? std::optional<fs::path>(path) : std::nullopt;
    }
    std::optional<fs::path> best;
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = path.parent_path() / it->path().filename();
        if (entry == except)
            continue;
        if (entry.filename() == path.filename())
            return entry;
        if (SameNameIgnoringCase(entry, path) && (!best || entry < *best))
            best = entry;
    }
    return best;
}

fs::path ExistingSpelling(const fs::path& path)
{
    return EntryNamedLike(path).value_or(path);
}

} // namespace editor
