#pragma once

#include <vector>

#include "findings.h"
#include "mediumindex.h"

// autorun.inf at the medium's root, which makes Windows start the catalog
// from a disc and show the drive's icon and name.
namespace check {

inline constexpr const char* kAutorunInf = "autorun.inf";

// A warning when the medium has no autorun.inf; an error when its [autorun]
// section names, with `open` or `icon`, a file the medium does not have.
// Windows ignores letter case there, so a name matched without regard to it
// is no fault.
void CheckAutorunInf(MediumIndex& medium, std::vector<Finding>& findings);

} // namespace check
