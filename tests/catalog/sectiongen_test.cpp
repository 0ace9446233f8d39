/*
 * Checks the two ways of finding out which catalog entries lack keys in the settings file and what
 * is written for them. GenerateSectionKeys takes the entries and a CatalogIni and adds the missing
 * sections, and the tests compare the resulting file byte for byte, also when the disk fills up
 * midway. EntriesWithoutSection only reports the positions of such entries, provided their text
 * fits in a given room. SectionLines and SectionTextSize must agree with the written form, since
 * that room is measured with them.
 */
#include "catalog/sectiongen.h"

#include <gtest/gtest.h>

#include <optional>

#include "catalog/catalogini.h"
#include "catalog/errors.h"
#include "testutil.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;
using test::Cp;
using test::RunInChild;

using Entries = std::vector<std::string>;

// The lines a generated section adds, each ended by CR LF.
std::string Section(std::string_view name)
{
    // The blank line between sections is left out here, because the first section of an empty file
    // has none; callers add it where they expect it.
    return std::string("[").append(Cp(name)).append("]\r\n").append(Cp("Обзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"));
}

// Text already in the file must survive unchanged. New sections go to the end after a blank line,
// and a file whose last line lacks its line break gets one first. A section that has only a header
// is filled in where it stands. When nothing is missing, not even a final line break is added.
TEST(GenerateSectionKeys, GivesEveryEntryWithoutKeysAnEmptySection)
{
    struct Case {
        const char* name;
        std::optional<std::string> before; // nothing: no file
        Entries entries;
        std::string after;
    };
    const Case cases[] = {
        {"the tree of the list WinAmp, Nero, Каталог, подкаталог",
         "[Nero]\r\nINSTALL=Soft\\nero.exe\r\n",
         {"WinAmp", "Nero", Cp("Каталог"), Cp("подкаталог")},
         "[Nero]\r\nINSTALL=Soft\\nero.exe\r\n\r\n" + Section("WinAmp") + "\r\n" + Section("Каталог") + "\r\n" +
             Section("подкаталог")},
        {"an empty file", "", {"A", "B"}, Section("A") + "\r\n" + Section("B")},
        {"no file", std::nullopt, {"A"}, Section("A")},
        {"a file without a final line break", "[B]\r\nk=1", {"A"}, "[B]\r\nk=1\r\n\r\n" + Section("A")},
        {"a header-only section gets its keys under its header",
         "[A]\r\n\r\n[B]\r\nk=1\r\n",
         {"A", "B"},
         Section("A") + "\r\n[B]\r\nk=1\r\n"},
        {"an entry listed twice gets one section", "", {"A", "B", "A"}, Section("A") + "\r\n" + Section("B")},
        {"a trailing blank of an entry is not part of its section name", "", {"A ", "A"}, Section("A")},
        {"an empty or blank entry names no section, so gets none",
         "[Form]\r\nk=1\r\n",
         {"", " \t", "A"},
         "[Form]\r\nk=1\r\n\r\n" + Section("A")},
        {"every entry has a section", "[A]\r\nk=\r\n[B]\r\nj=1", {"B", "A"}, "[A]\r\nk=\r\n[B]\r\nj=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path path = dir / "setting.ini";
        if (c.before)
            WriteBytes(path, *c.before);
        CatalogIni ini(path);
        GenerateSectionKeys(c.entries, ini);
        // The bytes on disk are what counts here, so the file is read only after the flush.
        ini.Flush();
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

// The size limit stands in for a full disk.
TEST(GenerateSectionKeys, AWriteThatFailsEndsTheRunAndKeepsTheKeysBeforeIt)
{
    TempFolder dir;
    const fs::path path = dir / "setting.ini";
    WriteBytes(path, "");
    Entries entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back("Program " + std::to_string(i));
    // The size limit holds for the whole process and also lowers the hard limit, which an ordinary
    // process cannot raise again, so it is set in a child.
    const int code = RunInChild([&] {
        test::LimitFileSize(1000);
        CatalogIni ini(path);
        try {
            GenerateSectionKeys(entries, ini);
        } catch (const EIniFileException& e) {
            // The exit code is all that the child reports back, so a wrong message gets a code of
            // its own.
            return std::string(e.what()) == "Unable to write to " + path.string() ? 0 : 2;
        }
        return 1;
    });
    ASSERT_EQ(code, 0) << "1: no error, 2: wrong message";

    // Every key write that fitted under the limit, and nothing of the first
    // one that did not.
    std::string expected;
    // Stays set once a write did not fit: a later, shorter write must not be expected even if
    // there were room for it.
    bool stopped = false;
    for (const std::string& entry : entries) {
        const std::string header = (expected.empty() ? "" : "\r\n") + ("[" + entry + "]\r\n");
        // The header and the first key go out as one write, so a header never stands in the file
        // without that key. Program 0 to 20 take 45 + 9 * 47 + 11 * 48 = 996 bytes; the next write
        // has 24 bytes and would pass 1000, so it is left out whole.
        for (const std::string& write :
             {header + Cp("Обзор=\r\n"), std::string("INSTALL=\r\n"), std::string("DESCRIPTION=\r\n")}) {
            stopped = stopped || expected.size() + write.size() > 1000;
            if (!stopped)
                expected += write;
        }
    }
    EXPECT_EQ(ReadBytes(path), expected);
    // Makes sure that the run got close to the limit; an empty file would match an empty
    // expectation.
    EXPECT_GT(expected.size(), 900u);
}

// What text mode appends for an entry is what SectionTextSize counts.
TEST(SectionText, LinesAndTheirSizeAgree)
{
    std::string appended;
    for (const std::string& line : SectionLines(Cp("Каталог")))
        appended += line + "\r\n";
    // The lines include the blank one in front of the header.
    EXPECT_EQ(appended, "\r\n" + Section("Каталог"));
    // The size counts Windows-1251 bytes, one for each Cyrillic letter: 2 + 11 + 8 + 10 + 14 = 45
    // here.
    EXPECT_EQ(SectionTextSize(Cp("Каталог")), appended.size());
}

// The result holds positions in the list, so an entry listed twice is reported twice, as 0 and 4.
// C has a header without keys and counts as missing, the blank entry is passed over, and "b" finds
// [B] without regard to case.
TEST(EntriesWithoutSection, AreTheEntriesTextModeGivesASection)
{
    TempFolder dir;
    WriteBytes(dir / "setting.ini", "[B]\r\nk=1\r\n[C]\r\n");
    const CatalogIni ini(dir / "setting.ini");
    const Entries entries{"A", "B", "C", " ", "A", "b"};
    const auto entryAt = [&](int n) { return entries[std::size_t(n)]; };

    EXPECT_EQ(EntriesWithoutSection(int(entries.size()), entryAt, ini, 1000), (std::vector<int>{0, 2, 4}));
    // Both places of A use up room: 3 * 39 = 117 bytes are just enough, and one byte less gives no
    // result at all instead of a shorter list.
    const std::size_t exact = SectionTextSize("A") * 2 + SectionTextSize("C");
    EXPECT_EQ(EntriesWithoutSection(int(entries.size()), entryAt, ini, exact), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(EntriesWithoutSection(int(entries.size()), entryAt, ini, exact - 1), std::nullopt);
}

// A list far larger than the room is given up as soon as the room is used,
// without looking at the rest of it.
TEST(EntriesWithoutSection, StopsWhereTheRoomIsUsedUp)
{
    TempFolder dir;
    // No settings file is written, so not one of the entries has a section.
    const CatalogIni ini(dir / "setting.ini");
    int lookedAt = 0;
    const auto entryAt = [&](int n) {
        ++lookedAt;
        return "Program " + std::to_string(n);
    };
    // The room is 100 * 48 = 4800 bytes. Entries 0 to 99 need 10 * 47 + 90 * 48 = 4790, and entry
    // 100 needs 49 more, so the 101st look is the one that ends the search.
    EXPECT_EQ(EntriesWithoutSection(4'000'000, entryAt, ini, 100 * SectionTextSize("Program 00")), std::nullopt);
    EXPECT_LE(lookedAt, 101);
}

} // namespace
} // namespace catalog
