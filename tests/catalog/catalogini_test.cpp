/*
 * Checks the settings store, CatalogIni, against exact file bytes: what it reads from well-formed
 * and odd files, what a write changes, and what stays when a write fails. Most tests write a file,
 * open a store on it, act, and compare both the bytes on disk and the store's answers. The store
 * keeps a parsed copy between calls, so many tests also open a second store on the same file and
 * require equal answers. Tests that drop rights or limit the file size run in a child process and
 * report through its exit code.
 */
#include "catalog/catalogini.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "testutil.h"
#include "tests/support/utf16file.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;
using test::Cp;
using test::Listing;
using test::RunInChild;

using Names = std::vector<std::string>;

class IniFile : public ::testing::Test {
protected:
    // Taken as raw bytes, so that line ends and Windows-1251 letters reach the store unchanged.
    std::string WindowsFixture() const { return ReadBytes(fs::path(FIXTURES_DIR) / "windows.ini"); }

    TempFolder dir;
    // Built from `dir` and therefore declared after it. The fixture only names the file; a test
    // that needs one writes it.
    const fs::path path = dir / "setting.ini";
};

// The store seeks the first few sections it is asked for past its index, and
// finds the rest through the index it builds: a store asked for this many
// names it lacks has only the index left.
void AskForSectionsItLacks(const CatalogIni& ini)
{
    for (int i = 0; i < 8; ++i)
        ini.ReadText("no such section " + std::to_string(i), "k", "");
}

// Runs `check` on a store of `file` for both ways it finds a section:
// sought past its index, and through the index.
template <typename Check>
void ForBothWaysOfFinding(const fs::path& path, const std::string& file, Check check)
{
    // The file is written again for each way, because a check may change it and the second round
    // must start from the same bytes.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed" : "sought past the index");
        WriteBytes(path, file);
        CatalogIni ini(path);
        if (indexed)
            AskForSectionsItLacks(ini);
        check(ini);
    }
}

// `text` with its one occurrence of `from` made `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A missing `from` has already been recorded as a failure; the text is returned unchanged
    // because replacing at npos would throw.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reads a file from the fixtures folder through each kind of getter, with keys that are present,
// empty and missing.
TEST_F(IniFile, ReadsAFileAsWindowsWritesIt)
{
    WriteBytes(path, WindowsFixture());
    const CatalogIni ini(path);
    // The key is there with nothing after its equals sign, so the answer is empty and the default
    // is not used.
    EXPECT_EQ(ini.ReadText(Cp("При запуске"), Cp("Открывать"), "default"), "");
    EXPECT_EQ(ini.ReadText("WinAmp", Cp("Обзор"), ""), "Soft\\WinAmp");
    EXPECT_EQ(ini.ReadText("WinAmp", "INSTALL", ""), "Soft\\WinAmp\\setup.exe");
    EXPECT_EQ(ini.ReadText("WinAmp", "DESCRIPTION", "readme.txt"), "Soft\\WinAmp\\readme.txt");
    // The file has no Nero section, so this is the default, unlike the line above, where the
    // file's own value wins over the same default.
    EXPECT_EQ(ini.ReadText("Nero", "DESCRIPTION", "readme.txt"), "readme.txt");
    EXPECT_EQ(ini.ReadNumber("Form", "Width+", 0), 100);
    EXPECT_EQ(ini.ReadNumber("Form", "Panel2_ColorBegin", 0), 16711680);
    EXPECT_EQ(ini.ReadNumber("Form", "Panel1_ColorEnd", 16777215), 16777215);
    // The default is true, so false can only come from the 0 in the file.
    EXPECT_FALSE(ini.ReadFlag("Form", "Color_Windows", true));
    EXPECT_EQ(ini.SectionKeys("WinAmp"), (Names{Cp("Обзор"), "INSTALL", "DESCRIPTION"}));
    EXPECT_TRUE(ini.SectionHasKeys(Cp("При запуске")));
}

