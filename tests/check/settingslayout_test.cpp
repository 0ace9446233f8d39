// The checker reads the settings file with its own line locator; what it
// reads must be what the settings store reads, and the lines it names must
// be the lines an editor shows.
#include "check/settingslayout.h"

#include <gtest/gtest.h>

#include "catalog/catalogini.h"
#include "checkfixture.h"

namespace check::test {
namespace {

// The contents are a std::string and not a char pointer, because one case holds a zero byte in the
// middle.
struct Case {
    const char* name;
    std::string bytes;
};

// The explicit length 14 in the zero byte case takes in everything up to "L=". Without it the
// literal would end at the zero.
const std::vector<Case> kFiles = {
    {"plain", "[A]\r\nINSTALL=a.exe\r\nDESCRIPTION=\r\n"},
    {"blanks, quotes and case", " [ a ] \r\n install = \"Soft\\a b.exe\" \r\n\tNote='x'\r\nQ=\"x'\r\n"},
    {"repeats: first section and first key win", "[A]\r\nK=1\r\nk=2\r\n[B]\r\n[a]\r\nK=3\r\nL=4\r\n"},
    {"comments, stray lines, keys before any header", "X=0\r\n;K=1\r\n[A]\r\nno equals\r\n=v\r\nK=1\r\n"},
    {"mixed line ends, a header to the last bracket", "[A]]x]\rK=1\n\nL=2\n\r[B]\r\nM=3"},
    {"a zero byte and a long value", std::string("[A]\r\nK=a\0b\r\nL=", 14) + std::string(3000, 'v') + "\r\n"},
    {"a UTF-16 file, a character Windows-1251 lacks", Utf16File(u"[\u0416]\r\nK=\u0436\u65E5\r\n[A]\r\nL=1")},
};

TEST(SettingsLayout, ReadsWhatTheStoreReads)
{
    for (const Case& c : kFiles) {
        SCOPED_TRACE(c.name);
        TempMedium folder;
        folder.write("setting.ini", c.bytes);
        const catalog::CatalogIni ini(folder.root() / "setting.ini");
        const SettingsLayout layout(c.bytes);
        for (const SettingsSection& section : layout.sections()) {
            // The store looks a section up by name and finds the first one, so a repeated section
            // has no counterpart to compare with.
            if (section.repeatsLine >= 0)
                continue;
            std::vector<std::string> names;
            for (const SettingsKey& key : section.keys) {
                names.emplace_back(key.name);
                // The store returns at most 2047 bytes of a value while the layout keeps it whole,
                // so the 3000 byte value is cut before comparing. The default "<absent>" tells a
                // key that the store misses from one with an empty value.
                EXPECT_EQ(ini.ReadText(section.name, key.name, "<absent>"), key.value.substr(0, 2047));
            }
            EXPECT_EQ(ini.SectionKeys(section.name), names);
        }
    }
}

TEST(SettingsLayout, NamesTheLinesOfHeadersAndKeys)
{
    const SettingsLayout layout("; note\r\n[A]\rK=1\n\nL=2\n\r[b]\r\n[a]\r\nK=9\r\n");
    const SettingsSection* a = layout.Find(" a ");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->line, 2);
    ASSERT_NE(a->Find("k"), nullptr);
    EXPECT_EQ(a->Find("k")->line, 3);
    EXPECT_EQ(a->Find("L")->line, 5);
    EXPECT_EQ(layout.Find("B")->line, 7);
    EXPECT_EQ(layout.sections().back().line, 8);
    EXPECT_EQ(layout.sections().back().repeatsLine, 2);
}

} // namespace
} // namespace check::test
