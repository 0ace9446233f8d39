#include "platform/desktop.h"

#include "tempmedium.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(Shell, OnlyExecutableRegularFilesAreStarted)
{
    TempMedium medium;
    medium.write("setup.sh", "#!/bin/sh\n");
    medium.write("about.txt", "text");
    fs::permissions(medium.root() / "setup.sh", fs::perms::owner_all);
    fs::create_directories(medium.root() / "Soft");
    fs::permissions(medium.root() / "Soft", fs::perms::owner_all);

    struct Case {
        const char* target;
        platform::ShellAction action;
    };
    const Case cases[] = {
        {"setup.sh", platform::ShellAction::StartProgram},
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

} // namespace
