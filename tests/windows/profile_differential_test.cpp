// CatalogIni against the Windows profile functions (Wine's in CI): the same
// operations on copies of the same file must give the same answers, and the
// same file bytes where the file is in the form the profile functions write.
// A settings file written on Windows must read the same everywhere.
#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/errors.h"

#include "tests/support/tempfolder.h"
#include "tests/support/utf16file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Windows-1251 bytes of UTF-8 source text.
std::string Cp(std::string_view utf8)
{
    return catalog::EncodeCp1251(utf8).bytes;
}

enum class Kind { Read, Keys, Write };

// One step of a scenario, kept as data so that the same step can be run against both
// implementations and printed when they disagree. Fields that a kind doesn't use stay empty.
struct Op {
    Kind kind;
    std::string section;
    std::string key;
    std::string text; // Read: the default; Write: the value
};

// The default text "<default>" tells an absent key from an empty value: the first reads as
// "<default>", the second as "".
Op Read(std::string section, std::string key, std::string fallback = "<default>")
{
    return {Kind::Read, std::move(section), std::move(key), std::move(fallback)};
}

Op Keys(std::string section)
{
    return {Kind::Keys, std::move(section), {}, {}};
}

Op Write(std::string section, std::string key, std::string value)
{
    return {Kind::Write, std::move(section), std::move(key), std::move(value)};
}

// What one operation answered: the value read, the key names listed, or
// whether the write was made.
using Answer = std::vector<std::string>;

Answer Ours(catalog::CatalogIni& ini, const Op& op)
{
    // A refusal becomes an ordinary answer, so it can be compared with the FALSE of the Windows
    // call. Only EIniFileException counts as a refusal; another exception ends the test.
    switch (op.kind) {
    case Kind::Read:
        return {ini.ReadText(op.section, op.key, op.text)};
    case Kind::Keys: {
        Answer names = ini.SectionKeys(op.section);
        // SectionHasKeys must be true exactly when the list is not empty. If both sides of this
        // comparison are equal, the two methods contradict each other, and the extra name makes
        // the answer differ from the Windows one, so the test reports it.
        if (ini.SectionHasKeys(op.section) == names.empty())
            names.push_back("<SectionHasKeys disagrees with the list>");
        return names;
    }
    case Kind::Write:
        try {
            ini.WriteText(op.section, op.key, op.text);
            return {"written"};
        } catch (const catalog::EIniFileException&) {
            return {"refused"};
        }
    }
    return {};
}

// The calls as the program makes them: 2048 bytes for a value, 16384 for the
// key names.
Answer Theirs(const fs::path& file, const Op& op)
{
    // The profile functions look for a bare file name in the Windows folder, so they need the path
    // with its folder.
    const std::string path = file.string();
    switch (op.kind) {
    case Kind::Read: {
        std::string buffer(2048, '\0');
        // The returned length leaves out the final zero, so a 2048-byte buffer yields at most 2047
        // bytes: a value of 3000 bytes comes back cut to 2047. Taking `length` bytes drops the
        // unused zeros of the buffer.
        const DWORD length = GetPrivateProfileStringA(op.section.c_str(), op.key.c_str(), op.text.c_str(),
                                                      buffer.data(), 2048, path.c_str());
        return {buffer.substr(0, length)};
    }
    case Kind::Keys: {
        std::string buffer(16384, '\0');
        // A null key name asks for the names of the section's keys, each ended by a zero, with one
        // more zero after the last.
        GetPrivateProfileStringA(op.section.c_str(), nullptr, "", buffer.data(), 16384, path.c_str());
        Answer names;
        // Each step skips a name and its zero. For "k", zero, "K", zero, zero the names start at 0
        // and 2, and the zero at 4 ends the loop. A section without keys leaves a zero at the
        // start and gives an empty list.
        for (const char* name = buffer.c_str(); *name; name += std::strlen(name) + 1)
            names.emplace_back(name);
        return names;
    }
    case Kind::Write:
        return {WritePrivateProfileStringA(op.section.c_str(), op.key.c_str(), op.text.c_str(), path.c_str())
                    ? "written"
                    : "refused"};
    }
    return {};
}

// Drops the profile functions' copy, so the file on disk is all they wrote.
void FlushTheirs(const fs::path& file)
{
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.string().c_str());
}

