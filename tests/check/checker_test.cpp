// Small media, each with the findings the checker must give for it.
#include "check/checker.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "catalog/cp1251.h"
#include "catalog/textrules.h"
#include "autorunfixture.h"

namespace check::test {
namespace {

// One item to put on a test medium. A path that ends in "/" makes only a folder, and its `bytes`
// are then not used.
struct File {
    std::string path;  // UTF-8, "/"-separated; a path ending in "/" is a folder
    std::string bytes; // UTF-8 text, written as Windows-1251 unless `raw`
    // Set where the exact bytes are the point: UTF-16 text, byte-order marks, wave headers and
    // filler for large files. Encoding those as Windows-1251 would change what the case is about.
    bool raw = false;
};

// `files` describes the whole medium apart from the default program and autorun.inf. An empty
// `expected` means the medium must give no finding at all, and the exit code to expect is worked
// out from the same lines, so a case states it nowhere else.
struct Case {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> expected; // as printed, in order
};

// A medium of the files, with the program and its autorun.inf unless the
// files bring an autorun.inf of their own.
void Build(const TempMedium& medium, const std::vector<File>& files)
{
    // Letter case is ignored because one case brings "AUTORUN.INF". Where the file system tells
    // letter case apart, adding the default autorun.inf beside it would leave the medium with two.
    // The whole path is compared, so only a file at the root counts.
    const auto isAutorunInf = [](const File& file) {
        return catalog::EqualsIgnoreAsciiCase(file.path, "autorun.inf");
    };
    // The default brings disc-catalog.exe as well as autorun.inf. A case with its own autorun.inf
    // gets neither, so it must list the program too if its autorun.inf is to name an existing one.
    if (std::none_of(files.begin(), files.end(), isAutorunInf))
        AddAutorun(medium);
    // The case's files go in after the defaults and in the order listed.
    for (const File& file : files) {
        // Text that is not raw goes through the lossy encoder, so a character that Windows-1251
        // lacks must not appear in it; such characters belong in a path or in raw bytes.
        if (file.path.ends_with('/'))
            medium.folder(file.path);
        else
            medium.write(file.path, file.raw ? file.bytes : Cp(file.bytes));
    }
}

// Turns the findings into the lines a user reads and keeps the report's order. Comparing the
// result with a list therefore checks wording, line numbers, severity and order in one step, and
// any change to the wording in FormatText has to be made in the expected lines too.
std::vector<std::string> Printed(const CheckReport& report)
{
    std::vector<std::string> lines;
    for (const Finding& finding : report.findings)
        lines.push_back(FormatText(finding));
    return lines;
}

// Spelled with "/" for creating the files. Findings print the same paths with "\", so the expected
// lines write them out and do not use these constants.
const std::string kList = "Autorun/List.txt";
const std::string kSettings = "Autorun/setting.ini";

// Lines in the expected text count from 1, so adding or removing a settings line shifts the
// numbers after it. In the level jump case, "  B" has two spaces and level 2 straight after "A" at
// level 0. Loading stops there, and B, C and D are the 3 lost entries. The seventh settings line
// is still checked and reports missing.exe for D, while C, which has D below it, is a group and
// needs no INSTALL.
std::vector<Case> Cases()
{
    // Several sizes sit close to a limit: 61 letters and ".txt" make 65 characters and are
    // reported, 60 make 64 and are not. The file of zeros has 9437184 bytes, more than 8388608, so
    // it is refused although its first byte is NUL. The wave header passes its length, 12, because
    // the string would otherwise end at the first NUL. The UTF-8 mark and the "A" after it are
    // separate literals, since "A" is a hex digit and would be read as part of the escape.
    return {
        {"clean medium: groups need no installer, a leading backslash starts at the root",
         {{kList, "Офис\r\n Редактор\r\n"},
          {kSettings, "[Form]\r\nWidth+=100\r\n[При запуске]\r\nОткрывать=readme.txt\r\n[Офис]\r\n"
                      "DESCRIPTION=Soft\\about.txt\r\n[Редактор]\r\nINSTALL=Soft\\Ed\\setup.exe\r\n"
                      "Обзор=Soft\\Ed\\\r\nDESCRIPTION=\\Soft\\Ed\\..\\Ed\\.\\about.txt\r\n"},
          {"Soft/about.txt", "x"},
          {"Soft/Ed/setup.exe", "x"},
          {"Soft/Ed/about.txt", "x"},
          {"readme.txt", "x"}},
         {}},
        {"a level jump ends the list and loses the lines after it, whose faults are still found",
         {{kList, "A\r\n  B\r\nC\r\n D\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n[B]\r\nINSTALL=a.exe\r\n[C]\r\n[D]\r\nINSTALL=missing.exe\r\n"},
          {"a.exe", "x"}},
         {"Autorun\\List.txt:2: error: invalid level (2) for entry \"B\"; the catalog stops loading here, so 3 "
          "entries are lost",
          "Autorun\\setting.ini:7: error: INSTALL of \"D\" names missing.exe, which does not exist"}},
        {"a UTF-16 list: the tree shows garbage, and its entries are still checked",
         {{kList, Utf16File(u"Офис\r\n Редактор\r\n"), true},
          {kSettings, "[Редактор]\r\nINSTALL=Soft\\missing.exe\r\n"}},
         {"Autorun\\List.txt:1: error: is UTF-16 text, which the catalog reads as Windows-1251, so its tree shows "
          "garbage; save it as Windows-1251 (ANSI)",
          "Autorun\\setting.ini:2: error: INSTALL of \"Редактор\" names Soft\\missing.exe, which does not exist"}},
        {"paths that do not exist",
         {{kList, "Архиватор\r\n"},
          {kSettings, "[Архиватор]\r\nINSTALL=Soft\\Arch\\setup.exe\r\nОбзор=Soft\\Arch\r\n"
                      "DESCRIPTION=Soft\\Arch\\about.txt\r\n"},
          {"Soft/", ""}},
         {"Autorun\\setting.ini:2: error: INSTALL of \"Архиватор\" names Soft\\Arch\\setup.exe, which does not exist",
          "Autorun\\setting.ini:3: error: Обзор of \"Архиватор\" names Soft\\Arch, which does not exist",
          "Autorun\\setting.ini:4: error: DESCRIPTION of \"Архиватор\" names Soft\\Arch\\about.txt, which does not "
          "exist"}},
        {"paths of the wrong kind",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=Soft\r\nОбзор=Soft\\a.exe\r\nDESCRIPTION=Soft\r\n"},
          {"Soft/a.exe", "x"}},
         {"Autorun\\setting.ini:2: error: INSTALL of \"A\" names Soft, which is a folder, not a file",
          "Autorun\\setting.ini:3: error: Обзор of \"A\" names Soft\\a.exe, which is a file, not a folder",
          "Autorun\\setting.ini:4: error: DESCRIPTION of \"A\" names Soft, which is a folder, not a file"}},
        {"paths that cannot work on another computer",
         {{kList, "A\r\n"},
          {kSettings, "[При запуске]\r\nОткрывать=\\\\server\\share\\a.txt\r\n[A]\r\nINSTALL=C:\\Soft\\a.exe\r\n"
                      "Обзор=/usr\r\nDESCRIPTION=Soft\\..\\..\\readme.txt\r\n"},
          {"Soft/", ""}},
         {"Autorun\\setting.ini:2: error: Открывать of [При запуске] names \\\\server\\share\\a.txt, an absolute "
          "path that will not exist on another computer",
          "Autorun\\setting.ini:4: error: INSTALL of \"A\" names C:\\Soft\\a.exe, an absolute path that will not "
          "exist on another computer",
          "Autorun\\setting.ini:5: error: Обзор of \"A\" names /usr, an absolute path that will not exist on "
          "another computer",
          "Autorun\\setting.ini:6: error: DESCRIPTION of \"A\" names Soft\\..\\..\\readme.txt, which lies outside "
          "the medium"}},
        {"names found only by ignoring letter case",
         {{"Autorun/list.txt", "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=soft\\ed\\SETUP.exe\r\n"},
          {"Soft/Ed/setup.exe", "x"}},
         {"Autorun\\List.txt: warning: is Autorun\\list.txt on the medium (letter case differs)",
          "Autorun\\setting.ini:2: warning: INSTALL of \"A\" is Soft\\Ed\\setup.exe on the medium (letter case "
          "differs)"}},
        {"a value the store cuts",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\nNote=" + std::string(2100, 'x') + "\r\n"},
          {"a.exe", "x"}},
         {"Autorun\\setting.ini:3: error: value of Note in [A] is 2100 bytes long; the catalog reads only its "
          "first 2047"}},
        {"entries whose INSTALL button does nothing",
         {{kList, "Group\r\n Empty\r\n NoKey\r\n NoSection\r\n"},
          {kSettings, "[Empty]\r\nINSTALL=\r\n[NoKey]\r\nDESCRIPTION=\r\n"}},
         {"Autorun\\List.txt:3: warning: entry \"NoKey\" has no INSTALL, so its INSTALL button does nothing",
          "Autorun\\List.txt:4: warning: entry \"NoSection\" has no INSTALL, so its INSTALL button does nothing",
          "Autorun\\setting.ini:2: warning: INSTALL of \"Empty\" is empty, so its INSTALL button does nothing"}},
        {"byte-order marks",
         {{kList,
           "\xEF\xBB\xBF"
           "A\r\n",
           true},
          {kSettings, "\xFE\xFF[A]\r\nINSTALL=a.exe\r\n", true},
          {"a.exe", "x"}},
         {"Autorun\\List.txt:1: warning: starts with a UTF-8 byte-order mark, which the catalog reads as part of "
          "the first line",
          "Autorun\\List.txt:1: warning: entry \"п»їA\" has no INSTALL, so its INSTALL button does nothing",
          "Autorun\\setting.ini:1: warning: starts with a UTF-16 byte-order mark; the catalog reads Windows-1251 "
          "text only"}},
        {"a UTF-16 settings file reads as the settings store reads it",
         {{kList, "Редактор\r\n"}, {kSettings, Utf16File(u"[Редактор]\r\nINSTALL=missing.exe\r\n"), true}},
         {"Autorun\\setting.ini:2: error: INSTALL of \"Редактор\" names missing.exe, which does not exist"}},
        {"entries and sections that repeat or go unused",
         {{kList, "A\r\nB\r\nA\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n[b]\r\nINSTALL=a.exe\r\n[Old]\r\nINSTALL=a.exe\r\n[A]\r\n"
                      "INSTALL=b.exe\r\n"},
          {"a.exe", "x"}},
         {"Autorun\\List.txt:3: warning: entry \"A\" repeats the entry on line 1; both share one section",
          "Autorun\\setting.ini:5: warning: section [Old] is used by no entry",
          "Autorun\\setting.ini:7: warning: section [A] repeats the one on line 1; the catalog reads only the "
          "first"}},
        {"sounds that are not wave files",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n"},
          {"a.exe", "x"},
          {"Autorun/Start.wav", "not a sound", true},
          {"Autorun/INSTALL.wav", std::string("RIFF\x04\0\0\0WAVE", 12), true}},
         {"Autorun\\Start.wav: warning: is not a RIFF WAVE file, so it will not play"}},
        {"names a disc or a catalog file cannot hold",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n"},
          {"a.exe", "x"},
          {"Soft/" + std::string(61, 'n') + ".txt", "x"},
          {"Soft/" + std::string(60, 'n') + ".txt", "x"},
          {"Soft/日本.txt", "x"}},
         {"Soft\\" + std::string(61, 'n') +
              ".txt: warning: the name is 65 characters long; a Joliet disc keeps at "
              "most 64",
          "Soft\\日本.txt: warning: the name holds characters that Windows-1251 lacks, so no catalog file can name it"}},
        {"a start text and a description too long for the pane",
         {{kList, "A\r\n"},
          {kSettings, "[При запуске]\r\nОткрывать=missing.txt\r\n[A]\r\nINSTALL=a.exe\r\nDESCRIPTION=big.txt\r\n"},
          {"a.exe", "x"},
          {"big.txt", std::string(catalog::kPaneCapacity + 1, 'x'), true}},
         {"Autorun\\setting.ini:2: error: Открывать of [При запуске] names missing.txt, which does not exist",
          "Autorun\\setting.ini:5: error: DESCRIPTION of \"A\" names big.txt, which is too long for the "
          "description pane (it takes at most 8388608 bytes)"}},
        {"a description the pane refuses from its size, though its text ends at once",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\nDESCRIPTION=zeros.txt\r\n"},
          {"a.exe", "x"},
          {"zeros.txt", std::string(9 * 1024 * 1024, '\0'), true}},
         {"Autorun\\setting.ini:3: error: DESCRIPTION of \"A\" names zeros.txt, which is too long for the "
          "description pane (it takes at most 8388608 bytes)"}},
        {"autorun.inf names what Windows finds without regard to letter case",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n"},
          {"a.exe", "x"},
          {"Disc-Catalog.EXE", "x"},
          {"AUTORUN.INF", "[AutoRun]\r\nOPEN=disc-catalog.exe\r\nIcon=\"DISC-CATALOG.exe\",0\r\nlabel=Диск\r\n"}},
         {}},
        {"autorun.inf names files the medium lacks",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n"},
          {"a.exe", "x"},
          {"Soft/", ""},
          {"autorun.inf", "[autorun]\r\nopen=Soft\\catalog.exe /start\r\nicon=Soft,1\r\n"}},
         {"autorun.inf:2: error: open names Soft\\catalog.exe, which the medium does not have",
          "autorun.inf:3: error: icon names Soft, which is not a file"}},
        {"autorun.inf without a program to open",
         {{kList, "A\r\n"},
          {kSettings, "[A]\r\nINSTALL=a.exe\r\n"},
          {"a.exe", "x"},
          {"autorun.inf", "[autorun]\r\nlabel=Диск\r\n"}},
         {"autorun.inf:1: warning: names no program to open, so the catalog will not start by itself from a disc"}},
        {"no program list, no settings file",
         {{"Autorun/", ""}},
         {"Autorun\\List.txt: error: does not exist, so the catalog shows no entries",
          "Autorun\\setting.ini: warning: does not exist, so no entry has a description, an INSTALL or an Обзор"}},
        {"catalog files that are folders",
         {{"Autorun/List.txt/", ""}, {"Autorun/setting.ini/", ""}},
         {"Autorun\\List.txt: error: is not a file, so the catalog has no program list",
          "Autorun\\setting.ini: error: is not a file, so the catalog has no settings file"}},
    };
}

