#include "cataloglist.h"

#include <climits>
#include <cstddef>

#include "textrules.h"

namespace catalog {
namespace {

int LevelOf(std::string_view line)
{
    const std::size_t blanks = line.find_first_not_of(" \t");
    const std::size_t level = blanks == std::string_view::npos ? line.size() : blanks;
    return level > INT_MAX ? INT_MAX : static_cast<int>(level);
}

} // namespace

CatalogList ParseCatalogList(std::string_view fileBytes)
{
    CatalogList list;
    // path[d] is the index of the entry at depth d on the way from the top
    // level down to the previous entry, so every line costs O(1) amortised.
    std::vector<int> path;
    for (const std::string_view line : SplitLines(fileBytes)) {
        const int level = LevelOf(line);
        const std::string_view text = line.substr(static_cast<std::size_t>(level));
        const int previousDepth = static_cast<int>(path.size()) - 1;
        // The first entry is top-level whatever its indentation.
        const int depth = path.empty() ? 0 : level;
        if (depth > previousDepth + 1) {
            list.error.emplace(level, text);
            break;
        }
        path.resize(static_cast<std::size_t>(depth));
        const int parent = path.empty() ? -1 : path.back();
        const int index = static_cast<int>(list.entries.size());
        list.entries.push_back({std::string(text), depth, parent});
        path.push_back(index);
    }
    return list;
}

} // namespace catalog