// Makes bytes readable in failure messages whatever the console's code page is. The backslash is
// escaped too, so a real backslash (\x5C) can't be mistaken for the start of an escape.
std::string Shown(std::string_view bytes)
{
    std::string text;
    // unsigned char keeps bytes from 0x80 up positive; as negative numbers they would print with
    // leading FFs and overrun the two digits.
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

// An empty list shows as {} and a single empty text as {""}, so "no keys" and "empty value" stay
// distinct in messages and in the comparisons made on this text.
std::string Shown(const Answer& answer)
{
    std::string text = "{";
    for (std::size_t i = 0; i < answer.size(); ++i)
        text += (i ? ", \"" : "\"") + Shown(answer[i]) + "\"";
    return text + "}";
}

std::string Shown(const Op& op)
{
    switch (op.kind) {
    case Kind::Read:
        return "Read [" + Shown(op.section) + "] " + Shown(op.key) + " default \"" + Shown(op.text) + "\"";
    case Kind::Keys:
        return "Keys [" + Shown(op.section) + "]";
    case Kind::Write:
        return "Write [" + Shown(op.section) + "] " + Shown(op.key) + "=\"" + Shown(op.text) + "\"";
    }
    return {};
}

// ours[i] and theirs[i] are both the answer to ops[i], so the lists have the same length. The
// bytes are the two files as they stand after the last operation.
struct Outcome {
    std::vector<Answer> ours;
    std::vector<Answer> theirs;
    std::string oursBytes;
    std::string theirsBytes;
};

// With MissingFolder both paths lie in a folder that is never created, so a write has nowhere to
// go.
enum class Setup { Plain, MissingFolder };

// Applies the operations to two copies of the file (no file at all without
// `file`), ours and theirs, in a fresh folder so no cached copy carries over.
Outcome Apply(const std::optional<std::string>& file, const std::vector<Op>& ops, Setup setup)
{
    TempMedium folder;
    const fs::path place = setup == Setup::MissingFolder ? folder / "missing" : folder.path();
    const fs::path oursPath = place / "ours.ini";
    const fs::path theirsPath = place / "theirs.ini";
    // An absent file and an empty one are separate starting states: std::nullopt creates nothing,
    // while "" creates two files of zero length.
    if (file) {
        WriteBytes(oursPath, *file);
        WriteBytes(theirsPath, *file);
    }
    Outcome outcome;
    {
        // The block ends the life of `ini` before the files are read. One object serves all the
        // operations, so a read after a write also checks what the object remembers.
        catalog::CatalogIni ini(oursPath);
        for (const Op& op : ops) {
            // Each side works on its own file, so taking turns can't let one side's write
            // influence the other's answer.
            outcome.ours.push_back(Ours(ini, op));
            outcome.theirs.push_back(Theirs(theirsPath, op));
        }
    }
    // This has to come before ReadBytes, since the profile functions may still hold changes that
    // are not yet on disk.
    FlushTheirs(theirsPath);
    outcome.oursBytes = ReadBytes(oursPath);
    outcome.theirsBytes = ReadBytes(theirsPath);
    return outcome;
}

// Removes only lines that consist of CR LF alone; a line with a blank in it, or one ended by a
// lone LF, is kept. "k=1\r\n\r\n[B]\r\n" becomes "k=1\r\n[B]\r\n".
std::string WithoutBlankLines(std::string_view bytes)
{
    std::string kept;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        // The line includes its CR LF. Without a further CR LF the rest of the text is the last
        // line, so nothing is lost at an unfinished end and each pass removes at least one byte.
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 2);
        if (line != "\r\n")
            kept += line;
        bytes.remove_prefix(line.size());
    }
    return kept;
}

// Which file bytes must agree after the operations.
enum class Bytes {
    Unchecked,              // the author's layout, which ours keeps and theirs rewrites
    Same,                   // a file in the form the profile functions write, or none
    SameApartFromBlankLines // as Same, where new sections are added
};

// Every answer that differs, one line each; with `skip`, not those.
std::string Differences(const std::vector<Op>& ops, const Outcome& outcome, Bytes bytes,
                        const std::vector<std::size_t>& skip = {})
{
    // An empty result means agreement, which is why the tests compare it with "" and get the full
    // list of differences as their failure message.
    std::ostringstream text;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // The indexes in `skip` are positions in `ops`. They silence only the answers; the file
        // bytes are still judged by `bytes`.
        if (outcome.ours[i] != outcome.theirs[i] && std::find(skip.begin(), skip.end(), i) == skip.end())
            text << "  op " << i << ": " << Shown(ops[i]) << "\n    ours   " << Shown(outcome.ours[i])
                 << "\n    theirs " << Shown(outcome.theirs[i]) << "\n";
    }
    // Unchecked settles the matter first. The blank-line form strips both files, since either side
    // may have placed blank lines where the other did not.
    const bool sameBytes = bytes == Bytes::Unchecked ||
                           (bytes == Bytes::Same
                                ? outcome.oursBytes == outcome.theirsBytes
                                : WithoutBlankLines(outcome.oursBytes) == WithoutBlankLines(outcome.theirsBytes));
    if (!sameBytes)
        text << "  file bytes\n    ours   \"" << Shown(outcome.oursBytes) << "\"\n    theirs \""
             << Shown(outcome.theirsBytes) << "\"\n";
    return text.str();
}

