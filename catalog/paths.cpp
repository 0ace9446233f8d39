#include "paths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "caserule.h"
#include "systemnames.h"

namespace catalog {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// "\Docs" but not "\\server\share", which names a share of its own.
bool StartsAtTheRoot(std::string_view path)
{
    return !path.empty() && IsSeparator(path.front()) && (path.size() == 1 || !IsSeparator(path[1]));
}

} // namespace

void SplitPathComponents(std::string_view path, std::vector<std::string_view>& parts)
{
    parts.clear();
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = pos;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
}

namespace {

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entry of `folder` that is named `component` (Windows-1251 bytes) by
// the letter case rule; nothing when none is.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view component)
{
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    std::error_code ec;
    // An ASCII name has only the one spelling, so when it exists as written
    // no listing can find a better one.
    if (IsAscii(component) && fs::exists(fs::symlink_status(listed / SystemNameOf(component), ec)))
        return SystemNameOf(component);

    NameChoice choice(component);
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec))
        choice.Offer(SpellingOf(it->path().filename()));
    if (!choice.Found())
        return std::nullopt;
    return PathOfSpelling(choice.Spelling());
}

} // namespace

fs::path ResolveCatalogPath(std::string_view cp1251Path, const fs::path& base, const fs::path& root)
{
    // A system that ignores letter case finds the name as written itself,
    // and reads "\" as a separator.
    if (SystemIgnoresCase()) {
        if (!root.empty() && StartsAtTheRoot(cp1251Path))
            return root / SystemNameOf(cp1251Path.substr(1));
        return base / SystemNameOf(cp1251Path);
    }
    fs::path result = base;
    if (!root.empty() && StartsAtTheRoot(cp1251Path))
        result = root;
    else if (!cp1251Path.empty() && IsSeparator(cp1251Path.front()))
        result = fs::path("/");
    std::vector<std::string_view> components;
    SplitPathComponents(cp1251Path, components);
    bool matching = true;
    for (const std::string_view component : components) {
        std::optional<fs::path> name;
        if (matching && component != "." && component != "..") {
            name = FindEntry(result, component);
            // Below a missing folder nothing can exist; the rest stays as written.
            matching = name.has_value();
        }
        result /= name ? *name : SystemNameOf(component);
    }
    return result;
}

} // namespace catalog
