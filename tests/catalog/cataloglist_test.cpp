/*
 * Feeds in-memory list files to ParseCatalogList and checks the flat entry array it returns, where
 * a depth and a parent index per entry stand for a tree. Outline turns texts and depths into one
 * string to compare, while ExpectParentsMatchDepths works the parents out again from the depths
 * alone. Two tables cover files that load and level jumps that end in list.error; a generated
 * chain covers great depth, and seeded random bytes cover what must hold whatever the input.
 */
#include "catalog/cataloglist.h"

#include <gtest/gtest.h>

#include <random>

#include "testutil.h"

namespace catalog {
namespace {

// The tree as "A|.B|..C": entries in order, a dot per level of depth.
std::string Outline(const CatalogList& list)
{
    std::string outline;
    for (const CatalogEntry& entry : list.entries) {
        // Compares addresses, not texts, since a later entry may equal the first. The separator
        // goes in even before an empty text, so "A||B" shows three entries.
        if (&entry != &list.entries.front())
            outline += '|';
        outline += std::string(static_cast<std::size_t>(entry.depth), '.') + entry.text;
    }
    return outline;
}

// Each entry's parent is the nearest entry before it one level up, and no
// entry in between climbs above it: the tree the depths describe.
void ExpectParentsMatchDepths(const CatalogList& list)
{
    // Indices of the entries from the top level down to the last one visited. For A|.B|..C|D it is
    // [0,1] when C's parent is checked, giving 1, and is cut to nothing for D, giving -1.
    std::vector<int> path;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const CatalogEntry& entry = list.entries[i];
        // Must come before the resize, which would fill a skipped level with index 0 and make a
        // wrong parent look right. A failure leaves this helper only; the calling test goes on.
        ASSERT_LE(entry.depth, static_cast<int>(path.size())) << "entry " << i;
        path.resize(static_cast<std::size_t>(entry.depth));
        EXPECT_EQ(entry.parent, path.empty() ? -1 : path.back()) << "entry " << i;
        path.push_back(static_cast<int>(i));
    }
}

TEST(ListRule, BuildsTheTreeFromIndentation)
{
    struct Case {
        const char* name;
        std::string_view file;
        std::string outline;
    };
    // A level is the number of leading blanks and tabs, one each, and may be at most one deeper
    // than the entry before. The first line counts as depth 0 even when indented, so " A" then "
    // B" gives A with B below it. A line end closes a line and does not open another: "A\r\n" is
    // one entry, "A\r\n\r\n" two.
    const Case cases[] = {
        {"empty file", "", ""},
        {"groups and a repeated entry", "WinAmp\r\nNero\r\nCat\r\n sub1\r\n  sub2\r\n sub3\r\nNero\r\n",
         "WinAmp|Nero|Cat|.sub1|..sub2|.sub3|Nero"},
        {"first line is top-level whatever its level", " A\r\n B", "A|.B"},
        {"climb back to the top", "A\r\n B\r\n  C\r\nD", "A|.B|..C|D"},
        {"climb one level of three", "A\r\n B\r\n  C\r\n   D\r\n E", "A|.B|..C|...D|.E"},
        {"tab and blank count alike", "A\r\n\tB\r\n C", "A|.B|.C"},
        {"empty line is a top-level entry", "A\r\n\r\nB", "A||B"},
        {"blanks-only line keeps its level", "A\r\n ", "A|."},
        {"one final line end", "A\r\n", "A"},
        {"two final line ends", "A\r\n\r\n", "A|"},
        {"lone CR ends", "A\r B\r  C\rD", "A|.B|..C|D"},
        {"lone LF ends", "A\n B\n  C\nD", "A|.B|..C|D"},
        {"bytes after NUL ignored", "A\r\n B\0\r\n  C", "A|.B"},
        {"byte-order mark kept",
         "\xEF\xBB\xBF"
         "A\r\n B",
         "\xEF\xBB\xBF"
         "A|.B"},
        {"trailing blank kept", "WinAmp \r\n", "WinAmp "},
        {"Windows-1251 text kept as bytes", "\xCA\xE0\xF2\r\n \xEF\xEE\xE4", "\xCA\xE0\xF2|.\xEF\xEE\xE4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogList list = ParseCatalogList(c.file);
        EXPECT_EQ(Outline(list), c.outline);
        EXPECT_FALSE(list.error.has_value());
        // The outline shows depths but not parents, so a wrong parent index would pass the
        // comparison above.
        ExpectParentsMatchDepths(list);
    }
}

// The jump is measured from the entry just before, not from the deepest one so far: in A, B, C, D
// the entry C is back at depth 0, so D at level 2 is refused although B stood at level 1.
TEST(ListRule, ALevelJumpStopsTheLoadAndKeepsTheEntriesBefore)
{
    struct Case {
        const char* name;
        std::string_view file;
        std::string outline;
        std::string message;
    };
    const Case cases[] = {
        {"two levels below a top entry", "A\r\n  B", "A", "Invalid level (2) for item \"B\""},
        {"later lines not read", "A\r\n B\r\nC\r\n  D\r\nE", "A|.B|C", "Invalid level (2) for item \"D\""},
        {"item text without its blanks and tabs, trailing blank kept", "A\r\n \t\tX ", "A",
         "Invalid level (3) for item \"X \""},
        {"item decoded for the message", "A\r\n  \xCA\xE0\xF2", "A", "Invalid level (2) for item \"Кат\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogList list = ParseCatalogList(c.file);
        EXPECT_EQ(Outline(list), c.outline);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(list.error.has_value());
        EXPECT_EQ(std::string(list.error->what()), c.message);
    }
}

TEST(ListRule, DeepTreesClimbBackWithoutLosingTheirParents)
{
    std::string file;
    constexpr int kDepth = 3000;
    for (int level = 0; level < kDepth; ++level)
        file += std::string(static_cast<std::size_t>(level), ' ') + "E\n";
    // The chain puts the entry of depth n at index n, 0 to 2999. "Half", at index 3000, has 1500
    // tabs and so hangs under entry 1499; "Top" has no indentation and no parent.
    file += std::string(kDepth / 2, '\t') + "Half\nTop\n";

    const CatalogList list = ParseCatalogList(file);
    ASSERT_EQ(list.entries.size(), static_cast<std::size_t>(kDepth + 2));
    EXPECT_EQ(list.entries[kDepth].depth, kDepth / 2);
    EXPECT_EQ(list.entries[kDepth].parent, kDepth / 2 - 1);
    EXPECT_EQ(list.entries.back().parent, -1);
    ExpectParentsMatchDepths(list);
}

TEST(ListRule, ArbitraryBytesGiveAConsistentTree)
{
    // The fixed seed makes a failing round repeatable. The standard fixes the output of mt19937
    // but not that of its distributions, hence the plain remainder below.
    std::mt19937 random(1251);
    // The explicit length carries the view past the NUL inside the literal. Blanks and tabs stand
    // twice to make indentation more frequent.
    const std::string_view alphabet("  \t\t\r\nA\0\xC0", 10);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::string file(4096, ' ');
        for (char& byte : file)
            byte = alphabet[random() % alphabet.size()];
        const CatalogList list = ParseCatalogList(file);
        // Whether a level jump ended the load is left open here: the entries kept must form a
        // valid tree either way.
        ExpectParentsMatchDepths(list);
        // Text never starts with indentation nor holds line ends.
        for (const CatalogEntry& entry : list.entries) {
            EXPECT_TRUE(entry.text.empty() || (entry.text[0] != ' ' && entry.text[0] != '\t'));
            // The length 3 puts NUL among the characters searched for; without it the set would
            // end before the NUL.
            EXPECT_EQ(entry.text.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos);
        }
    }
}

} // namespace
} // namespace catalog