// One scenario in which both sides must agree. A case that names no `bytes` has only its answers
// compared, so a new case must ask for the file comparison if its layout should match as well.
struct Case {
    const char* name;
    std::optional<std::string> file; // none: no file
    std::vector<Op> ops;
    Bytes bytes = Bytes::Unchecked;
    Setup setup = Setup::Plain;
};

// The forms an author's file may take, and the writes the program makes.
std::vector<Case> AgreeingCases()
{
    // Longer than the 2047 bytes a read can return, so it shows whether both sides cut at the same
    // place.
    const std::string longValue(3000, 'v');
    // The plus sign belongs to the key's name: "Width+=100" is the key "Width+" with the value
    // "100". There are no blanks around names or values, which is what lets cases built on this
    // text compare file bytes.
    const std::string windowsFile = "[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n" +
                                    Cp("[При запуске]\r\nОткрывать=\r\n");
    // The section name in Windows-1251 bytes, as both sides take it. The UTF-8 text of this source
    // would name a different section.
    const std::string section = Cp("Офис");
    // The operations of a case run in order on the same file, so a read placed after a write
    // checks the written result and one placed before it checks the starting text. Moving an
    // operation changes what the case tests.
    return {
        {"no file", std::nullopt, {Read("Form", "Width+"), Keys("Form"), Read("Form", "Width+", "")}},
        {"the authoring defaults into no file",
         std::nullopt,
         {Write(Cp("При запуске"), Cp("Открывать"), ""), Write("Form", "Color_Windows", "0"),
          Write("Form", "Width+", "100"), Write("Form", "Height+", "100"), Keys("Form"),
          Read(Cp("При запуске"), Cp("Открывать")), Keys(Cp("При запуске"))},
         Bytes::SameApartFromBlankLines},
        {"the authoring defaults into an empty file",
         "",
         {Write(Cp("При запуске"), Cp("Открывать"), ""), Write("Form", "Color_Windows", "0"),
          Write("Form", "Width+", "100")},
         Bytes::SameApartFromBlankLines},
        {"values into a file as Windows writes it",
         windowsFile,
         {Read("Form", "Width+"), Read("form", "HEIGHT+"), Keys("Form"), Keys(Cp("При запуске")),
          Read(Cp("При запуске"), Cp("Открывать")), Write("Form", "Width+", "150"),
          Write("Form", "Panel1_ColorBegin", "-1"), Write(Cp("При запуске"), Cp("Открывать"), "readme.txt"),
          Read("Form", "Width+"), Keys("Form")},
         Bytes::Same},
        {"sections into a file as Windows writes it",
         windowsFile,
         {Write(section, Cp("Обзор"), ""), Write(section, "INSTALL", Cp("Офис\\setup.exe")),
          Write(section, "DESCRIPTION", ""), Write("WinAmp", "INSTALL", ""), Keys(section), Read(section, "INSTALL"),
          Read(section, "DESCRIPTION", "readme.txt")},
         Bytes::SameApartFromBlankLines},
        {"a header alone has no keys",
         "[Form]\r\n",
         {Keys("Form"), Read("Form", "Width+"), Write("Form", "Color_Windows", "0"), Keys("Form")},
         Bytes::Same},
        {"a header alone at the end without a line end",
         "[A]\r\nk=1\r\n\r\n[Form]",
         {Keys("Form"), Write("Form", "Width+", "100"), Keys("Form"), Read("Form", "Width+")}},
        {"empty values",
         "[A]\r\nk=\r\nj=\"\"\r\nw=   \r\nt=\t\r\n",
         {Read("A", "k"), Read("A", "j"), Read("A", "w"), Read("A", "t"), Keys("A"), Write("A", "k", ""),
          Write("A", "n", ""), Read("A", "n"), Keys("A")}},
        {"LF line ends",
         "[A]\nk=1\nj=2\n[B]\nk=3\n",
         {Read("A", "j"), Read("B", "k"), Keys("A"), Write("A", "n", "4"), Read("A", "n"), Read("B", "k")}},
        {"lone CR line ends",
         "[A]\rk=1\rj=2\r[B]\rk=3",
         {Read("A", "k"), Read("A", "j"), Keys("A"), Read("B", "k"), Write("B", "j", "4"), Read("B", "j")}},
        {"mixed line ends",
         "[A]\r\nk=1\nj=2\r\n\r\n[B]\n\rk=3\r\r\n\nm=4",
         {Read("A", "j"), Read("B", "k"), Read("B", "m"), Keys("A"), Keys("B"), Write("B", "j", "4"),
          Read("B", "j")}},
        {"no line end at the end",
         "[A]\r\nk=1",
         {Read("A", "k"), Write("A", "j", "2"), Read("A", "j"), Read("A", "k")}},
        {"blanks around lines, names and values",
         "  [ A ] \t\r\n\t key \t=\t a  b \t\r\n\t[B]\r\nk=1\r\n",
         {Read("A", "key"), Read(" A ", " key "), Keys("A"), Read("B", "k"), Write("A", "key", "c"),
          Read("A", "key")}},
        {"blanks inside names",
         "[ A B ]\r\nmy key=1\r\n",
         {Read("A B", "my key"), Write("A B", "my key", "2"), Read("A B", "my key")}},
        {"a no-break space is no blank",
         "[A]\r\n\xA0k\xA0=\xA0v\xA0\r\n",
         {Read("A", "k"), Read("A", "\xA0k\xA0"), Keys("A")}},
        {"a header runs to its last bracket",
         "[a]b]\r\nk=1\r\n[c] note\r\nk=2\r\n",
         {Read("a]b", "k"), Read("c", "k"), Keys("a]b"), Write("a]b", "j", "3"), Read("a]b", "j")}},
        {"a bracket line without its bracket is a key",
         "[A]\r\n[k=1\r\n[B\r\nj=2\r\n",
         {Read("A", "[k"), Read("A", "j"), Read("[B", "j"), Keys("A")}},
        {"letter case of ASCII names",
         "[FORM]\r\nWIDTH+=1\r\n",
         {Read("form", "width+"), Keys("Form"), Write("form", "width+", "2"), Write("form", "new", "3"),
          Read("FORM", "Width+")},
         Bytes::Same},
        {"letter case of Cyrillic names is kept apart",
         Cp("[ОБЗОР]\r\nКлюч=1\r\n[Ёж]\r\nk=2\r\n"),
         {Read(Cp("Обзор"), Cp("ключ")), Read(Cp("ОБЗОР"), Cp("ключ")), Read(Cp("ёж"), "k"), Keys(Cp("обзор")),
          Write(Cp("обзор"), Cp("КЛЮЧ"), "2"), Read(Cp("ОБЗОР"), Cp("Ключ")), Read(Cp("обзор"), Cp("КЛЮЧ"))}},
        {"duplicate sections",
         "[A]\r\nk=1\r\n[B]\r\nb=1\r\n[a]\r\nk=2\r\nj=3\r\n",
         {Read("A", "k"), Read("A", "j"), Keys("A"), Write("A", "j", "4"), Read("A", "j"), Read("A", "k")}},
        {"duplicate keys", "[A]\r\nk=1\r\nK=2\r\nj=3\r\n", {Read("A", "k"), Write("A", "k", "5"), Read("A", "k")}},
        {"quotes",
         "[A]\r\nd=\" a \"\r\ns='a'\r\nt=\"\"a\"\"\r\nu=\"a'\r\nv=\"\r\nw=a\"b\"\r\nx=\" a\" \r\n",
         {Read("A", "d"), Read("A", "s"), Read("A", "t"), Read("A", "u"), Read("A", "v"), Read("A", "w"),
          Read("A", "x"), Write("A", "q", "\"quoted\""), Read("A", "q"), Write("A", "r", "'"), Read("A", "r")}},
        {"equals signs", "[A]\r\nk=a=b\r\n", {Read("A", "k"), Write("A", "k", "=c="), Read("A", "k")}},
        {"comment lines",
         "[A]\r\n;k=1\r\nk=2\r\n  ;j=3\r\n",
         {Read("A", "k"), Keys("A"), Write("A", "j", "4"), Read("A", "j")}},
        {"lines without an equals sign",
         "[A]\r\nk\r\nj=1\r\n[B]\r\njunk\r\n",
         {Read("A", "k"), Keys("A"), Keys("B"), Write("A", "k", "2"), Read("A", "k")}},
        {"a section ends at the next header", "[A]\r\n[B]\r\nk=1\r\n", {Read("A", "k"), Keys("A"), Keys("B")}},
        {"Windows-1251 names and values",
         Cp("[Офис]\r\nОбзор=Офис\\Документы\r\nINSTALL=Офис\\setup.exe\r\n"),
         {Read(section, Cp("Обзор")), Read(section, "INSTALL"), Keys(section),
          Write(section, Cp("Обзор"), Cp("Ёлка ёж \xB9\x98")), Read(section, Cp("Обзор"))},
         Bytes::Same},
        {"values are cut to 2047 bytes",
         "[A]\r\nk=" + longValue + "\r\nm=" + std::string(2047, 'm') + "\r\n",
         {Read("A", "k"), Read("A", "m"), Write("A", "n", longValue), Read("A", "n")},
         Bytes::Same},
        {"a value ends at a zero byte",
         std::string("[A]\r\nk=ab\0cd\r\nj=1\r\n", 21),
         {Read("A", "k"), Read("A", "j")}},
        {"the default of an absent key",
         "[A]\r\n",
         {Read("A", "k", ""), Read("A", "k", Cp("readme.txt")), Read("A", "k", " lead")}},
        {"a missing folder refuses writes",
         std::nullopt,
         {Write("A", "k", "1"), Read("A", "k")},
         Bytes::Same,
         Setup::MissingFolder},
        // A line "=value" has an empty name: no key, so a section holding
        // only it counts as having none.
        {"an empty key name is no key", "[Form]\r\n=0\r\n[A]\r\nk=1\r\n=2\r\n", {Keys("Form"), Keys("A")}},
        // Vertical tab, form feed and Ctrl+Z (the end-of-file mark of old
        // DOS editors) are blanks too.
        {"Ctrl+Z at the end of a DOS file", "[A]\r\nk=1\x1A", {Read("A", "k")}},
        {"vertical tab, form feed and Ctrl+Z around names and values",
         "[A]\r\n\x0Bj\x0C=\x0Bw\x0C\r\n\x1Am=\x1Ax\r\n",
         {Read("A", "j"), Read("A", "m"), Keys("A")}},
        // The lines before the first header are the section with the empty
        // name; a "[]" header is a later duplicate of it. An empty line in the
        // program list is an entry with empty text, for which the section
        // generator writes such a section.
        {"the empty section name is the start of the file",
         "k=1\r\n[A]\r\nj=2\r\n[]\r\nk=3\r\nn=4\r\n",
         {Read("", "k"), Read("", "n"), Keys("")}},
        {"a file saved as UTF-16",
         Utf16File(u"[\u041E\u0444\u0438\u0441]\r\nINSTALL=\u0410.exe\r\n[Form]\r\nWidth+=100\r\n"),
         {Read(section, "INSTALL"), Keys("Form"), Write("Form", "Width+", "150"), Write("Form", "Height+", "100"),
          Write(section, "INSTALL", Cp("Б.exe")), Read("Form", "Width+"), Keys("Form"), Read(section, "INSTALL")},
         Bytes::Same},
        {"the section generator on an entry with empty text",
         "[A]\r\nk=1\r\n",
         {Write("", "DESCRIPTION", ""), Keys(""), Read("", "DESCRIPTION")},
         Bytes::SameApartFromBlankLines},
    };
}

