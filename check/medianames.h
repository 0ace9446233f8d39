#pragma once

#include <vector>

#include "findings.h"
#include "mediumindex.h"

namespace check {

// Names on the medium that work here but break elsewhere: two names of one
// folder that differ only in letter case (one file on Windows and on a
// Joliet disc), names longer than a Joliet disc keeps, and names a catalog
// file cannot spell in Windows-1251. Folders that cannot be read are
// reported too.
void CheckMediumNames(MediumIndex& medium, std::vector<Finding>& findings);

// The longest name a Joliet disc keeps, in characters.
inline constexpr std::size_t kJolietNameLimit = 64;

} // namespace check