TEST_F(IniFile, WritesIntoAWindowsFileChangeOnlyWhatTheyMust)
{
    const std::string original = WindowsFixture();
    struct Case {
        const char* name;
        std::string section, key, value;
        std::string expected;
    };
    // Each expected text is the original with one edit, so a change to another byte would show. A
    // new key goes below the last key of its section, and a new section goes at the end after a
    // blank line.
    const Case cases[] = {
        {"replace a value", "Form", "Width+", "150", Replaced(original, "Width+=100", "Width+=150")},
        {"add a key to a middle section", "Form", "Panel1_ColorEnd", "255",
         Replaced(original, "16711680\r\n", "16711680\r\nPanel1_ColorEnd=255\r\n")},
        {"add a section", "Nero", "INSTALL", "", original + "\r\n[Nero]\r\nINSTALL=\r\n"},
        {"replace a Russian key with an empty value", "WinAmp", Cp("Обзор"), "",
         Replaced(original, Cp("Обзор=Soft\\WinAmp\r\n"), Cp("Обзор=\r\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, original);
        CatalogIni ini(path);
        ini.WriteText(c.section, c.key, c.value);
        EXPECT_EQ(ReadBytes(path), c.expected);
        // Read through the store that wrote, to show that its own copy follows the file.
        EXPECT_EQ(ini.ReadText(c.section, c.key, "absent"), c.value);
    }
}

TEST_F(IniFile, ReadsTheOddFormsAsTheProfileFunctionsDo)
{
    struct Case {
        const char* name;
        std::string file;
        std::string section, key;
        std::optional<std::string> value; // nothing: the default is read
    };
    // Longer than the 2047 bytes that a read returns.
    const std::string longValue(3000, 'v');
    // Each file holds one oddity. In "[a]b]" the last bracket closes the header, so the section is
    // "a]b"; in the value ""a"" only the outer quotes go and "a" keeps its inner pair. The
    // zero-byte file is given its length, 14, since the literal would otherwise end at the zero,
    // and the control-character file is split into two literals so that the digit 1 is not taken
    // into the hexadecimal escape before it.
    const Case cases[] = {
        {"lone CR line ends", "[A]\rk=1\rj=2", "A", "j", "2"},
        {"lone LF line ends", "[A]\nk=1\nj=2\n", "A", "j", "2"},
        {"mixed line ends", "[A]\n\rk=1\r\r\n\nj=2", "A", "j", "2"},
        {"blanks around line, name and value", "  [ A ] \t\r\n\t key \t=\t a  b \t\r\n", "A", "key", "a  b"},
        {"header runs to the last bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
        {"text after the header's bracket", "[A] note\r\nk=1\r\n", "A", "k", "1"},
        {"bracket line without closing bracket is a key", "[A]\r\n[k=1\r\n", "A", "[k", "1"},
        {"section case", "[FORM]\r\nk=1\r\n", "form", "k", "1"},
        {"key case", "[A]\r\nWIDTH+=1\r\n", "A", "width+", "1"},
        {"Cyrillic case is not folded", Cp("[ОБЗОР]\r\nk=1\r\n"), Cp("Обзор"), "k", std::nullopt},
        {"first of duplicate sections", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
        {"keys of a later duplicate are not read", "[A]\r\nk=1\r\n[a]\r\nj=3\r\n", "A", "j", std::nullopt},
        {"first of duplicate keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        {"double quotes", "[A]\r\nk=\" a \"\r\n", "A", "k", " a "},
        {"single quotes", "[A]\r\nk='a'\r\n", "A", "k", "a"},
        {"only one pair of quotes", "[A]\r\nk=\"\"a\"\"\r\n", "A", "k", "\"a\""},
        {"unmatched quotes", "[A]\r\nk=\"a'\r\n", "A", "k", "\"a'"},
        {"lone quote", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        {"empty quotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
        {"present but empty", "[A]\r\nk=\r\n", "A", "k", ""},
        {"equals sign in the value", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        {"blank inside a name", "[A]\r\nmy key=1\r\n", "A", "my key", "1"},
        {"comment line is no key", "[A]\r\n;k=1\r\nk=2\r\n", "A", "k", "2"},
        {"indented comment", "[A]\r\n  ; k=1\r\n", "A", "; k", std::nullopt},
        {"line without equals sign is no key", "[A]\r\nk\r\nj=1\r\n", "A", "k", std::nullopt},
        {"key before any section", "k=1\r\n[A]\r\n", "A", "k", std::nullopt},
        {"keys before any header are the section without a name", "k=1\r\n[A]\r\n", "", "k", "1"},
        {"a [] header is a later duplicate of it", "k=1\r\n[]\r\nn=4\r\n", "", "n", std::nullopt},
        {"a line with nothing before its equals sign is no key", "[A]\r\n=1\r\n", "A", "", std::nullopt},
        {"vertical tab, form feed and Ctrl+Z are blanks",
         "[A]\r\n\x0bk\x0c=\x0b"
         "1\x1a",
         "A", "k", "1"},
        {"section ends at the next header", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", std::nullopt},
        {"missing section", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
        {"long value cut to 2047 bytes", "[A]\r\nk=" + longValue + "\r\n", "A", "k", longValue.substr(0, 2047)},
        {"value ends at a zero byte", std::string("[A]\r\nk=ab\0cd\r\n", 14), "A", "k", "ab"},
        {"Windows-1251 value bytes", Cp("[A]\r\nk=Программа\r\n"), "A", "k", Cp("Программа")},
        {"a longer name that starts with it", "[AB]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "2"},
        {"a header in a value", "[B]\r\nv=[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "2"},
        {"an unclosed header of the name", "[B]\r\n[A\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "2"},
        {"the name then more before the bracket", "[A x]\r\nk=1\r\n[ a ]\r\nk=2\r\n", "A", "k", "2"},
        {"the section runs to the next header", "[B]\r\n[A]\r\nk=1\r\n[C]\r\nj=2\r\n", "A", "j", std::nullopt},
        {"a header that ends the file", "[B]\r\nk=1\r\n[A]", "A", "k", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForBothWaysOfFinding(path, c.file, [&](const CatalogIni& ini) {
            // A case without a value expects the default, which keeps a missing key apart from one
            // that is present but empty.
            EXPECT_EQ(ini.ReadText(c.section, c.key, "default"), c.value.value_or("default"));
        });
    }
}

// The whole value must be a number that fits, otherwise the default is given: "150px" reads as
// 100. A flag is the same number tested for being other than zero, so text that is no number
// leaves the flag at its default.
TEST_F(IniFile, ReadsNumbersAndFlagsByTheNumberRule)
{
    struct Case {
        const char* name;
        std::string value;
        std::int32_t number; // with the default 100
        bool flag;           // with the default true
    };
    // $FFFFFFFF is taken as 32 bits and becomes -1, but the decimal 2147483648 is one above the
    // largest signed value and falls back to the default.
    const Case cases[] = {
        {"decimal", "150", 150, true},
        {"hexadecimal", "0x96", 150, true},
        {"negative", "-20", -20, true},
        {"colour with all bits", "$FFFFFFFF", -1, true},
        {"zero", "0", 0, false},
        {"two is true", "2", 2, true},
        {"quoted number", "\"150\"", 150, true},
        {"word", "true", 100, true},
        {"unit after digits", "150px", 100, true},
        {"empty", "", 100, true},
        {"too large", "2147483648", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, "[Form]\r\nk=" + c.value + "\r\n");
        const CatalogIni ini(path);
        EXPECT_EQ(ini.ReadNumber("Form", "k", 100), c.number);
        EXPECT_EQ(ini.ReadFlag("Form", "k", true), c.flag);
    }
    // The table above uses true as its default; this shows that a missing key returns the caller's
    // default and not a fixed true.
    EXPECT_FALSE(CatalogIni(path).ReadFlag("Form", "missing", false));
}

TEST_F(IniFile, ListsTheKeysOfTheFirstSection)
{
    struct Case {
        const char* name;
        std::string file;
        Names keys;
    };
    // Names are compared without case, so WIDTH+ repeats Width+ and is left out, and the first
    // spelling stays. A second [FORM] section adds nothing, as reading values ignores it too.
    const Case cases[] = {
        {"header only", "[Form]\r\n", {}},
        {"header only at the end of the file", "[A]\r\nk=1\r\n[Form]", {}},
        {"comments and lines without equals sign", "[Form]\r\n; Width+=1\r\nnote\r\n\r\n", {}},
        {"empty value is a key", "[Form]\r\nk=\r\n", {"k"}},
        {"an empty name is no key", "[Form]\r\n=0\r\n", {}},
        {"repeated key listed once, first spelling", "[Form]\r\nWidth+=1\r\nb=2\r\nWIDTH+=3\r\n", {"Width+", "b"}},
        {"first of duplicate sections", "[Form]\r\na=1\r\n[FORM]\r\nb=2\r\n", {"a"}},
        {"other sections", "[A]\r\na=1\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForBothWaysOfFinding(path, c.file, [&](const CatalogIni& ini) {
            EXPECT_EQ(ini.SectionKeys("Form"), c.keys);
            // The quick question must agree with the full list, also for sections that hold only
            // comments or a line without a name.
            EXPECT_EQ(ini.SectionHasKeys("Form"), !c.keys.empty());
        });
    }
}

// Opening and reading a store without a file is no error.
TEST_F(IniFile, AMissingFileReadsAsDefaultsAndIsCreatedByTheFirstWrite)
{
    CatalogIni ini(path);
    EXPECT_EQ(ini.ReadText("Form", "k", "default"), "default");
    EXPECT_EQ(ini.ReadNumber("Form", "Width+", 100), 100);
    EXPECT_TRUE(ini.ReadFlag("Form", "Color_Windows", true));
    EXPECT_FALSE(ini.SectionHasKeys("Form"));
    // Checked before the first write, to show that none of the reads created the file.
    EXPECT_FALSE(fs::exists(path));

    ini.WriteText(Cp("При запуске"), Cp("Открывать"), "");
    ini.WriteFlag("Form", "Color_Windows", false);
    ini.WriteNumber("Form", "Width+", 100);
    ini.WriteNumber("Form", "Height+", -5);
    // Four writes have given two sections: the first starts the file without a blank line, and the
    // second is set apart by one. Keys stand in the order in which they were written.
    EXPECT_EQ(ReadBytes(path), Cp("[При запуске]\r\nОткрывать=\r\n\r\n"
                                  "[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=-5\r\n"));
    EXPECT_TRUE(ini.SectionHasKeys(Cp("При запуске")));
    // Flags are stored as 1 and 0, and this one replaces the 0 written above.
    ini.WriteFlag("Form", "Color_Windows", true);
    EXPECT_EQ(ini.ReadText("Form", "Color_Windows", ""), "1");
}

// A write may touch only its own line, or add lines at one place; the rest of the file, odd line
// ends included, stays byte for byte.
TEST_F(IniFile, WritesKeepEveryOtherByte)
{
    struct Case {
        const char* name;
        std::optional<std::string> before; // nothing: no file
        std::string section, key;
        std::string after;
    };
    // A replaced line is written anew as name=value with CR LF, in the file's own spelling:
    // "WIDTH+ = 1 " becomes "WIDTH+=v". A new key goes below the section's last line that is not
    // blank, so the blank lines before the next header stay where they separate the two.
    const Case cases[] = {
        {"replace keeps the file's spelling of the key", "[form]\r\nWIDTH+ = 1 \r\nb=2\r\n", "Form", "Width+",
         "[form]\r\nWIDTH+=v\r\nb=2\r\n"},
        {"replaced line gets CR LF, others keep theirs", "[A]\nk=1\nj=2\n", "A", "k", "[A]\nk=v\r\nj=2\n"},
        {"replace the last line without line end", "[A]\r\nk=1", "A", "k", "[A]\r\nk=v\r\n"},
        {"indented key loses its indentation", "[A]\r\n  k=1\r\n", "A", "k", "[A]\r\nk=v\r\n"},
        {"add after the last non-blank line", "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n\r\n\r\n[C]\r\n", "B", "k",
         "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\nk=v\r\n\r\n\r\n[C]\r\n"},
        {"a comment counts as non-blank", "[A]\r\na=1\r\n; note\r\n\r\n[B]\r\n", "A", "k",
         "[A]\r\na=1\r\n; note\r\nk=v\r\n\r\n[B]\r\n"},
        {"add to a header-only section", "[Form]\r\n", "Form", "k", "[Form]\r\nk=v\r\n"},
        {"add to a header without line end", "[Form]", "Form", "k", "[Form]\r\nk=v\r\n"},
        {"add after a last line without line end", "[A]\r\na=1", "A", "k", "[A]\r\na=1\r\nk=v\r\n"},
        {"add to the first of duplicate sections", "[A]\r\na=1\r\n[A]\r\nk=1\r\n", "A", "k",
         "[A]\r\na=1\r\nk=v\r\n[A]\r\nk=1\r\n"},
        {"lone CR file", "[A]\ra=1\r[B]\rb=1\r", "A", "k", "[A]\ra=1\rk=v\r\n[B]\rb=1\r"},
        {"new section after a blank line", "[A]\r\na=1\r\n", "B", "k", "[A]\r\na=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"new section in a file without final line end", "[A]\r\na=1", "B", "k", "[A]\r\na=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"new section in a file ending with a lone LF", "[A]\na=1\n", "B", "k", "[A]\na=1\n\r\n[B]\r\nk=v\r\n"},
        {"empty file", "", "B", "k", "[B]\r\nk=v\r\n"},
        {"the section without a name starts the file", "\r\n[A]\r\na=1\r\n", "", "k", "k=v\r\n\r\n[A]\r\na=1\r\n"},
        {"the section without a name gets keys after its own", "a=1\r\n\r\n[A]\r\n", "", "k",
         "a=1\r\nk=v\r\n\r\n[A]\r\n"},
        {"the section without a name in an empty file", "", "", "k", "k=v\r\n"},
        {"missing file", std::nullopt, "B", "k", "[B]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before; otherwise the missing-file case would find one.
        fs::remove(path);
        if (c.before)
            WriteBytes(path, *c.before);
        CatalogIni ini(path);
        ini.WriteText(c.section, c.key, "v");
        EXPECT_EQ(ReadBytes(path), c.after);
        // The store must find the new key itself, also where a later duplicate section holds a key
        // of the same name.
        EXPECT_EQ(ini.ReadText(c.section, c.key, "absent"), "v");
    }
}

// A line break inside a name or value would become lines of its own in the file: the first case
// would add a [Form] section with a Width+ key. Such a write raises the usual write error and
// leaves the file as it was.
TEST_F(IniFile, RefusesLineBreaksAndZeroBytesThatWouldInjectLines)
{
    const std::string original = "[A]\r\nk=1\r\n";
    // The length is given because the text would otherwise stop at the zero.
    const std::string nul("a\0b", 3);
    struct Case {
        const char* name;
        std::string section, key, value;
    };
    const Case cases[] = {
        {"CR LF in value", "A", "k", "x\r\n[Form]\r\nWidth+=1"},
        {"LF in value", "A", "k", "x\nj=2"},
        {"CR in key", "A", "k\rj", "1"},
        {"LF in section", "A]\n[B", "k", "1"},
        {"NUL in value", "A", "k", nul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, original);
        CatalogIni ini(path);
        try {
            ini.WriteText(c.section, c.key, c.value);
            // Reached only if the write returned normally.
            ADD_FAILURE() << "no error";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
        }
        EXPECT_EQ(ReadBytes(path), original);
    }
}

// Opening a store on a path that cannot be written succeeds; the error comes with the write.
TEST_F(IniFile, AWriteThatCannotBeMadeRaisesAndChangesNothing)
{
    struct Case {
        const char* name;
        fs::path target;
    };
    fs::create_directory(dir / "folder");
    const Case cases[] = {
        {"missing folder", dir / "Autorun" / "setting.ini"},
        {"a folder in the way", dir / "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogIni ini(c.target);
        try {
            ini.WriteText("Form", "Width+", "100");
            ADD_FAILURE() << "no error";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.target.string());
        }
        // The default comes back, so the refused 100 has not stayed in the store's own copy.
        EXPECT_EQ(ini.ReadNumber("Form", "Width+", 7), 7);
    }
    // Neither the missing Autorun folder nor a temporary file was created.
    EXPECT_EQ(Listing(dir.path()), Names{"folder"});
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// Replacing the file through a temporary one beside it is impossible here, so the store has to
// write into the existing file.
TEST_F(IniFile, AFolderThatTakesNoNewFileStillLetsItsWritableFileBeWritten)
{
    // The child gives up root, and as an ordinary user it must still be able to pass through this
    // outer folder.
    chmod(dir.path().c_str(), 0755);
    const fs::path folder = dir / "Autorun";
    fs::create_directory(folder);
    const fs::path file = folder / "setting.ini";
    WriteBytes(file, "[Form]\r\nWidth+=150\r\n\r\n[A]\r\n");
    chmod(file.c_str(), 0666); // only the folder stands in the way of a temporary file
    // Files in the folder can be reached, but none can be added.
    chmod(folder.c_str(), 0555);

    // The change of user ends with the child, and the parent checks the file afterwards with its
    // own rights.
    const int code = RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotDropRoot;
        CatalogIni ini(file);
        try {
            ini.WriteText("Form", "Width+", "1"); // a key in the middle
            ini.WriteText("A", "k", "2");         // an append
            // One new key in the middle and one changed value, so the batch cannot be a plain
            // append.
            const CatalogIni::Entry both[] = {{"Form", "Height+", "3"}, {"A", "k", "4"}};
            ini.WriteTexts(both);
        } catch (const EIniFileException&) {
            return 1;
        }
        return ini.ReadNumber("Form", "Width+", 100) == 1 ? 0 : 2;
    });
    if (code == test::kCannotDropRoot)
        GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    EXPECT_EQ(code, 0) << "1: a write refused, 2: read failed";
    // The batch came last: k went from 2 to 4, and Height+ was put below Width+ with the blank
    // line kept after it.
    EXPECT_EQ(ReadBytes(file), "[Form]\r\nWidth+=1\r\nHeight+=3\r\n\r\n[A]\r\nk=4\r\n");
    EXPECT_EQ(Listing(folder), Names{"setting.ini"});
}

// A batch of keys, as the colours window stores them, goes in whole or not
// at all; a single write that fails leaves the file as it was.
TEST_F(IniFile, AFullDiskKeepsTheFile)
{
    // These are 32 bytes, far below the limit of 512; only the value of 1000 bytes goes beyond it.
    const std::string original = "[Form]\r\nWidth+=150\r\n\r\n[A]\r\nk=1\r\n";
    const std::string big(1000, 'x');
    // The first write adds a section at the end, the second changes a key in the middle. The large
    // value comes last in its batch, so the small keys before it would show if part of the batch
    // were kept.
    const std::vector<std::vector<CatalogIni::Entry>> writes = {
        {{"WinAmp", "DESCRIPTION", big}},
        {{"Form", "Width+", "1"}, {"Form", "Height+", "2"}, {"A", "k", big}},
    };
    for (const auto& entries : writes) {
        SCOPED_TRACE(entries.size());
        WriteBytes(path, original);
        const int code = RunInChild([&] {
            // Set in the child, so the test's own writes in the parent are not limited.
            test::LimitFileSize(512);
            CatalogIni ini(path);
            try {
                ini.WriteTexts(entries);
                return 1;
            } catch (const EIniFileException&) {
            }
            // Width+ must still read 150 and not the batch's 1, which shows that the store's copy
            // was not changed ahead of the file.
            return ini.ReadNumber("Form", "Width+", 0) == 150 && !ini.SectionHasKeys("WinAmp") ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << "1: no error, 2: the store reads what the file does not hold";
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_EQ(Listing(dir.path()), Names{"setting.ini"});
    }
}

// One call covers a new key, two changed ones and a new section.
TEST_F(IniFile, WritesABatchOfKeysInOneGo)
{
    WriteBytes(path, "[Form]\r\nWidth+=150\r\n\r\n[A]\r\nk=1\r\n");
    CatalogIni ini(path);
    const CatalogIni::Entry entries[] = {
        {"Form", "Panel1_ColorBegin", "0"}, {"Form", "Width+", "7"}, {"A", "k", "2"}, {"B", "j", "3"}};
    ini.WriteTexts(entries);
    // Each key lands where a single write would put it: Panel1_ColorBegin stands below Width+
    // although it came first in the batch.
    EXPECT_EQ(ReadBytes(path), "[Form]\r\nWidth+=7\r\nPanel1_ColorBegin=0\r\n\r\n[A]\r\nk=2\r\n\r\n[B]\r\nj=3\r\n");
    EXPECT_EQ(ini.ReadNumber("Form", "Panel1_ColorBegin", -1), 0);
    EXPECT_EQ(ini.ReadText("B", "j", ""), "3");
}

// A batch whose keys all go at the end is one append to the same file;
// any other batch is one rewrite. Either way the file ends as writing the
// keys one by one leaves it.
TEST_F(IniFile, AppendsABatchThatGoesAtTheEndInOneWrite)
{
    using Entry = CatalogIni::Entry;
    struct Case {
        const char* name;
        std::string file;
        std::vector<Entry> entries;
        bool appended;
    };
    // The last three batches cannot be appends. One changes a line already in the file, one gives
    // B's key x a second value under the name X, and one goes back to A after C was added at the
    // end.
    const Case cases[] = {
        {"a new section's keys", "[A]\r\nk=1\r\n", {{"B", "x", ""}, {"B", "y", ""}, {"B", "z", ""}}, true},
        {"keys of the last section", "[A]\r\nk=1\r\n\r\n[B]\r\nj=1\r\n", {{"B", "x", "1"}, {"b", "y", "2"}}, true},
        {"into an empty file", "", {{"A", "x", "1"}, {"B", "y", "2"}}, true},
        {"after a last line without a break", "[A]\r\nk=1", {{"A", "x", "1"}, {"B", "y", "2"}}, true},
        {"after a header without a break", "[A]\r\nk=1\r\n[B]", {{"B", "x", "1"}, {"B", "y", "2"}}, true},
        {"a key of the last section changed", "[A]\r\nk=1\r\n", {{"A", "x", "1"}, {"A", "k", "2"}}, false},
        {"the same key twice", "[A]\r\nk=1\r\n", {{"B", "x", "1"}, {"B", "X", "2"}}, false},
        {"then a key of an earlier section", "[A]\r\nk=1\r\n\r\n[B]\r\n", {{"C", "x", "1"}, {"A", "y", "2"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference file, written key by key, gives the expected bytes, so the table needs no
        // expected text.
        const fs::path oneByOne = dir / "one-by-one.ini";
        WriteBytes(oneByOne, c.file);
        {
            CatalogIni ini(oneByOne);
            for (const Entry& entry : c.entries)
                ini.WriteText(entry.section, entry.key, entry.value);
        }
        ForBothWaysOfFinding(path, c.file, [&](CatalogIni& ini) {
            // An append writes into the same file and keeps its inode, while a rewrite puts
            // another file in its place.
            const ino_t inode = test::InodeOf(path);
            ini.WriteTexts(c.entries);

            EXPECT_EQ(ReadBytes(path), ReadBytes(oneByOne));
            // Both directions are checked: an append that became a rewrite fails, and so does the
            // reverse.
            EXPECT_EQ(test::InodeOf(path) == inode, c.appended);
            // A store without memory of the write shows what the file really says; sections and
            // keys that do not exist are compared as well.
            const CatalogIni fresh(path);
            for (const char* section : {"A", "B", "C"}) {
                EXPECT_EQ(ini.SectionKeys(section), fresh.SectionKeys(section)) << section;
                for (const char* key : {"k", "j", "x", "y", "z"})
                    EXPECT_EQ(ini.ReadText(section, key, "absent"), fresh.ReadText(section, key, "absent"))
                        << section << "/" << key;
            }
        });
    }
}

// A batch that would cross into the next page of the file starts that page,
// whole, as a single key does; one larger than a page is a rewrite.
TEST_F(IniFile, ABatchAtTheEndKeepsToOnePage)
{
    // 5 bytes of header line, 2 of "k=", 4080 of value and 2 of line end make 4089, which leaves 7
    // bytes in the first page of 4096.
    const std::string start = "[A]\r\nk=" + std::string(4096 - 16, 'v') + "\r\n";
    // 17 bytes, so written straight after the start they would end at 4106, across the page
    // boundary.
    const std::string added = "\r\n[B]\r\nx=1\r\ny=2\r\n";
    WriteBytes(path, start);
    const auto inode = test::InodeOf(path);
    CatalogIni ini(path);
    const CatalogIni::Entry entries[] = {{"B", "x", "1"}, {"B", "y", "2"}};
    ini.WriteTexts(entries);
    const std::string file = ReadBytes(path);
    EXPECT_EQ(test::InodeOf(path), inode);
    // The 7 bytes left in the first page are filled, and the batch begins at exactly 4096. The
    // size is asserted first, since taking the text from 4096 on needs a file at least that long.
    ASSERT_EQ(file.size(), 4096 + added.size());
    EXPECT_EQ(file.substr(4096), added);
    EXPECT_EQ(ini.ReadText("B", "y", ""), "2");

    // Three of these are 4500 bytes and more than a page, yet each is short enough to be read back
    // uncut.
    const std::string large(1500, 'w');
    const CatalogIni::Entry largeEntries[] = {{"C", "a", large}, {"C", "b", large}, {"C", "c", large}};
    ini.WriteTexts(largeEntries);
    // Another inode means that the file was replaced and not appended to.
    EXPECT_NE(test::InodeOf(path), inode);
    const CatalogIni fresh(path);
    for (const char* key : {"a", "b", "c"})
        EXPECT_EQ(fresh.ReadText("C", key, ""), large);
}

// One store is kept open while the file is changed behind it in different ways: in place, by
// replacement and by removal. No read may answer from the old content.
TEST_F(IniFile, SeesEveryChangeMadeOnDiskBetweenTwoReads)
{
    WriteBytes(path, "[A]\r\nk=1\r\n");
    const CatalogIni ini(path);
    EXPECT_EQ(ini.ReadText("A", "k", ""), "1");

    WriteBytes(path, "[A]\r\nk=2\r\n"); // in place, same size, same moment
    EXPECT_EQ(ini.ReadText("A", "k", ""), "2");

    ReplaceFileContent(path, "[A]\r\nk=3\r\n"); // as the editor's text save does
    EXPECT_EQ(ini.ReadText("A", "k", ""), "3");

    ReplaceFileContent(path, "[A]\r\nk=4\r\n"); // the freed inode may come back
    EXPECT_EQ(ini.ReadText("A", "k", ""), "4");
    EXPECT_TRUE(ini.SectionHasKeys("A"));

    // The key goes but the header stays, so an answer from the old copy would still report keys.
    WriteBytes(path, "[A]\r\n");
    EXPECT_FALSE(ini.SectionHasKeys("A"));

    // Once the file is quiet the store trusts its stamp; a write in place
    // of the same size still gives it a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // A read after the pause, so the store has met the quiet file before the next change arrives.
    EXPECT_FALSE(ini.SectionHasKeys("A"));
    // As long as the text it replaces, so the size alone cannot give the change away.
    WriteBytes(path, "[B]\r\n");
    EXPECT_TRUE(ini.SectionKeys("B").empty());
    EXPECT_FALSE(ini.SectionHasKeys("A"));
    WriteBytes(path, "[A]\r\nk=5\r\n");
    EXPECT_EQ(ini.ReadText("A", "k", ""), "5");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Nothing has changed since the last read; this read of the quiet file precedes another change
    // in place of the same size.
    EXPECT_EQ(ini.ReadText("A", "k", ""), "5");
    WriteBytes(path, "[A]\r\nk=6\r\n");
    EXPECT_EQ(ini.ReadText("A", "k", ""), "6");

    // A file that disappears is read like one that was never there: the default comes back and no
    // error is raised.
    fs::remove(path);
    EXPECT_EQ(ini.ReadText("A", "k", "gone"), "gone");
}

// After an append the store knows the file from its own write, and a change by another program
// right after it must still be noticed, both by reads and by the next write.
TEST_F(IniFile, SeesChangesMadeOnDiskBetweenItsOwnAppends)
{
    WriteBytes(path, "");
    CatalogIni ini(path);
    ini.WriteText("A", "k", "1");
    WriteBytes(path, "[A]\r\nk=2\r\n"); // in place, same size, right after the append
    EXPECT_EQ(ini.ReadText("A", "k", ""), "2");

    // The new key goes below the other program's k=2; a write from the store's old copy could have
    // brought back k=1.
    ini.WriteText("A", "j", "1");
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=2\r\nj=1\r\n");

    WriteBytes(path, ReadBytes(path) + "\r\n[B]\r\nb=1\r\n"); // another program adds a section
    // No read comes between the change and this write, so the write itself has to discover the new
    // [B]; otherwise it would add a second one.
    ini.WriteText("B", "c", "1");
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=2\r\nj=1\r\n\r\n[B]\r\nb=1\r\nc=1\r\n");

    ReplaceFileContent(path, "[C]\r\n"); // the editor's text save
    ini.WriteText("C", "k", "1");
    EXPECT_EQ(ReadBytes(path), "[C]\r\nk=1\r\n");
    // A went with the replaced file and must not live on in the store's copy.
    EXPECT_FALSE(ini.SectionHasKeys("A"));
}

// The store's own appends update its parsed copy instead of reading the file
// again; whatever it answers then must be what a fresh reading answers.
TEST_F(IniFile, AfterItsOwnWritesItReadsWhatAFreshReadingReads)
{
    // A fixed seed, so every run makes the same writes and a failing step can be repeated.
    std::mt19937 random(1251);
    // "b " and "B" are one section, since case and outer blanks do not count, and the empty name
    // means the keys before the first header. The keys below mix spellings in the same way.
    const Names sections{"A", "b ", "B", Cp("Программа"), ""};
    const Names keys{"k", "K", Cp("Обзор"), " INSTALL"};
    // These vary what an append meets at the end of the file: no final line end, a bare header, a
    // lone CR, a duplicate section or only a comment.
    const std::string starts[] = {
        "",
        "[A]\r\na=1\r\n",
        "[A]\r\na=1",
        "[A]",
        "[A]\ra=1\r",
        "[A]\r\n[A]\r\nk=dup\r\n",
        "[b]\r\nx=1\r\n\r\n[A]\r\n",
        "; only a comment",
    };
    for (const std::string& start : starts) {
        SCOPED_TRACE(start);
        WriteBytes(path, start);
        CatalogIni ini(path);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            // The value changes with each step, so an answer left over from an earlier write
            // differs from the right one.
            ini.WriteText(sections[random() % sections.size()], keys[random() % keys.size()],
                          std::to_string(1000 + step));
            // Opened after the write and thus reading the file from disk; each section and key is
            // compared after each step, so the first step that goes wrong is the one reported.
            const CatalogIni fresh(path);
            for (const std::string& section : sections) {
                EXPECT_EQ(ini.SectionKeys(section), fresh.SectionKeys(section)) << section;
                for (const std::string& key : keys)
                    EXPECT_EQ(ini.ReadText(section, key, "absent"), fresh.ReadText(section, key, "absent"))
                        << section << "/" << key;
            }
        }
    }
}

// Another program's change makes the store re-index only from where it
// changed; whatever it answers then must be what a fresh reading answers,
// however much of the file it had indexed before.
TEST_F(IniFile, AfterAnotherProgramsChangeItReadsWhatAFreshReadingReads)
{
    // The sequence is the same in every run, and the step and text shown on failure tell which
    // change was missed.
    std::mt19937 random(866);
    const Names sections{"A", "b", "B", "C", "", "D"};
    const Names keys{"k", "j"};
    // Besides whole lines there are single brackets, lone CRs and LFs and a header without a line
    // end, so an insertion can make, break or join headers in the middle of a line.
    const Names pieces{"[A]\r\n", "[b]\r\n", "[C]", "[D]\r\nk=4\r\n", "k=1\r\n", "j=2\r\n", "\r\n", "\r", "\n", "[",
                       "]",       "x",       " ",   ";k=3\r\n"};
    std::string text = "[A]\r\nk=0\r\n\r\n[b]\r\nj=1\r\n\r\n[C]\r\nk=2\r\n";
    WriteBytes(path, text);
    CatalogIni ini(path);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // Reading one section indexes the file only as far as it.
        ini.ReadText(sections[random() % sections.size()], "k", "");
        // The position may also be the very end, where an erase removes nothing and an insertion
        // appends.
        const std::size_t at = random() % (text.size() + 1);
        // Of the four outcomes one erases, one writes through the store and the other two insert,
        // so the text tends to grow and does not run empty.
        switch (random() % 4) {
        case 0:
            // Removes 0 to 7 bytes, fewer when the text ends sooner; with 0 the file is written
            // again unchanged.
            text.erase(at, random() % 8);
            break;
        case 3:
            ini.WriteText(sections[random() % sections.size()], keys[random() % keys.size()], std::to_string(step));
            // The store chose where its key went, so the text is taken back from disk; the next
            // change then builds on the real file.
            text = ReadBytes(path);
            break;
        default:
            text.insert(at, pieces[random() % pieces.size()]);
        }
        // After the store's own write this puts the same bytes back in place, which must not
        // disturb it either.
        WriteBytes(path, text);
        // A few sections at a time, so the index stays partial between changes.
        const CatalogIni fresh(path);
        for (int ask = 0; ask < 2; ++ask) {
            const std::string& section = sections[random() % sections.size()];
            EXPECT_EQ(ini.SectionKeys(section), fresh.SectionKeys(section)) << section << " in " << text;
            for (const std::string& key : keys)
                EXPECT_EQ(ini.ReadText(section, key, "absent"), fresh.ReadText(section, key, "absent"))
                    << section << "/" << key << " in " << text;
        }
    }
}

// Another program changes the header line where the index stopped: that
// line is no header any more, and the section before it runs on.
TEST_F(IniFile, AChangeInTheHeaderWhereTheIndexStoppedIsSeen)
{
    const std::string start = "[A]\r\na=1\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n";
    // Three ways to lose [B]: the bracket is not closed, a line break splits the header, or the
    // name changes. In the first two b=1 then belongs to A; in the third it belongs to D.
    for (const std::string changed :
         {"[A]\r\na=1\r\n[B\r\nb=1\r\n[C]\r\nc=1\r\n", "[A]\r\na=1\r\n[\rB]\r\nb=1\r\n[C]\r\nc=1\r\n",
          "[A]\r\na=1\r\n[D]\r\nb=1\r\n[C]\r\nc=1\r\n"}) {
        SCOPED_TRACE(changed);
        WriteBytes(path, start);
        CatalogIni ini(path);
        // Reading from A takes the index only as far as the [B] header, the line that is changed
        // next.
        ASSERT_EQ(ini.ReadText("A", "a", ""), "1");
        WriteBytes(path, changed);
        const CatalogIni fresh(path);
        for (const char* section : {"A", "B", "C", "D"}) {
            EXPECT_EQ(ini.SectionKeys(section), fresh.SectionKeys(section)) << section;
            EXPECT_EQ(ini.ReadText(section, "b", "absent"), fresh.ReadText(section, "b", "absent")) << section;
        }
    }
}

// Names and values are still given and returned as Windows-1251, while the file on disk stays
// UTF-16 through all kinds of writes.
TEST_F(IniFile, ReadsAndWritesAUtf16FileAsUtf16)
{
    // U+2603 has no place in Windows-1251. It stands in a comment and in a section name, so the
    // test sees whether characters that the store cannot express survive a write.
    const std::u16string start =
        u"; \u2603 \u0421\u043D\u0435\u0433\r\n[\u2603]\r\nk=1\r\n"
        u"[\u041F\u0440\u0438 \u0437\u0430\u043F\u0443\u0441\u043A\u0435]\r\n"
        u"\u041E\u0442\u043A\u0440\u044B\u0432\u0430\u0442\u044C=\u0410.txt\r\n\r\n[Form]\r\nWidth+=150\r\n";
    WriteBytes(path, Utf16File(start));
    CatalogIni ini(path);
    EXPECT_EQ(ini.ReadText(Cp("При запуске"), Cp("Открывать"), ""), Cp("А.txt"));
    EXPECT_EQ(ini.ReadNumber("Form", "Width+", 0), 150);
    // If the character were turned into a question mark for the comparison, this section name
    // would find it.
    EXPECT_EQ(ini.ReadText("?", "k", "none"), "none") << "a character Windows-1251 lacks matched a name";

    ini.WriteText("Form", "Width+", "7");                   // a line replaced
    ini.WriteText("Form", "Height+", "100");                // a key appended
    ini.WriteText(Cp("Программа"), "INSTALL", Cp("Я.exe")); // a section appended
    // All before Width+ is taken from the start text as it was, including the comment and the
    // section that Windows-1251 cannot hold.
    const std::u16string expected =
        start.substr(0, start.find(u"Width+")) +
        u"Width+=7\r\nHeight+=100\r\n\r\n"
        u"[\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0430]\r\nINSTALL=\u042F.exe\r\n";
    EXPECT_EQ(ReadBytes(path), Utf16File(expected));

    const CatalogIni fresh(path);
    EXPECT_EQ(fresh.ReadText(Cp("Программа"), "INSTALL", ""), Cp("Я.exe"));
    EXPECT_EQ(fresh.SectionKeys("Form"), (Names{"Width+", "Height+"}));
}

// A section found past the index is written into where it lies, and what
// the store knew of the text past its index is not trusted after a change.
TEST_F(IniFile, WritesIntoSectionsSoughtPastItsIndex)
{
    const std::string start = "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=1\r\n";
    struct Case {
        const char* name;
        std::function<void(CatalogIni&)> write;
        std::string file;
    };
    // The second case asks for "b" and "B" while the file has [B] and b: both are found without
    // regard to case, and the file's spelling stays.
    const Case cases[] = {
        {"a key added inside", [](CatalogIni& ini) { ini.WriteText("B", "n", "2"); },
         "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\nn=2\r\n\r\n[C]\r\nc=1\r\n"},
        {"a key changed", [](CatalogIni& ini) { ini.WriteText("b", "B", "22"); },
         "[A]\r\na=1\r\n\r\n[B]\r\nb=22\r\n\r\n[C]\r\nc=1\r\n"},
        {"a key added to the last", [](CatalogIni& ini) { ini.WriteText("C", "n", "3"); }, start + "n=3\r\n"},
        {"a section that was missing", [](CatalogIni& ini) { ini.WriteText("D", "d", "4"); },
         start + "\r\n[D]\r\nd=4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, start);
        CatalogIni ini(path);
        // A is passed over, so these sections are sought without the index having been built for
        // them; D is looked for and found missing.
        for (const char* section : {"B", "C", "D"})
            ini.ReadText(section, "b", "");
        c.write(ini);
        EXPECT_EQ(ReadBytes(path), c.file);
        const CatalogIni fresh(path);
        // After the last case D must be found, although the store had just learned that it was
        // missing.
        for (const char* section : {"A", "B", "C", "D"}) {
            EXPECT_EQ(ini.SectionKeys(section), fresh.SectionKeys(section)) << section;
            for (const char* key : {"a", "b", "c", "d", "n"})
                EXPECT_EQ(ini.ReadText(section, key, "absent"), fresh.ReadText(section, key, "absent"))
                    << section << "/" << key;
        }
    }
}

// The first and third writes name the same key once the blanks are removed, so the file ends with
// one k holding 3, and j keeps its place below it.
TEST_F(IniFile, NamesAreTakenWithoutTheBlanksAroundThem)
{
    CatalogIni ini(path);
    ini.WriteText("A ", " k ", "1");
    ini.WriteText("A", "j", "2");
    ini.WriteText(" A\t", "k", "3");
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=3\r\nj=2\r\n");
    EXPECT_EQ(ini.ReadText("A ", "j ", ""), "2");
    EXPECT_TRUE(ini.SectionHasKeys("A  "));
}

// The size limit stands in for a full disk: it lets part of an append through.
TEST_F(IniFile, AnAppendThatFailsKeepsTheEarlierKeysAndNoPartOfItself)
{
    // 20 bytes to begin with. Adding [A] with k=1 makes 32, well under the limit of 100, but the
    // long value needs 207 more, so its append can get only part of the way.
    WriteBytes(path, "[Form]\r\nWidth+=150\r\n");
    const int code = RunInChild([&] {
        test::LimitFileSize(100);
        CatalogIni ini(path);
        ini.WriteText("A", "k", "1");
        try {
            ini.WriteText("A", "long", std::string(200, 'x'));
            return 1;
        } catch (const EIniFileException& e) {
            if (std::string(e.what()) != "Unable to write to " + path.string())
                return 2;
        }
        // The store must forget the failed key too, and not only remove it from the file.
        if (ini.ReadText("A", "long", "absent") != "absent")
            return 3;
        // A further write must work after the failure, and its line has to follow k=1 directly
        // with no remains of the long value between them.
        ini.WriteText("A", "j", "2");
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: no error, 2: wrong message, 3: the failed key reads as written";
    EXPECT_EQ(ReadBytes(path), "[Form]\r\nWidth+=150\r\n\r\n[A]\r\nk=1\r\nj=2\r\n");
    EXPECT_EQ(Listing(dir.path()), Names{"setting.ini"});
}

// The folder would allow a new file to be moved over the old one, so the store has to respect the
// file's own protection and not only what the folder permits.
TEST_F(IniFile, AReadOnlyFileRefusesReplacingAndAppendingWrites)
{
    // Lets the child pass through the outer folder once it is no longer root.
    chmod(dir.path().c_str(), 0755);
    const fs::path folder = dir / "Autorun";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0777); // only the file stops the write
    const fs::path file = folder / "setting.ini";
    const std::string original = "[Form]\r\nWidth+=150\r\n";
    WriteBytes(file, original);
    chmod(file.c_str(), 0444);

    const int code = RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotDropRoot;
        CatalogIni ini(file);
        int written = 0;
        // Form already has Width+, so that write replaces a line; WinAmp does not exist, so that
        // one appends. Both ways have to be refused.
        for (const char* section : {"Form", "WinAmp"}) {
            try {
                ini.WriteText(section, "Width+", "1");
                ++written;
            } catch (const EIniFileException&) {
            }
        }
        // The exit code is the number of writes that succeeded, so zero is the wanted result.
        return written;
    });
    if (code == test::kCannotDropRoot)
        GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    EXPECT_EQ(code, 0) << "writes that went through";
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(Listing(folder), Names{"setting.ini"});
}

// Files of random bytes, built from the characters that matter to the format, must still take a
// write and give it back.
TEST_F(IniFile, ArbitraryBytesNeitherCrashNorLoseWrites)
{
    std::mt19937 random(1251);
    // The length of 17 is given because the list contains a zero byte, which would otherwise end
    // it.
    const std::string_view alphabet("[]=;\"' \t\r\n\0aAkK\xC0\xFF", 17);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        std::string file(2000, ' ');
        for (char& byte : file)
            byte = alphabet[random() % alphabet.size()];
        WriteBytes(path, file);
        CatalogIni ini(path);
        // The answer is not checked, since random bytes have no expected list; the call only has
        // to return.
        ini.SectionKeys("a");
        const std::string otherBefore = ini.ReadText("A", "other", "none");
        ini.WriteText("a", "k", "written");
        // Written as section a and key k but read as A and K, so the case rule has to hold in such
        // files as well.
        EXPECT_EQ(ini.ReadText("A", "K", ""), "written");
        EXPECT_EQ(ini.ReadText("A", "other", "none"), otherBefore);
    }
}

TEST_F(IniFile, HugeLinesAndLineEndRunsReadQuickly)
{
    const std::string megabyte(1 << 20, 'x');
    // A value of a megabyte, then a megabyte of CRs, then a section whose header ends in a lone CR
    // and whose value is again a megabyte and ends the file without a line end.
    WriteBytes(path, "[A]\r\nk=" + megabyte + "\r\nj=2\r\n" + std::string(1 << 20, '\r') + "[B]\rb=" + megabyte);
    CatalogIni ini(path);
    // The line is far longer than a read returns, so only its first 2047 bytes come back; the key
    // after it must still be found.
    EXPECT_EQ(ini.ReadText("A", "k", ""), megabyte.substr(0, 2047));
    EXPECT_EQ(ini.ReadText("A", "j", ""), "2");
    EXPECT_EQ(ini.ReadText("B", "b", "").size(), 2047u);
    // The last line has no line end, so one must be added before the new key, or c would become
    // part of b's value.
    ini.WriteText("B", "c", "3");
    EXPECT_EQ(ini.ReadText("B", "c", ""), "3");
    EXPECT_EQ(ini.SectionKeys("B"), (Names{"b", "c"}));
}

} // namespace
} // namespace catalog