TEST(ProfileDifferential, AgreesOnTheFixedCases)
{
    // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the case's name
    // tells which one it was.
    for (const Case& c : AgreeingCases()) {
        const Outcome outcome = Apply(c.file, c.ops, c.setup);
        const std::string differences = Differences(c.ops, outcome, c.bytes);
        EXPECT_EQ(differences, "") << c.name;
    }
}

// One answer in which ours differs from theirs on purpose.
struct Expected {
    // The position of the operation in the `ops` of its Difference, counted from 0.
    std::size_t op;
    Answer ours;
    Answer theirs;
};

// Where ours differs on purpose: exactly these answers differ, as given; every
// other answer agrees. The README's format notes list the same.
struct Difference {
    const char* name;
    // Written for the reader; the test doesn't compare or print it.
    const char* reason;
    std::optional<std::string> file;
    std::vector<Op> ops;
    // Operations not listed here must still give equal answers. An empty list therefore means that
    // only the file bytes may differ.
    std::vector<Expected> answers;
    // Without a value the file bytes are not looked at, as in cases that only read.
    std::optional<std::pair<std::string, std::string>> bytes; // ours, theirs
};

std::vector<Difference> ExpectedDifferences()
{
    // In the case of the refused line breaks, operations 0 and 2 are listed but the read between
    // them is not. The Windows file does gain a section B from the injected line, yet B holds no
    // k, so both sides return the empty default.
    return {
        {"a new section after a blank line",
         "where a new section goes and the blank lines between sections are ours to choose; a blank line "
         "keeps sections apart for the author",
         "[A]\r\nk=1\r\n",
         {Write("B", "k", "2")},
         {},
         std::pair{"[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n"}},
        {"the author's layout stays",
         "a write changes only its own line; the profile functions rewrite every line in their own form",
         "  [A]  \r\n;note\r\n k = 1 \r\n",
         {Write("A", "j", "2"), Read("A", "k")},
         {},
         std::pair{"  [A]  \r\n;note\r\n k = 1 \r\nj=2\r\n", "[A]\r\n;note\r\nk=1\r\nj=2\r\n"}},
        {"names and values are written as given",
         "a write puts the value unchanged (trimmed names, as every read takes them); reads agree",
         std::nullopt,
         {Write(" A ", " k ", "  v  "), Read("A", "k")},
         {},
         std::pair{"[A]\r\nk=  v  \r\n", "[A ]\r\nk =v  \r\n"}},
        {"line breaks and zero bytes are refused",
         "a name or value holding CR or LF would inject lines into the file",
         std::nullopt,
         {Write("A", "k", "1\r\n[B]"), Read("B", "k", ""), Write("A\nB", "k", "1")},
         {{0, {"refused"}, {"written"}}, {2, {"refused"}, {"written"}}},
         std::pair{"", "[A]\r\nk=1\r\n[B]\r\n[A\nB]\r\nk=1\r\n"}},
        {"a repeated key is listed once",
         "only the first of repeated keys is ever read; the program asks the list only whether it is empty",
         "[A]\r\nk=1\r\nK=2\r\n",
         {Keys("A")},
         {{0, {"k"}, {"k", "K"}}},
         std::nullopt},
        {"the default comes back as given",
         "the profile functions cut trailing blanks from the default; none of the program's defaults has any",
         "[A]\r\n",
         {Read("A", "k", "readme.txt  ")},
         {{0, {"readme.txt  "}, {"readme.txt"}}},
         std::nullopt},
        {"a comment line is no key",
         "lines starting with \";\" are the author's comments; the program's keys never start with it",
         "[A]\r\n;k=1\r\n",
         {Read("A", ";k")},
         {{0, {"<default>"}, {"1"}}},
         std::nullopt},
        {"a line without an equals sign is no key",
         "a stray line of text (a note, a half-typed key) is the author's, not a key; the profile functions "
         "take it as a key without a value that hides a later key of its name",
         "[A]\r\nINSTALL\r\nINSTALL=setup.exe\r\n",
         {Read("A", "INSTALL")},
         {{0, {"setup.exe"}, {"<default>"}}},
         std::nullopt},
        {"a UTF-8 byte order mark is a byte like any other",
         "the settings file is Windows-1251 bytes, which the editor shows and saves as they are; Wine "
         "reads a file with the mark as UTF-8",
         "\xEF\xBB\xBF[A]\r\nk=1\r\n",
         {Read("A", "k"), Keys("A")},
         {{0, {"<default>"}, {"1"}}, {1, {}, {"k"}}},
         std::nullopt},
    };
}

