#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "findings.h"

namespace check {

struct CheckReport {
    std::vector<Finding> findings; // by file, then by line
    // Set when the medium could not be checked at all (no Autorun folder, a
    // catalog file that cannot be read); `findings` is then empty.
    std::optional<std::string> cannotCheck;

    int Count(Severity severity) const;
    // 0 without errors, 1 with some, 2 when the medium could not be checked.
    int ExitCode() const;
};

// Checks the medium whose root is `medium` as the catalog program reads it
// when started from that root.
CheckReport CheckMedium(const std::filesystem::path& medium);

} // namespace check
