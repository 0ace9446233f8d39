// The catalog core's own Windows branches.
#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "catalog/paths.h"

#include "tests/support/tempfolder.h"

#include <windows.h>

#include <cerrno>
#include <functional>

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

// Only a file on a disk is read: a device name would give the console or an
// endless stream, a folder nothing. Messages name the file in Windows' own
// form and give the reason in the system's language.
TEST(Win32ReadFileBytes, ReadsOnlyFilesAndNamesThemTheWindowsWay)
{
    TempFolder folder;
    const fs::path cyrillic = folder / L"\u0414\u0438\u0441\u043a";
    fs::create_directories(cyrillic / "sub");
    WriteBytes(cyrillic / "list.txt", std::string(10, 'x'));
    EXPECT_EQ(catalog::ReadFileBytes(cyrillic / "list.txt", 10), std::string(10, 'x'));
    EXPECT_THROW(catalog::ReadFileBytes(cyrillic / "list.txt", 9), catalog::EInvalidOperation);
    EXPECT_EQ(catalog::SizeWhenOpened(cyrillic / "list.txt"), 10u);

    const fs::path slashed = fs::path(folder.path().generic_wstring() + L"/\u0414\u0438\u0441\u043a/missing.txt");
    const std::string shown = catalog::SpellingOf(fs::path(slashed).make_preferred());
    struct Case {
        const char* name;
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {"a folder", cyrillic / "sub",
         "Cannot open file \"" + catalog::SpellingOf(cyrillic / "sub") + "\". " + catalog::kNotARegularFile},
        {"a device", "NUL", ""},
        {"a missing file, named with slashes", slashed,
         "Cannot open file \"" + shown + "\". " + catalog::WindowsErrorText(ERROR_FILE_NOT_FOUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Judging a file without its bytes refuses it in the same words.
        for (const auto& read : {std::function<void()>([&] { catalog::ReadFileBytes(c.path); }),
                                 std::function<void()>([&] { catalog::SizeWhenOpened(c.path); })}) {
            try {
                read();
                ADD_FAILURE() << "read";
            } catch (const catalog::EFOpenError& e) {
                if (!c.message.empty())
                    EXPECT_EQ(std::string(e.what()), c.message);
                else
                    EXPECT_NE(std::string(e.what()).find(catalog::kNotARegularFile), std::string::npos) << e.what();
            }
        }
    }
}

// The runtime's own texts are English; the system's are in its language.
TEST(Win32ErrorText, IsTheSystemsTextForTheRuntimesErrors)
{
    EXPECT_EQ(catalog::SystemErrorText(ENOENT), catalog::WindowsErrorText(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(catalog::ErrorText(std::make_error_code(std::errc::permission_denied)),
              catalog::WindowsErrorText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(catalog::ErrorText(std::error_code(ERROR_FILE_EXISTS, std::system_category())),
              catalog::WindowsErrorText(ERROR_FILE_EXISTS));
}

} // namespace