TEST(ProfileDifferential, DiffersOnlyWhereOursDiffersOnPurpose)
{
    for (const Difference& d : ExpectedDifferences()) {
        SCOPED_TRACE(d.name);
        const Outcome outcome = Apply(d.file, d.ops, Setup::Plain);
        std::vector<std::size_t> differing;
        // Both answers are pinned, not just the fact that they differ. If either side changes its
        // behaviour, even towards agreement, the case fails and its entry has to be looked at
        // again.
        for (const Expected& expected : d.answers) {
            differing.push_back(expected.op);
            // Comparing the shown texts instead of the raw answers makes a failure print escaped
            // bytes.
            EXPECT_EQ(Shown(outcome.ours[expected.op]), Shown(expected.ours)) << Shown(d.ops[expected.op]);
            EXPECT_EQ(Shown(outcome.theirs[expected.op]), Shown(expected.theirs)) << Shown(d.ops[expected.op]);
        }
        // Differences already pinned above are skipped here. The bytes are passed as Unchecked
        // because they have their own exact comparison below.
        EXPECT_EQ(Differences(d.ops, outcome, Bytes::Unchecked, differing), "");
        if (d.bytes) {
            EXPECT_EQ(Shown(outcome.oursBytes), Shown(d.bytes->first));
            EXPECT_EQ(Shown(outcome.theirsBytes), Shown(d.bytes->second));
        }
    }
}

