/*
 * Checks how a name from the catalog, held in Windows-1251 bytes, is matched with the names a
 * folder really holds. A NameChoice is made for the wanted name, is offered the spellings one
 * after another and then tells which one it chose and whether that was exact. The last tests cover
 * the conversions between catalog bytes, system names and display text.
 */
#include "catalog/caserule.h"

#include "catalog/cp1251.h"
#include "catalog/systemnames.h"

#include <gtest/gtest.h>

#include <vector>

namespace catalog {
namespace {

// Test texts are written in UTF-8; this gives the bytes that the catalog would hold.
std::string Cp(std::string_view utf8)
{
    return EncodeCp1251(utf8).bytes;
}

struct Choice {
    std::string spelling; // empty: none
    bool exact = false;
};

// Offers the spellings in the order given, so a case can show that this order does not decide.
Choice Choose(std::string_view wanted, const std::vector<std::string>& spellings)
{
    NameChoice choice(wanted);
    for (const std::string& spelling : spellings)
        choice.Offer(spelling);
    // The spelling is asked for only after a find, and an empty string stands for none.
    return {choice.Found() ? choice.Spelling() : std::string(), choice.Exact()};
}

// Spellings are UTF-8, as Windows' names reach the rule and most Linux
// names are; every letter of the code page has its other case here.
TEST(NameChoice, ExactElseTheFirstByNameOfThoseThatMatchWithoutCase)
{
    struct Case {
        const char* name;
        std::string wanted;
        std::vector<std::string> spellings;
        Choice chosen;
    };
    // In the second case List.txt wins although it is offered last: neither spelling is exact, and
    // "L" sorts before "l" by byte value.
    const Case cases[] = {
        {"ASCII exact among others", "List.txt", {"LIST.TXT", "List.txt", "list.txt"}, {"List.txt", true}},
        {"ASCII, first by name", "LiSt.TxT", {"list.txt", "List.txt"}, {"List.txt", false}},
        {"Cyrillic", Cp("установка.exe"), {"Установка.EXE"}, {"Установка.EXE", false}},
        {"Ё and ё", Cp("ёлка"), {"ЁЛКА"}, {"ЁЛКА", false}},
        {"ё is no е", Cp("елка"), {"ёлка"}, {}},
        {"Ў, Ґ, Ї, Є, І, Ј, Ѕ", Cp("ўґїєіјѕ"), {"ЎҐЇЄІЈЅ"}, {"ЎҐЇЄІЈЅ", false}},
        {"Ђ, Ѓ, Љ, Њ, Ќ, Ћ, Џ", Cp("ђѓљњќћџ"), {"ЂЃЉЊЌЋЏ"}, {"ЂЃЉЊЌЋЏ", false}},
        {"№ has no case", Cp("№1"), {"№1"}, {"№1", true}},
        {"a name the code page lacks is named by nothing", Cp("?.txt"), {"😀.txt"}, {}},
        {"Latin letters beyond ASCII do not fold", "e", {"é"}, {}},
        {"nothing alike", "a", {"b", "c"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Choice chosen = Choose(c.wanted, c.spellings);
        EXPECT_EQ(chosen.spelling, c.chosen.spelling);
        EXPECT_EQ(chosen.exact, c.chosen.exact);
    }
}

#ifndef _WIN32
// On Linux a name that is not UTF-8 holds the catalog's bytes themselves.
TEST(NameChoice, TakesLinuxNamesOfWindows1251Bytes)
{
    const Choice exact = Choose(Cp("Диск"), {Cp("Диск")});
    EXPECT_EQ(exact.spelling, Cp("Диск"));
    EXPECT_TRUE(exact.exact);
    // Case folding works on these raw bytes as well, not only on UTF-8 spellings.
    EXPECT_EQ(Choose(Cp("диск"), {Cp("ДИСК")}).spelling, Cp("ДИСК"));
    EXPECT_EQ(*CatalogNameOf(Cp("Ёлка")), Cp("Ёлка"));
    // One path mixes a folder in Windows-1251 bytes with a file in UTF-8, so each part has to be
    // decoded on its own.
    EXPECT_EQ(DisplayPath(std::filesystem::path("/media/" + Cp("Диск") + "/Ёлка")), "/media/Диск/Ёлка");
}
#endif

// The way to a system name and back must return the same bytes, or a name read from the folder
// would no longer match its catalog entry.
TEST(SystemNames, CatalogNamesGoThroughTheSystemsNamesUnchanged)
{
    for (const char* text : {"readme.txt", "Установка.exe", "№ 5 «Ёлка»"}) {
        SCOPED_TRACE(text);
        const std::filesystem::path name = SystemNameOf(Cp(text));
        EXPECT_EQ(DisplayPath(name), text);
        EXPECT_EQ(CatalogNameOf(SpellingOf(name)), Cp(text));
    }
}

} // namespace
} // namespace catalog