// Runs the whole table. A wrong list of findings or a wrong exit code fails only its own case and
// the loop goes on, with the case's name in the failure message.
TEST(CheckMedium, FindsWhatEachMediumHolds)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh medium for each case, made inside the loop, so that no file of an earlier case
        // can satisfy a path or add a finding in a later one.
        TempMedium medium;
        Build(medium, c.files);
        const CheckReport report = CheckMedium(medium.root());
        // The reason is read only when the assertion fails, which is exactly when `cannotCheck`
        // holds one. The failure also leaves the test, so the cases after it do not run.
        ASSERT_FALSE(report.cannotCheck) << *report.cannotCheck;
        EXPECT_EQ(Printed(report), c.expected);
        // Finds out from the expected lines whether the case has an error. The text ": error: "
        // occurs both with a line number, as in "List.txt:2: error: ", and without one, as in
        // "List.txt: error: ". Rewording the severity in the printed form would break this search
        // as well as the comparison above.
        const bool errors = std::any_of(c.expected.begin(), c.expected.end(), [](const std::string& line) {
            return line.find(": error: ") != std::string::npos;
        });
        // Warnings alone leave the exit code at 0; a single error makes it 1. The remaining code,
        // 2, is for a medium that could not be checked.
        EXPECT_EQ(report.ExitCode(), errors ? 1 : 0);
    }
}

