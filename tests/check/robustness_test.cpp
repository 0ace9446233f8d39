// Trees only a POSIX file system holds: links that loop, names that are not
// UTF-8, names that differ only in letter case, pipes where files belong.
#include "check/checker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "autorunfixture.h"

namespace check::test {
namespace {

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
    medium.write("Autorun/setting.ini", "[A]\r\nINSTALL=Soft\\loop\\loop\\loop\\a.exe\r\n[B]\r\nINSTALL=Soft\\up\\x\r\n");
    medium.write("Soft/a.exe", "x");
    fs::create_directory_symlink(".", medium.root() / "Soft/loop");
    fs::create_directory_symlink("..", medium.root() / "Soft/up");
    EXPECT_EQ(Printed(CheckMedium(medium.root())),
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
    medium.write("Soft/READ.ME", "x");
    medium.write("Soft/\xFF.txt", "x");
    ASSERT_EQ(mkfifo((medium.root() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(Printed(CheckMedium(medium.root())),
              (std::vector<std::string>{
                  "Autorun\\setting.ini:3: error: DESCRIPTION of \"A\" names pipe, which is not a regular file",
                  "Soft\\Read.me: warning: the name differs from \"READ.ME\" only in letter case; the two collide on "
                  "Windows and on a Joliet disc",
                  "Soft\\\xEF\xBF\xBD.txt: warning: the name holds characters that Windows-1251 lacks, so no catalog "
                  "file can name it"}));
}

} // namespace
} // namespace check::test
