#pragma once

#include <filesystem>
#include <string_view>

namespace catalog {

// Turns a path written in a catalog file (Windows-1251 bytes, "\" as the
// separator, relative to `base` unless absolute) into a native path.
// On Linux each component that does not exist as written is matched against
// the folder's entries without regard to letter case; a component that
// matches nothing is kept as written. A relative path stays relative when
// `base` is empty, so it resolves against the current folder when used.
std::filesystem::path ResolveCatalogPath(std::string_view cp1251Path,
                                         const std::filesystem::path& base = {});

} // namespace catalog
