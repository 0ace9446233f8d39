#include "editor/samename.h"

#include "catalog/caserule.h"
#include "catalog/systemnames.h"

#include <system_error>

namespace fs = std::filesystem;

namespace editor {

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
    // A name the code page cannot spell is named by no catalog file; only
    // the very same name is taken then.
    const std::optional<std::string> wanted = catalog::CatalogNameOf(catalog::SpellingOf(path.filename()));
    catalog::NameChoice choice(wanted.value_or(std::string()));
    bool same = false;
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (path.parent_path() / name == except)
            continue;
        if (wanted)
            choice.Offer(catalog::SpellingOf(name));
        else
            same = same || name == path.filename();
    }
    if (same)
        return path;
    if (!choice.Found())
        return std::nullopt;
    return path.parent_path() / catalog::PathOfSpelling(choice.Spelling());
}

bool SameNameIgnoringCase(const fs::path& a, const fs::path& b)
{
    const std::optional<std::string> first = catalog::CatalogNameOf(catalog::SpellingOf(a));
    const std::optional<std::string> second = catalog::CatalogNameOf(catalog::SpellingOf(b));
    if (!first || !second)
        return a == b;
    return catalog::CaseKey(*first) == catalog::CaseKey(*second);
}

fs::path ExistingSpelling(const fs::path& path)
{
    return EntryNamedLike(path).value_or(path);
}

} // namespace editor
