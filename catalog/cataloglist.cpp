#include "cataloglist.h"

#include <climits>

namespace catalog {

int LineLevel(std::string_view line)
{
    const std::size_t blanks = line.find_first_not_of(" \t");
    const std::size_t level = blanks == std::string_view::npos ? line.size() : blanks;
    return level > INT_MAX ? INT_MAX : static_cast<int>(level);
}

CatalogList ParseCatalogList(std::string_view fileBytes)
{
    CatalogList list;
    list.error = VisitCatalogList(fileBytes, [&list](std::string_view text, int depth, int parent) {
        list.entries.push_back({std::string(text), depth, parent});
    });
    return list;
}

} // namespace catalog