// Files and operations made at random from the pieces an author's file is
// made of, with a fixed seed so every run makes the same ones;
// PROFILE_DIFFERENTIAL_SEED picks another. Each known fault and expected
// difference is left out, so every answer must agree.
class Generator {
public:
    // The seed fixes the whole sequence of draws. Adding, removing or reordering a draw changes
    // everything generated after it, so a seed noted from an earlier failure then no longer leads
    // to the same file.
    explicit Generator(unsigned seed)
        : random_(seed)
    {
    }

    // An author's file: headers, keys, comments, stray and blank lines, with
    // blanks and quotes anywhere and any line ends.
    std::string File()
    {
        std::string file;
        // Zero lines are possible and give an empty file.
        const int lines = Number(0, 14);
        for (int i = 0; i < lines; ++i)
            file += Line() + (i + 1 < lines || Chance(70) ? Pick(kLineEnds) : "");
        return file;
    }

    // `canonical`: writes only, as a program makes them (no blanks around
    // names and values), so the file stays in the profile functions' form.
    std::vector<Op> Ops(bool canonical)
    {
        std::vector<Op> ops;
        const int count = Number(1, 16);
        for (int i = 0; i < count; ++i) {
            const int kind = Number(0, 99);
            // The bounds split 100 numbers. A canonical run takes 0-54 for writes, 55-79 for reads
            // and 80-99 for key lists; otherwise writes end at 24 and reads fill 25-79. Section
            // and key come from short lists, so reads often meet earlier writes.
            if (kind < (canonical ? 55 : 25))
                ops.push_back(Write(Section(), Key(), canonical ? Trimmed(Value()) : Value()));
            else if (kind < 80)
                ops.push_back(Read(Section(), Key(), Pick(kDefaults)));
            else
                ops.push_back(Keys(Section()));
        }
        return ops;
    }

private:
    // Repeated entries act as weights: CR LF is drawn in three of five cases, a lone LF or a lone
    // CR in one each.
    static inline const std::vector<std::string> kLineEnds = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    // Three of the nine entries are empty, so a third of the places get no blank. Vertical tab and
    // Ctrl+Z are here because they count as blanks around names and values.
    static inline const std::vector<std::string> kBlanks = {"", "", "", " ", "\t", "  ", " \t ", "\x0B", "\x1A"};
    // None of these ends in a blank, because the profile functions cut trailing blanks from a
    // default and ours returns it as given.
    static inline const std::vector<std::string> kDefaults = {"", "<default>", "readme.txt"};

