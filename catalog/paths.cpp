#include "paths.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cp1251.h"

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

#ifdef _WIN32

namespace {

fs::path FromUtf8(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

// Windows takes "\" as a separator and matches names without regard to case
// by itself; the bytes are decoded as the catalog files' code page, whatever
// the system's is.
fs::path ResolveCatalogPath(std::string_view cp1251Path, const fs::path& base, const fs::path& root)
{
    if (!root.empty() && StartsAtTheRoot(cp1251Path))
        return root / FromUtf8(DecodeCp1251(cp1251Path.substr(1)));
    return base / FromUtf8(DecodeCp1251(cp1251Path));
}

#else

namespace {

// The entry of `folder` that is named `component` (Windows-1251 bytes),
// as written when it exists so, else the first by name that matches without
// regard to case; nothing when none does.
std::optional<std::string> FindEntry(const fs::path& folder, std::string_view component)
{
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    std::string written = DecodeCp1251(component);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(listed / written, ec)))
        return written;

    std::optional<std::string> best;
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        const EncodeResult encoded = EncodeCp1251(name);
        if (encoded.ok() && EqualsIgnoreCaseCp1251(encoded.bytes, component) &&
            (!best || name < *best))
            best = std::move(name);
    }
    return best;
}

} // namespace

fs::path ResolveCatalogPath(std::string_view cp1251Path, const fs::path& base, const fs::path& root)
{
    fs::path result = base;
    if (!root.empty() && StartsAtTheRoot(cp1251Path))
        result = root;
    else if (!cp1251Path.empty() && IsSeparator(cp1251Path.front()))
        result = fs::path("/");
    std::vector<std::string_view> components;
    SplitPathComponents(cp1251Path, components);
    bool matching = true;
    for (const std::string_view component : components) {
        std::optional<std::string> name;
        if (matching && component != "." && component != "..") {
            name = FindEntry(result, component);
            // Below a missing folder nothing can exist; the rest stays as written.
            matching = name.has_value();
        }
        result /= name ? *name : DecodeCp1251(component);
    }
    return result;
}

#endif

} // namespace catalog
