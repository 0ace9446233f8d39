#pragma once

#include <string>
#include <vector>

#include "findings.h"
#include "mediumindex.h"

namespace check {

// Names on the medium that work here but break elsewhere: two names of one
// folder that differ only in letter case (one file on Windows and on a
// Joliet disc), names longer than a Joliet disc keeps, names a catalog file
// cannot spell in Windows-1251, and names and paths Windows refuses, except
// those `onCatalogPaths` (display text, "\"-separated from the root) which
// the catalog's own checks have reported. Folders that cannot be read are
// reported too.
void CheckMediumNames(MediumIndex& medium, const std::vector<std::string>& onCatalogPaths,
                      std::vector<Finding>& findings);

// The longest name a Joliet disc keeps, in characters.
inline constexpr std::size_t kJolietNameLimit = 64;

} // namespace check
