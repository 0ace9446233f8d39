/*
 * Copies each entry the visitor reports, so the entries outlive the file bytes.
 */
#include "cataloglist.h"

#include <climits>

namespace catalog {

int LineLevel(std::string_view line)
{
    std::size_t level = 0;
    while (level < line.size() && (line[level] == ' ' || line[level] == '\t'))
        ++level;
    // A longer run of blanks is capped, since the level must fit an int.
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