// Covers the refusal, which is kept apart from findings: a medium without its Autorun folder is
// not a medium with errors.
TEST(CheckMedium, CannotCheckWithoutAutorunFolder)
{
    TempMedium medium;
    medium.write("readme.txt", "x");
    // Three roots that fail for different reasons: a folder that has no Autorun in it, a plain
    // file, and a path where nothing exists. All of them must end in a refusal and not in an
    // exception.
    for (const fs::path& root : {medium.root(), medium.root() / "readme.txt", medium.root() / "missing"}) {
        SCOPED_TRACE(root.string());
        const CheckReport report = CheckMedium(root);
        EXPECT_TRUE(report.cannotCheck);
        // A refusal carries no findings, so a caller has to look at `cannotCheck` or the exit
        // code; an empty list by itself also describes a clean medium.
        EXPECT_TRUE(report.findings.empty());
        EXPECT_EQ(report.ExitCode(), 2);
    }
}

// The medium is complete except for autorun.inf, so the one warning expected can come from nothing
// else.
TEST(CheckMedium, WithoutAutorunInfTheCatalogDoesNotStartByItself)
{
    TempMedium medium;
    // None of these files is an autorun.inf, so Build adds the default one together with the
    // program.
    Build(medium, {{kList, "A\r\n"}, {kSettings, "[A]\r\nINSTALL=a.exe\r\n"}, {"a.exe", "x"}});
    // Only autorun.inf goes; disc-catalog.exe stays at the root. The finding is thus about the
    // missing file and not about a missing program.
    fs::remove(medium.root() / "autorun.inf");
    EXPECT_EQ(Printed(CheckMedium(medium.root())),
              std::vector<std::string>{
                  "autorun.inf: warning: does not exist, so the catalog will not start by itself from a disc"});
}

