#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace check {

// The console program: `disc-catalog-check [--json] [MEDIUM]`. Arguments
// are UTF-8 on Windows and the system's bytes elsewhere. Findings and the
// summary go to `out`, usage and "cannot check" messages to `err`. Returns
// the exit code: 0 without errors, 1 with errors, 2 when the medium cannot
// be checked or the arguments are wrong.
int RunCheckProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace check
