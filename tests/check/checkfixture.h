#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/cp1251.h"
#include "tests/support/tempfolder.h"
#include "tests/support/utf16file.h"

namespace check::test {

namespace fs = std::filesystem;

// UTF-8 source text as the Windows-1251 bytes the catalog files hold.
inline std::string Cp(std::string_view utf8)
{
    return catalog::EncodeCp1251Lossy(utf8);
}

} // namespace check::test
