#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/cp1251.h"
#include "tests/support/utf16file.h"

namespace check::test {

namespace fs = std::filesystem;

// UTF-8 source text as the Windows-1251 bytes the catalog files hold.
inline std::string Cp(std::string_view utf8)
{
    return catalog::EncodeCp1251Lossy(utf8);
}

// A UTF-8 relative name ("Soft/Ed/about.txt") as a native path.
inline fs::path Native(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A throw-away medium folder, removed with all it holds.
class TempMedium {
public:
    TempMedium()
    {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("catalog-check-" + std::to_string(random()));
        fs::create_directories(root_);
    }
    ~TempMedium()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    TempMedium(const TempMedium&) = delete;
    TempMedium& operator=(const TempMedium&) = delete;

    const fs::path& root() const { return root_; }

    void write(std::string_view relative, std::string_view bytes) const
    {
        const fs::path full = root_ / Native(relative);
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    void folder(std::string_view relative) const { fs::create_directories(root_ / Native(relative)); }

private:
    fs::path root_;
};

} // namespace check::test
