#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "textrules.h"

namespace catalog {

// One entry of the catalog tree, in depth-first (file) order.
struct CatalogEntry {
    std::string text; // the line after its leading blanks and tabs, as the file's bytes
    int depth = 0;    // depth in the tree, 0 for top-level entries
    int parent = -1;  // index of the parent entry, -1 at the top level
};

struct CatalogList {
    std::vector<CatalogEntry> entries;
    // Set when a line is more than one level deeper than the line before;
    // the entries before that line are kept, the lines after it not read.
    std::optional<ETreeViewError> error;
};

// The level of a list line: its count of leading blanks and tabs.
int LineLevel(std::string_view line);

// The list-to-tree rule over the bytes of a program list. A line's level is
// compared with the tree depth of the entry before it: equal makes a
// sibling, one more a child, less climbs to the ancestor at that depth, and
// more than one deeper is an error that ends the list.
//
// `visit(text, depth, parent)` gets each entry in depth-first (file) order:
// its text as a view into `fileBytes`, its depth, and the index of its
// parent among the entries visited before (-1 at the top level). Returns the
// error that ended the list, if any.
template <typename Visitor>
std::optional<ETreeViewError> VisitCatalogList(std::string_view fileBytes, Visitor&& visit)
{
    std::optional<ETreeViewError> error;
    // path[d] is the index of the entry at depth d on the way from the top
    // level down to the previous entry, so every line costs O(1) amortised.
    std::vector<int> path;
    int count = 0;
    ForEachLineBeforeNul(fileBytes, [&](std::string_view line) {
        const int level = LineLevel(line);
        const std::string_view text = line.substr(static_cast<std::size_t>(level));
        const int previousDepth = static_cast<int>(path.size()) - 1;
        // The first entry is top-level whatever its indentation.
        const int depth = path.empty() ? 0 : level;
        if (depth > previousDepth + 1) {
            error.emplace(level, text);
            return false;
        }
        path.resize(static_cast<std::size_t>(depth));
        visit(text, depth, path.empty() ? -1 : path.back());
        path.push_back(count++);
        return true;
    });
    return error;
}

// The whole list at once, each entry with a copy of its text.
CatalogList ParseCatalogList(std::string_view fileBytes);

} // namespace catalog
