/*
 * Checks how paths written in catalog files are matched to real files when letter case, separators
 * or encoding differ, and how the drive part of a path is cut off. The fixture builds a small
 * folder tree for each test, which then passes ResolveCatalogPath a written path with a base
 * folder, a medium root, both or neither. The result must carry the names as they are on disk. The
 * drive test works on text alone and needs no tree.
 */
#include "catalog/paths.h"

#include "catalog/drivepart.h"

#include <gtest/gtest.h>

#include "testutil.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;
using test::Cp;

// A medium whose names differ in case from how the catalog files write them.
class CatalogPaths : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object and runs this before each test, so a test may add
    // files to its own tree without changing what the next one finds.
    void SetUp() override
    {
        fs::create_directories(dir / "Autorun");
        WriteBytes(dir / "Autorun" / "List.txt", "");
        fs::create_directories(dir / "Программы" / "Ёлка");
        WriteBytes(dir / "Программы" / "Ёлка" / "Установка.exe", "");
    }
    TempFolder dir;
};

// Components are matched from left to right, and after the first one that is missing the rest is
// kept as written. So "autorun\Missing\list.txt" becomes "Autorun/Missing/list.txt": the first
// name is corrected, the last is not.
TEST_F(CatalogPaths, FindsEachComponentWithoutRegardToCase)
{
    struct Case {
        const char* name;
        std::string written; // Windows-1251 bytes, as in a catalog file
        fs::path found;
    };
    const Case cases[] = {
        {"exact", "Autorun\\List.txt", "Autorun/List.txt"},
        {"file name case", "Autorun\\list.txt", "Autorun/List.txt"},
        {"every component", "AUTORUN\\LIST.TXT", "Autorun/List.txt"},
        {"slashes", "autorun/list.txt", "Autorun/List.txt"},
        {"doubled separator", "Autorun\\\\list.txt", "Autorun/List.txt"},
        {"Cyrillic case", Cp("программы\\ЁЛКА\\установка.EXE"), "Программы/Ёлка/Установка.exe"},
        {"dot components pass", "Autorun\\..\\autorun\\.\\list.txt", "Autorun/../Autorun/./List.txt"},
        {"missing component kept as written", "autorun\\Missing\\list.txt", "Autorun/Missing/list.txt"},
        {"missing first component", "Nowhere\\autorun", "Nowhere/autorun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Path equality compares component by component and does not normalise, so the "." and
        // ".." components must still be in the result.
        EXPECT_EQ(ResolveCatalogPath(c.written, dir.path()), dir.path() / c.found);
    }
}

TEST_F(CatalogPaths, PathsFromTheRootIgnoreTheBase)
{
    std::string written = (dir.path() / "AUTORUN" / "list.TXT").string();
    // Turns the absolute Linux path into the backslash form that catalog files use; a leading "\"
    // then has to be taken as the root.
    std::replace(written.begin(), written.end(), '/', '\\');
    EXPECT_EQ(ResolveCatalogPath(written, "/elsewhere"), dir.path() / "Autorun" / "List.txt");
    // With the medium's root given, "\" starts there, and letter case is matched from it.
    EXPECT_EQ(ResolveCatalogPath("\\AUTORUN\\list.TXT", "/elsewhere", dir.path()),
              dir.path() / "Autorun" / "List.txt");
    EXPECT_EQ(ResolveCatalogPath("/autorun/list.txt", {}, dir.path()), dir.path() / "Autorun" / "List.txt");
}

TEST_F(CatalogPaths, WithoutABaseMatchesInTheCurrentFolderAndStaysRelative)
{
    // The current folder belongs to the whole process. It is put back before the check, or later
    // tests would run inside this test's folder.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    const fs::path resolved = ResolveCatalogPath("autorun\\list.txt");
    fs::current_path(previous);
    EXPECT_EQ(resolved, fs::path("Autorun/List.txt"));
}

// Needs a file system that tells letter case apart, since List.txt and list.txt lie side by side.
// An exact spelling wins; for LIST.TXT the answer is List.txt, which comes first in byte order
// because "L" is below "l".
TEST_F(CatalogPaths, PrefersTheExactNameAmongSeveralThatMatch)
{
    WriteBytes(dir / "Autorun" / "list.txt", "");
    EXPECT_EQ(ResolveCatalogPath("Autorun\\list.txt", dir.path()), dir / "Autorun/list.txt");
    EXPECT_EQ(ResolveCatalogPath("Autorun\\List.txt", dir.path()), dir / "Autorun/List.txt");
    // Neither is exact: the choice must not depend on the folder's order.
    EXPECT_EQ(ResolveCatalogPath("Autorun\\LIST.TXT", dir.path()), dir / "Autorun/List.txt");
}

// A medium copied from Windows byte for byte keeps its names in Windows-1251.
TEST_F(CatalogPaths, FindsNamesThatAreWindows1251Bytes)
{
    // The names go to disk as raw Windows-1251 bytes, not UTF-8. The resolved path must hold those
    // same bytes, or it would name a file that does not exist.
    const fs::path folder = dir / fs::path(Cp("Диск"));
    fs::create_directories(folder);
    WriteBytes(folder / fs::path(Cp("Установка.exe")), "");
    EXPECT_EQ(ResolveCatalogPath(Cp("Диск\\Установка.exe"), dir.path()), folder / Cp("Установка.exe"));
    EXPECT_EQ(ResolveCatalogPath(Cp("ДИСК\\установка.EXE"), dir.path()), folder / Cp("Установка.exe"));
}

// The letter keeps its case, and a drive counts even without a separator after the colon. A
// network path gives its server and share, or the server alone when nothing follows; a path with
// neither gives an empty text.
TEST(DrivePart, IsTheDriveLetterOrTheNetworkShare)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"C:\\Disc\\disc-catalog.exe", "C:"},
        {"d:disc-catalog.exe", "d:"},
        {"\\\\server\\share\\soft\\disc-catalog.exe", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", "\\\\server"},
        {"\\Disc\\disc-catalog.exe", ""},
        {"disc-catalog.exe", ""},
    };
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(DrivePart(path), drive) << path;
}

} // namespace
} // namespace catalog