    std::string Line()
    {
        // The bounds add up: 20 in 100 lines are headers, 50 are keys with values, 8 are comments,
        // 7 are stray text and the remaining 15 hold blanks or nothing.
        const int kind = Number(0, 99);
        if (kind < 20)
            return Blank() + "[" + Blank() + Section() + Blank() + "]" + (Chance(10) ? " note" : "");
        if (kind < 70)
            return Blank() + Key() + Blank() + "=" + Blank() + Value() + Blank();
        if (kind < 78)
            return Blank() + ";" + Key() + "=" + Value();
        if (kind < 85)
            return Stray();
        return Blank();
    }

    std::string Section()
    {
        // Some names differ only in letter case. "WinAmp" and "winamp" are the same section, while
        // the three Cyrillic spellings are three sections, since only ASCII letters are folded.
        // "a]b" checks that a header runs to its last bracket.
        static const std::vector<std::string> names = {
            "Form", Cp("При запуске"), Cp("Офис"), Cp("ОФИС"), Cp("офис"), "WinAmp", "winamp", "a]b", "Soft 1"};
        return Pick(names);
    }

    std::string Key()
    {
        // Pairs such as "k" and "K" produce repeated keys, of which the first has to win; the two
        // Cyrillic spellings are separate keys.
        static const std::vector<std::string> names = {"INSTALL", "install", Cp("Обзор"), Cp("обзор"), "DESCRIPTION",
                                                       "Width+",  "k",       "K",         "my key"};
        return Pick(names);
    }

    // A line without "=", never spelt like a key (see ExpectedDifferences).
    std::string Stray()
    {
        // A stray line that equals a key's name would hide that key from the profile functions but
        // not from ours. A word added here must therefore not appear in Key().
        static const std::vector<std::string> lines = {"junk", "note", Cp("текст"), "k k"};
        return Pick(lines);
    }

    std::string Value()
    {
        // The blank is listed twice to make it more frequent. No piece holds CR, LF or a zero
        // byte: ours refuses line breaks in a written value, so such a piece would make the
        // answers differ. The byte \xA0 is a no-break space, which must not be trimmed.
        static const std::vector<std::string> pieces = {
            "a", "Z", "1",  "0x96",      "-5",    " ",     " ",     "\t",    "\"",   "'",    "=",   ";",
            "[", "]", "\\", "setup.exe", Cp("П"), Cp("я"), Cp("Ё"), Cp("ё"), "\xA0", "\x98", "\xB9"};
        std::string value;
        // The count is drawn once, at the start of the loop. Zero pieces give an empty value,
        // which is a case of its own.
        for (int i = Number(0, 6); i > 0; --i)
            value += Pick(pieces);
        // Matching quotes around the whole value are rare when built from single pieces, so they
        // are added on purpose in 15 of 100 cases.
        if (Chance(15)) {
            const std::string quote = Chance(50) ? "\"" : "'";
            value = quote + value + quote;
        }
        return value;
    }

