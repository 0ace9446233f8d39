/*
 * Pins the exact wording of the catalog errors, paths, decoded item texts and system reasons
 * included, and the rule by which WithFinalPeriod closes a message for display.
 */
#include "catalog/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testutil.h"

namespace catalog {
namespace {

TEST(ErrorMessages, AreTheFixedTexts)
{
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    // The exceptions are temporaries that end with this initialisation, so Case copies each what()
    // into a std::string; a plain pointer would dangle.
    const Case cases[] = {
        {"ini", EIniFileException("/cd/Autorun/setting.ini").what(), "Unable to write to /cd/Autorun/setting.ini"},
        {"tree level", ETreeViewError(2, "B").what(), "Invalid level (2) for item \"B\""},
        {"tree item decoded from cp1251", ETreeViewError(3, test::Cp("Каталог ")).what(),
         "Invalid level (3) for item \"Каталог \""},
        {"open", EFOpenError("/cd/readme.txt", "No such file or directory").what(),
         "Cannot open file \"/cd/readme.txt\". No such file or directory"},
        {"create", EFCreateError("/cd/List.txt", "Permission denied").what(),
         "Cannot create file \"/cd/List.txt\". Permission denied"},
        {"write", EWriteError().what(), "Stream write error"},
        {"memo", EInvalidOperation().what(), "Text exceeds memo capacity"},
        {"system text", SystemErrorText(ENOENT), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message, c.expected);
    }
}

// The order is that of character codes: '-' (0x2D) comes before '.' (0x2E) and stays as it is,
// while '/' (0x2F) comes after it and gets a period. The bytes of a Cyrillic letter are 0x80 or
// above and must count as after; compared as signed char they would be negative and the period
// would be missing. An empty message becomes a lone period.
TEST(WithFinalPeriod, AddsAPeriodUnlessTheLastCharacterSortsAtOrBeforeIt)
{
    struct Case {
        const char* name;
        std::string_view message;
        std::string_view shown;
    };
    const Case cases[] = {
        {"letter", "Stream write error", "Stream write error."},
        {"period", "Done.", "Done."},
        {"closing quote", "Invalid level (2) for item \"B\"", "Invalid level (2) for item \"B\""},
        {"comma", "a,", "a,"},
        {"hyphen", "a-", "a-"},
        {"blank", "a ", "a "},
        {"slash sorts after", "/cd/", "/cd/."},
        {"digit sorts after", "error 5", "error 5."},
        {"Cyrillic letter", "Каталог", "Каталог."},
        {"empty", "", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithFinalPeriod(c.message), c.shown);
    }
}

} // namespace
} // namespace catalog
