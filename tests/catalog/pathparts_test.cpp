/*
 * Checks the text functions that cut paths and file names into parts, and the one that reads a
 * depth typed by the user. The paths are plain strings in Windows or Linux form, and no test here
 * creates the files they name. The tests share no state; each runs its own table through the
 * function it covers, and the folder and tail functions share one table because they take the same
 * text and depth.
 */
#include "catalog/pathparts.h"

#include <gtest/gtest.h>

namespace catalog {
namespace {

// The cut goes by length alone and does not compare the start of the path. "C:\Disc\" has 8
// characters, so "D:\Games\Setup" loses "D:\Games" and leaves "\Setup". A path shorter than the
// folder, such as "C:\Disc" with its 7 characters, gives an empty text. The "/" separators in the
// rest come back as "\".
TEST(ProgramRelativePath, DropsAsManyCharactersAsTheProgramFolderHas)
{
    struct Case {
        const char* name;
        const char* path;
        const char* programFolder;
        const char* relative;
    };
    const Case cases[] = {
        {"folder", "C:\\Disc\\Soft\\WinAmp", "C:\\Disc\\", "Soft\\WinAmp"},
        {"file", "C:\\Disc\\Soft\\WinAmp\\setup.exe", "C:\\Disc\\", "Soft\\WinAmp\\setup.exe"},
        {"the root folder of the tree", "C:\\Disc", "C:\\Disc\\", ""},
        {"the program folder itself", "C:\\Disc\\", "C:\\Disc\\", ""},
        {"outside the program folder", "D:\\Games\\Setup", "C:\\Disc\\", "\\Setup"},
        {"Linux path in the Windows form", "/media/disc/Soft/setup.sh", "/media/disc/", "Soft\\setup.sh"},
        {"Linux root folder of the tree", "/media/disc", "/media/disc/", ""},
        {"Cyrillic program folder", "C:\\Диск\\Программы\\a.exe", "C:\\Диск\\", "Программы\\a.exe"},
        // Counted in characters: a byte count would cut "Игры" in two.
        {"Cyrillic outside the program folder", "D:\\Игры\\Setup", "C:\\Disc\\", "Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgramRelativePath(c.path, c.programFolder), c.relative);
    }
}

// Depth counts components before the last one: "/media/disc/Soft/setup.sh" gives "Soft" at depth 1
// and "disc/Soft" at depth 2, and the tail adds the file name to that. Asking for more components
// than there are gives an empty text, not a shorter one. A leading separator counts as an empty
// component in front of it.
TEST(FolderPartAndPathTail, CutTheComponentsOfTheChosenDepth)
{
    struct Case {
        const char* text;
        int depth;
        const char* folderPart;
        const char* pathTail;
    };
    const Case cases[] = {
        {"C:\\Disc\\Soft\\WinAmp\\setup.exe", 1, "WinAmp", "WinAmp\\setup.exe"},
        {"C:\\Disc\\Soft\\WinAmp\\setup.exe", 2, "Soft\\WinAmp", "Soft\\WinAmp\\setup.exe"},
        {"C:\\Disc\\Soft\\WinAmp\\setup.exe", 3, "Disc\\Soft\\WinAmp", "Disc\\Soft\\WinAmp\\setup.exe"},
        {"C:\\Disc\\Soft\\WinAmp\\setup.exe", 5, "", ""},
        {"Soft\\WinAmp\\setup.exe", 1, "WinAmp", "WinAmp\\setup.exe"},
        {"Soft\\WinAmp\\setup.exe", 3, "", ""},
        {"WinAmp\\setup.exe", 1, "WinAmp", ""},
        {"Soft\\WinAmp\\", 1, "Soft", ""},
        {"Soft\\", 1, "Soft", ""},
        {"C:\\", 1, "C:", ""},
        {"setup.exe", 1, "", ""},
        {"\\Soft\\WinAmp\\setup.exe", 2, "Soft\\WinAmp", "Soft\\WinAmp\\setup.exe"},
        {"", 1, "", ""},
        // Exactly `depth` components before the last one: all of them; the
        // tail needs one separator more than there is.
        {"Soft\\WinAmp\\setup.exe", 2, "Soft\\WinAmp", ""},
        {"C:\\Disc\\Soft\\WinAmp\\setup.exe", 4, "C:\\Disc\\Soft\\WinAmp", ""},
        {"\\Soft\\WinAmp\\setup.exe", 3, "\\Soft\\WinAmp", ""},
        {"setup.exe", 2, "", ""},
        // Native Linux paths are cut the same way, keeping their separators.
        {"/media/disc/Soft/setup.sh", 1, "Soft", "Soft/setup.sh"},
        {"/media/disc/Soft/setup.sh", 2, "disc/Soft", "disc/Soft/setup.sh"},
        {"/", 1, "", ""},
        {"Soft/", 1, "Soft", ""},
    };
    for (const Case& c : cases) {
        // Several rows repeat a path with another depth, so the trace needs both to point at one
        // row.
        SCOPED_TRACE(std::string(c.text) + " depth " + std::to_string(c.depth));
        EXPECT_EQ(FolderPart(c.text, c.depth), c.folderPart);
        EXPECT_EQ(PathTail(c.text, c.depth), c.pathTail);
    }
}

// Only the last full stop counts, so "a.b.c" keeps "a.b". A name that starts with its only full
// stop has an empty stem, and a name without one is kept whole.
TEST(NameWithoutExt, KeepsTheTextBeforeTheLastFullStop)
{
    const std::pair<const char*, const char*> cases[] = {
        {"setup.exe", "setup"}, {"a.b.c", "a.b"},     {".profile", ""},
        {"name.", "name"},      {"README", "README"}, {"Установка.exe", "Установка"},
    };
    for (const auto& [name, stem] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NameWithoutExt(name), stem);
    }
}

// Numbers too long for an int still go to the nearer end, 7 or 1 by their sign. Text that is not
// wholly a number gives 1, so "2a" is not read as 2, though blanks around a number are allowed.
TEST(DepthFromText, ClampsTypedNumbersToOneToSeven)
{
    const std::pair<const char*, int> cases[] = {
        {"1", 1},
        {"7", 7},
        {"3", 3},
        {" 4 ", 4},
        {"0", 1},
        {"8", 7},
        {"-2", 1},
        {"99999999999999999999999", 7},
        {"-99999999999999999999999", 1},
        {"", 1},
        {"x", 1},
        {"2a", 1},
    };
    for (const auto& [text, depth] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DepthFromText(text), depth);
    }
}

// Two dots are refused only as the whole name: "..name" is an ordinary file. Either separator
// refuses a name, whatever the platform uses itself.
TEST(IsPlainFileName, RefusesNamesThatReachOutOfTheFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"setup.exe", true},  {"..name", true},     {"a b.txt", true},      {"Файл.txt", true},
        {"", false},          {".", false},         {"..", false},          {"sub\\a.txt", false},
        {"sub/a.txt", false}, {"..\\a.txt", false}, {"/etc/passwd", false},
    };
    for (const auto& [name, plain] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IsPlainFileName(name), plain);
    }
}

} // namespace
} // namespace catalog
