#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace catalog {

// The components of a path written in a catalog file into `parts` (cleared
// first): the texts between separators, "\" or "/", with empty ones left out.
void SplitPathComponents(std::string_view path, std::vector<std::string_view>& parts);

// Turns a path written in a catalog file (Windows-1251 bytes, "\" as the
// separator, relative to `base` unless absolute) into a native path.
// A path that starts with a separator is taken from `root`, the root of the
// medium, as Windows takes it from the root of the current drive; without a
// `root` it is the system's to resolve (from "/" on Linux).
// On Linux each component that does not exist as written is matched against
// the folder's entries without regard to letter case; a component that
// matches nothing is kept as written. A relative path stays relative when
// `base` is empty, so it resolves against the current folder when used.
std::filesystem::path ResolveCatalogPath(std::string_view cp1251Path, const std::filesystem::path& base = {},
                                         const std::filesystem::path& root = {});

} // namespace catalog
