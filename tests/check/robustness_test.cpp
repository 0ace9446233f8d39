// Trees only a POSIX file system holds: links that loop, names that are not
// UTF-8, names that differ only in letter case, pipes where files belong.
#include "check/checker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "autorunfixture.h"

namespace check::test {
namespace {

// Flattens a report to its text lines in the report's own order, so the expected lists below fix
// the order of the findings as well as their wording.
std::vector<std::string> Printed(const CheckReport& report)
{
    std::vector<std::string> lines;
    for (const Finding& finding : report.findings)
        lines.push_back(FormatText(finding));
    return lines;
}

TEST(CheckMediumPosix, LinkLoopsEndAndPathsThroughThemResolve)
{
    TempMedium medium;
    AddAutorun(medium);
    medium.write("Autorun/List.txt", "A\r\nB\r\n");
    medium.write("Autorun/setting.ini",
                 "[A]\r\nINSTALL=Soft\\loop\\loop\\loop\\a.exe\r\n[B]\r\nINSTALL=Soft\\up\\x\r\n");
    medium.write("Soft/a.exe", "x");
    fs::create_directory_symlink(".", medium.root() / "Soft/loop");
    fs::create_directory_symlink("..", medium.root() / "Soft/up");
    EXPECT_EQ(
        Printed(CheckMedium(medium.root())),
        std::vector<std::string>{"Autorun\\setting.ini:4: error: INSTALL of \"B\" names Soft\\up\\x, which does "
                                 "not exist"});
}

TEST(CheckMediumPosix, OddNamesAndPipesGiveFindings)
{
    TempMedium medium;
    AddAutorun(medium);
    medium.write("Autorun/List.txt", "A\r\n");
    medium.write("Autorun/setting.ini", "[A]\r\nINSTALL=a.exe\r\nDESCRIPTION=pipe\r\n");
    medium.write("a.exe", "x");
    medium.write("Soft/Read.me", "x");
    // The two names can exist side by side because the file system tells letter case apart. The
    // pair gives one finding, reported at Read.me, not one for each name.
    medium.write("Soft/READ.ME", "x");
    medium.write("Soft/\xE6\x97\xA5.txt", "x");
    // Nothing ever writes to this pipe, and a plain open for reading would wait for a writer. The
    // check has to look at the type of the file before it opens it, or this test hangs.
    ASSERT_EQ(mkfifo((medium.root() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(Printed(CheckMedium(medium.root())),
              (std::vector<std::string>{
                  "Autorun\\setting.ini:3: error: DESCRIPTION of \"A\" names pipe, which is not a regular file",
                  "Soft\\Read.me: warning: the name differs from \"READ.ME\" only in letter case; the two collide on "
                  "Windows and on a Joliet disc",
                  "Soft\\\xE6\x97\xA5.txt: warning: the name holds characters that Windows-1251 lacks, so no catalog "
                  "file can name it"}));
}

// A medium copied from Windows byte for byte: its names are Windows-1251
// bytes, which the catalog names exactly as they are.
TEST(CheckMediumPosix, NamesInWindows1251BytesAreFoundAndShownAsText)
{
    TempMedium medium;
    AddAutorun(medium);
    medium.write("Autorun/List.txt", "A\r\nB\r\n");
    // The first byte is what differs: C4 is the capital letter and E4 the small one. A matches the
    // folder byte for byte and gives nothing, while B finds it by ignoring case and gets the
    // warning, which shows the folder's name converted to UTF-8.
    medium.write("Autorun/setting.ini", "[A]\r\nINSTALL=\xC4\xE8\xF1\xEA\\a.exe\r\n"
                                        "[B]\r\nINSTALL=\xE4\xE8\xF1\xEA\\a.exe\r\n");
    medium.write("\xC4\xE8\xF1\xEA/a.exe", "x"); // "Диск" in Windows-1251
    EXPECT_EQ(
        Printed(CheckMedium(medium.root())),
        std::vector<std::string>{"Autorun\\setting.ini:4: warning: INSTALL of \"B\" is "
                                 "\xD0\x94\xD0\xB8\xD1\x81\xD0\xBA\\a.exe on the medium (letter case differs)"});
}

// The check's printed findings and exit code, run by a user whom file modes
// bind: root reads everything, so a root test runs it as "nobody".
std::pair<std::vector<std::string>, int> CheckedUnprivileged(const fs::path& root)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {{"no pipe"}, -1};
    // Giving up root cannot be undone, so it happens in a child process and the test process keeps
    // its rights. The findings come back through the pipe and the exit code through the child's
    // status.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group has to go first: once the user is no longer root, setgid would be refused. If
        // either call fails, the child leaves with 99, which no test expects, instead of checking
        // as root.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        const CheckReport report = CheckMedium(root);
        std::string text = report.cannotCheck ? "cannot check: " + *report.cannotCheck + "\n" : "";
        for (const std::string& line : Printed(report))
            text += line + "\n";
        [[maybe_unused]] const auto written = write(fds[1], text.data(), text.size());
        // _exit ends the child without running destructors or exit handlers. A normal return would
        // carry on with the test in the child and destroy its copy of the medium object while the
        // parent still uses the folder.
        _exit(report.ExitCode());
    }
    // The parent must close its own copy of the write end, because read reports the end of the
    // data after the last writer has closed. With this copy open the loop below would wait
    // forever.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // The pipe is drained before waitpid. In the other order a child with more text than the pipe
    // holds would block in write while the parent waits for it to end.
    for (ssize_t count; (count = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> lines;
    // Cuts the text at each line feed, so "a\nb\n" gives "a" and "b". The child ends each line
    // with one, so nothing is left over after the last.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    // A child killed by a signal has no exit code and gives -1, so a crash in the check cannot
    // pass for one of its results.
    return {lines, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A medium anyone may read, but for what each case locks.
void OpenToAll(const fs::path& root)
{
    // Folders also need the execute bit, without which nothing below them can be reached. The
    // iterator does not visit the root itself, hence the separate call after the loop.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
    fs::permissions(root, fs::perms(0755));
}

TEST(CheckMediumPosix, AnUnreadableDescriptionIsAnErrorAsThePaneFailsOnIt)
{
    TempMedium medium;
    AddAutorun(medium);
    medium.write("Autorun/List.txt", "A\r\n");
    medium.write("Autorun/setting.ini", "[A]\r\nINSTALL=a.exe\r\nDESCRIPTION=about.txt\r\n");
    medium.write("a.exe", "x");
    medium.write("about.txt", "x");
    OpenToAll(medium.root());
    // The lock comes after OpenToAll, which would otherwise give the file its read rights back.
    fs::permissions(medium.root() / "about.txt", fs::perms::none);
    const auto [lines, code] = CheckedUnprivileged(medium.root());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Autorun\\setting.ini:3: error: DESCRIPTION of \"A\" names about.txt, which "
                                     "cannot be opened: Cannot open file"))
        << lines[0];
    EXPECT_EQ(code, 1);
}

TEST(CheckMediumPosix, AnUnreadableAutorunFolderCannotBeChecked)
{
    TempMedium medium;
    medium.write("Autorun/List.txt", "A\r\n");
    OpenToAll(medium.root());
    // With execute but no read permission, files inside can still be opened by name but the folder
    // cannot be listed. That separates this case from a medium without an Autorun folder.
    fs::permissions(medium.root() / "Autorun",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const auto [lines, code] = CheckedUnprivileged(medium.root());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("cannot check: the Autorun folder cannot be read: ")) << lines[0];
    EXPECT_EQ(code, 2);
    // Emptying a folder needs the right to list it, so the rights are given back before the medium
    // goes out of scope.
    fs::permissions(medium.root() / "Autorun", fs::perms(0755));
}

// Names this system takes and Windows does not: an error where the catalog
// uses one, a warning elsewhere on the medium.
TEST(CheckMediumPosix, NamesWindowsRefuses)
{
    TempMedium medium;
    AddAutorun(medium);
    // 274 characters, each name short enough for a Joliet disc.
    const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e') + "/" + std::string(60, 'f') + "/" +
                             std::string(60, 'g') + "/" + std::string(30, 'h');
    medium.write("Autorun/List.txt", "A\r\nB\r\nC\r\n");
    medium.write("Autorun/setting.ini",
                 "[A]\r\nINSTALL=Soft\\a:b\\setup.exe\r\n[B]\r\nINSTALL=Soft\\CON.exe\r\n[C]\r\n"
                 "INSTALL=" +
                     deep + "/setup.exe\r\n");
    medium.write("Soft/a:b/setup.exe", "x");
    medium.write("Soft/CON.exe", "x");
    // With "/setup.exe" the path comes to 284 characters, past the limit of 256. This file and the
    // two that A and B name do exist, so the errors are about their names and not about missing
    // files.
    medium.write(deep + "/setup.exe", "x");
    medium.write("Soft/what?.txt", "x");
    medium.write("Soft/trailing.", "x");
    medium.write("Soft/blank ", "x");
    medium.write("Soft/lpt1", "x");
    // A name that already has an error through the catalog, such as CON.exe, gets no second
    // finding as a file on the medium. The four names in Soft that no section uses get the
    // warnings.
    EXPECT_EQ(
        Printed(CheckMedium(medium.root())),
        (std::vector<std::string>{
            "Autorun\\setting.ini:2: error: INSTALL of \"A\" names Soft\\a:b\\setup.exe, a name Windows refuses: "
            "a:b holds \":\"",
            "Autorun\\setting.ini:4: error: INSTALL of \"B\" names Soft\\CON.exe, a name Windows refuses: CON.exe "
            "is a device name",
            "Autorun\\setting.ini:6: error: INSTALL of \"C\" names " + deep +
                "/setup.exe, a path of more than 256 characters, which Windows takes at most after the drive",
            "Soft\\blank : warning: Windows refuses the name: it ends in a blank",
            "Soft\\lpt1: warning: Windows refuses the name: it is a device name",
            "Soft\\trailing.: warning: Windows refuses the name: it ends in a dot",
            "Soft\\what?.txt: warning: Windows refuses the name: it holds \"?\""}));
}

} // namespace
} // namespace check::test
