#include "platform/desktop.h"

#include "tempmedium.h"

#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(Shell, OnlyProgramsThisSystemRunsAreStarted)
{
    TempMedium medium;
    medium.write("setup.sh", "#!/bin/sh\n");
    medium.write("about.txt", "text");
    medium.write("tool", "\x7f" "ELF\x02\x01");
    medium.write("manual.pdf", "%PDF-1.4");
    medium.write("setup.exe", "MZ\x90");
    for (const char* file : {"setup.sh", "tool", "manual.pdf", "setup.exe"})
        fs::permissions(medium.root() / file, fs::perms::owner_all);
    fs::create_directories(medium.root() / "Soft");
    fs::permissions(medium.root() / "Soft", fs::perms::owner_all);

    struct Case {
        const char* target;
        platform::ShellAction action;
    };
    const Case cases[] = {
        {"setup.sh", platform::ShellAction::StartProgram},
        {"tool", platform::ShellAction::StartProgram},
        // Executable only because the medium marks every file so.
        {"manual.pdf", platform::ShellAction::OpenWithDesktop},
        {"setup.exe", platform::ShellAction::OpenWithDesktop},
        {"about.txt", platform::ShellAction::OpenWithDesktop},
        {"Soft", platform::ShellAction::OpenWithDesktop},
        {"setup.sh --silent", platform::ShellAction::OpenWithDesktop},
        {"missing", platform::ShellAction::OpenWithDesktop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(platform::ClassifyShellTarget(c.target), c.action);
    }
}

TEST(Shell, StartsAProgramWithoutArgumentsInTheCurrentFolder)
{
    TempMedium medium;
    medium.write("Soft/setup.sh", "#!/bin/sh\necho \"$PWD|$#\" > started.tmp\nmv started.tmp started\n");
    fs::permissions(medium.root() / "Soft/setup.sh", fs::perms::owner_all);

    platform::DesktopShell().Open("Soft/setup.sh");

    const fs::path marker = medium.root() / "started";
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_EQ(medium.read("started"), medium.root().string() + "|0\n");
}

} // namespace
