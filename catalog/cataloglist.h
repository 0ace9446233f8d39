#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"

namespace catalog {

// One entry of the catalog tree, in depth-first (file) order.
struct CatalogEntry {
    std::string text;   // the line after its leading blanks and tabs, as the file's bytes
    int depth = 0;      // depth in the tree, 0 for top-level entries
    int parent = -1;    // index of the parent entry, -1 at the top level
};

struct CatalogList {
    std::vector<CatalogEntry> entries;
    // Set when a line is more than one level deeper than the line before;
    // the entries before that line are kept, the lines after it not read.
    std::optional<ETreeViewError> error;
};

// The list-to-tree rule over the bytes of a program list. A line's level (its
// count of leading blanks and tabs) is compared with the tree depth of the
// entry before it: equal makes a sibling, one more a child, less climbs to the
// ancestor at that depth, and more than one deeper is an error.
CatalogList ParseCatalogList(std::string_view fileBytes);

} // namespace catalog