// Of names alike but for letter case, the first by name is the one meant,
// as the catalog finds it; a name spelled exactly as written wins. Folders
// of a few names are scanned and larger ones indexed, so both are tried,
// with the names made in either order.
TEST(CheckMedium, OfNamesAlikeTheFirstByNameIsMeant)
{
    // Listed in descending byte order, since capitals sort before small letters: SETUP.EXE, the
    // first by name, is made last unless the list is reversed. None is spelled "setup.exe", which
    // is what entry A asks for.
    const std::vector<std::string> alike = {"sEtup.exe", "Setup.exe", "SETUP.EXE"};
    // Gives folders of 3 and of 15 names.
    for (const int fillers : {0, 12}) {
        // The order of creation can affect the order in which a file system lists a folder. Trying
        // both shows that the choice rests on the names and not on what the listing returns first.
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::to_string(fillers) + " other names" + (reversed ? ", made in reverse" : ""));
            TempMedium medium;
            AddAutorun(medium);
            for (int i = 0; i < fillers; ++i)
                medium.write("Soft/file" + std::to_string(i) + ".txt", "x");
            // A copy, so that reversing it leaves `alike` in its own order for the next round.
            std::vector<std::string> names = alike;
            if (reversed)
                std::reverse(names.begin(), names.end());
            for (const std::string& name : names)
                medium.write("Soft/" + name, "x");
            // Counts what really is in the folder. Where the file system ignores letter case, the
            // three writes land in one file and the count is 1 instead of 3, so the question this
            // test asks cannot arise. The skip leaves the whole test, not only this round.
            const auto made = std::distance(fs::directory_iterator(medium.root() / "Soft"), fs::directory_iterator());
            if (made != fillers + static_cast<std::ptrdiff_t>(alike.size()))
                GTEST_SKIP() << "the file system keeps one name of those alike but for letter case";
            medium.write("Autorun/List.txt", Cp("A\r\nB\r\n"));
            // A's name matches no file exactly and must fall to SETUP.EXE. B's name is the exact
            // spelling of one of the three and must be taken as it stands, although SETUP.EXE
            // sorts before it.
            medium.write("Autorun/setting.ini", Cp("[A]\r\nINSTALL=Soft\\setup.exe\r\n"
                                                   "[B]\r\nINSTALL=Soft\\Setup.exe\r\n"));
            // Keeps only the lines about INSTALL, so that other findings on this medium do not
            // decide the result.
            std::vector<std::string> aboutInstall;
            for (const std::string& line : Printed(CheckMedium(medium.root())))
                if (line.find("INSTALL of") != std::string::npos)
                    aboutInstall.push_back(line);
            EXPECT_EQ(aboutInstall, std::vector<std::string>{
                                        "Autorun\\setting.ini:2: warning: INSTALL of \"A\" is Soft\\SETUP.EXE on the "
                                        "medium (letter case differs)"});
        }
    }
}