    static std::string Trimmed(std::string value)
    {
        // Blank and tab are the only trimmable characters among the pieces of Value(). Blanks
        // inside surrounding quotes stay, because the quotes are then the outermost characters.
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!value.empty() && blank(value.back()))
            value.pop_back();
        while (!value.empty() && blank(value.front()))
            value.erase(0, 1);
        return value;
    }

    std::string Blank() { return Pick(kBlanks); }
    // Both bounds are included. The distribution is made anew for each draw, so the only state
    // carried along is random_.
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // The draw runs from 0 to 99, so Chance(70) is true for the 70 numbers 0 to 69.
    bool Chance(int percent) { return Number(0, 99) < percent; }
    const std::string& Pick(const std::vector<std::string>& from)
    {
        // The upper bound is the last index, since Number includes it. The list must not be empty,
        // as the range would then run from 0 to -1. The result refers into the list, so the list
        // has to outlive its use; the lists in this class are static.
        return from[static_cast<std::size_t>(Number(0, static_cast<int>(from.size()) - 1))];
    }

    // Shared by all the generating methods. Each draw advances it, so a file or a list of
    // operations depends on everything drawn before.
    std::mt19937 random_;
};

unsigned Seed()
{
    // The variable is read as a decimal number. Text that doesn't start with a number gives seed
    // 0, not the built-in one.
    const char* chosen = std::getenv("PROFILE_DIFFERENTIAL_SEED");
    return chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : 20240917u;
}

// Our key list names a repeated key once (see ExpectedDifferences).
Answer NamesOnce(const Answer& names)
{
    // Keeps the first spelling and the order: "k", "K", "j" becomes "k", "j". Names that differ in
    // the case of Cyrillic letters both stay, as they are different keys.
    Answer once;
    for (const std::string& name : names) {
        if (std::none_of(once.begin(), once.end(),
                         [&](const std::string& kept) { return catalog::EqualsIgnoreAsciiCase(kept, name); }))
            once.push_back(name);
    }
    return once;
}

TEST(ProfileDifferential, AgreesOnGeneratedFiles)
{
    const unsigned seed = Seed();
    // One generator runs through all the rounds, so a failing round is reached again only by
    // starting from the same seed and passing through the rounds before it.
    Generator generate(seed);
    for (int run = 0; run < 200; ++run) {
        const std::string file = generate.File();
        const std::vector<Op> ops = generate.Ops(false);
        Outcome outcome = Apply(file, ops, Setup::Plain);
        // Only the Windows lists are reduced. Ours stay as they came, so a repeated name in our
        // own list still shows up as a difference.
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == Kind::Keys)
                outcome.theirs[i] = NamesOnce(outcome.theirs[i]);
        }
        // The bytes are left out because these files have a free layout, which ours keeps and the
        // profile functions rewrite.
        const std::string differences = Differences(ops, outcome, Bytes::Unchecked);
        // ASSERT ends the test at the first differing round. The message holds the seed, the round
        // and the escaped file, enough to turn the failure into a fixed case.
        ASSERT_EQ(differences, "") << "seed " << seed << ", run " << run << ", file \"" << Shown(file) << "\"";
    }
}

TEST(ProfileDifferential, WritesTheSameFilesFromNothing)
{
    const unsigned seed = Seed();
    Generator generate(seed);
    for (int run = 0; run < 100; ++run) {
        // Canonical operations write trimmed values, because the profile functions would drop the
        // outer blanks that ours keeps, and the files would then differ.
        const std::vector<Op> ops = generate.Ops(true);
        // There is no starting file, so both files consist only of what the writes put there. A
        // second write to a key replaces the first, so no repeated names arise and the key lists
        // are compared without NamesOnce.
        const Outcome outcome = Apply(std::nullopt, ops, Setup::Plain);
        // The two sides place blank lines between sections differently, so those lines are left
        // out of the comparison; the remaining lines must agree byte for byte and in order.
        const std::string differences = Differences(ops, outcome, Bytes::SameApartFromBlankLines);
        ASSERT_EQ(differences, "") << "seed " << seed << ", run " << run;
    }
}

} // namespace
