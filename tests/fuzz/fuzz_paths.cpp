// Paths from catalog files: resolving never leaves a Windows separator in a
// native path, and the drive part is a prefix of the path.
#include "catalog/drivepart.h"
#include "catalog/paths.h"

#include "fuzzcheck.h"

#include <algorithm>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view path = AsText(data, size);
    if (path.find('\0') != std::string_view::npos)
        return 0;

    FUZZ_CHECK(path.starts_with(catalog::DrivePart(path)));

    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    const std::filesystem::path resolved = catalog::ResolveCatalogPath(path, base);
    FUZZ_CHECK(resolved.native().find('\\') == std::string::npos);
    const std::filesystem::path relative = catalog::ResolveCatalogPath(path);
    FUZZ_CHECK(relative.native().find('\\') == std::string::npos);
    if (!path.starts_with('/') && !path.starts_with('\\'))
        FUZZ_CHECK(relative.is_relative() || path.empty());
    return 0;
}