// Descriptions are judged many at a time: each fault still stands on its
// own line, after what the same line already had to say.
TEST(CheckMedium, ManyDescriptionsKeepTheirFindingsInPlace)
{
    // The list, the settings, the files and the expected findings grow side by side, so that each
    // finding can be worked out from the entry's number.
    TempMedium medium;
    AddAutorun(medium);
    std::string list = "Первая\r\n";
    std::string settings = "[Первая]\r\nINSTALL=a.exe\r\nDESCRIPTION=Про\\Большой.txt\r\n";
    medium.write("a.exe", "x");
    std::vector<std::string> expected;
    // `named` is the path as the settings spell it, not as the medium does.
    const auto tooLong = [](int line, const std::string& entry, const std::string& named) {
        return "Autorun\\setting.ini:" + std::to_string(line) + ": error: DESCRIPTION of \"" + entry + "\" names " +
               named + ", which is too long for the description pane (it takes at most 8388608 bytes)";
    };
    // Sparse, so that large files cost the test nothing.
    const auto writeLarge = [&](const std::string& path) {
        // The file must exist before it can be resized, hence the one byte written first. It then
        // grows to one byte more than the pane takes, the smallest size that is refused.
        medium.write(path, "x");
        fs::resize_file(medium.root() / Utf8Path(path), catalog::kPaneCapacity + 1);
    };
    writeLarge("Про/большой.txt");
    // The warning comes before the error for the same line, and the comparison at the end depends
    // on that order.
    expected.push_back("Autorun\\setting.ini:3: warning: DESCRIPTION of \"Первая\" is Про\\большой.txt on the medium "
                       "(letter case differs)");
    expected.push_back(tooLong(3, "Первая", "Про\\Большой.txt"));
    // More than two batches of the judging threads, and a part batch.
    for (int i = 1; i <= 150; ++i) {
        const std::string name = "Программа " + std::to_string(i);
        // The path on the medium takes "/", while the settings name the same file with "\".
        const std::string file = "Про/" + std::to_string(i) + ".txt";
        // The leading space puts the entry at level 1, below the first one.
        list += " " + name + "\r\n";
        settings += "[" + name + "]\r\nINSTALL=a.exe\r\nDESCRIPTION=Про\\" + std::to_string(i) + ".txt\r\n";
        // Every seventh description is too long: 7, 14 and so on to 147, which makes 21. With the
        // two findings of the first entry, 23 lines are expected, spread among entries that have
        // none.
        if (i % 7 == 0) {
            writeLarge(file);
            expected.push_back(tooLong(3 * i + 3, name, "Про\\" + std::to_string(i) + ".txt"));
        } else {
            medium.write(file, "Описание");
        }
    }
    // Written only now, because the loop was still adding to both texts.
    medium.write("Autorun/List.txt", Cp(list));
    medium.write("Autorun/setting.ini", Cp(settings));
    // Compares the full list in order, so a finding that is lost, doubled or reported out of turn
    // by the threads fails the test.
    EXPECT_EQ(Printed(CheckMedium(medium.root())), expected);
}

// The demo's catalog is clean; autorun.inf comes with the Windows medium,
// whose program it starts.
TEST(CheckMedium, DemoMediumChecksClean)
{
    // Checks the demo folder itself, not a copy, so a change to the demo that brings a new finding
    // fails here.
    const CheckReport report = CheckMedium(DEMO_DIR);
    ASSERT_FALSE(report.cannotCheck);
    EXPECT_EQ(Printed(report),
              std::vector<std::string>{
                  "autorun.inf: warning: does not exist, so the catalog will not start by itself from a disc"});
}

} // namespace
} // namespace check::test
