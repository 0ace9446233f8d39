// The catalog core's own Windows branches.
#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/paths.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Without inodes and change times the store cannot trust a file's stamp, so
// a rewrite that keeps the size and lands within the clock's step still shows.
TEST(Win32CatalogIni, SeesARewriteOfTheSameSizeAtOnce)
{
    TempMedium folder;
    const fs::path file = folder / "setting.ini";
    WriteBytes(file, "[Form]\r\nWidth+=100\r\n");
    const catalog::CatalogIni ini(file);
    EXPECT_EQ(ini.ReadNumber("Form", "Width+", 0), 100);
    WriteBytes(file, "[Form]\r\nWidth+=150\r\n");
    EXPECT_EQ(ini.ReadNumber("Form", "Width+", 0), 150);
}

// The paths in the catalog files are Windows-1251 bytes; handed to the file
// system as they are, each byte would be widened on its own ("\xCE" to U+00CE,
// not U+041E).
TEST(Win32CatalogPaths, CyrillicBytesNameTheirFiles)
{
    TempMedium folder;
    const std::string office = catalog::EncodeCp1251("Офис").bytes;
    fs::create_directories(folder / L"\u041e\u0444\u0438\u0441");
    WriteBytes(folder / L"\u041e\u0444\u0438\u0441" / "readme.txt", "text");

    const fs::path resolved = catalog::ResolveCatalogPath(office + "\\readme.txt");
    EXPECT_EQ(resolved.wstring(), L"\u041e\u0444\u0438\u0441\\readme.txt");
    EXPECT_TRUE(fs::exists(resolved));
}

} // namespace
