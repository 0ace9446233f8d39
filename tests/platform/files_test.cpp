/*
 * Checks the platform's file functions against real files in a temporary medium: telling files
 * from folders, refusing to create, attribute words, the mount point and the program's own path.
 * The last test runs a separate probe program, because a process can only report the place it was
 * itself started from. Each test builds its own medium, so none depends on another's files.
 */
#include "platform/desktop.h"
#include "platform/files.h"

#include "catalog/errors.h"
#include "tempmedium.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace fs = std::filesystem;

namespace {

TEST(Files, AFolderIsNotAFile)
{
    TempMedium medium;
    medium.write("Autorun/List.txt", "");
    EXPECT_TRUE(platform::FileExists(medium.root() / "Autorun/List.txt"));
    EXPECT_FALSE(platform::FileExists(medium.root() / "Autorun"));
    EXPECT_TRUE(platform::FolderExists(medium.root() / "Autorun"));
    EXPECT_FALSE(platform::FolderExists(medium.root() / "Autorun/List.txt"));
    EXPECT_FALSE(platform::FileExists(medium.root() / "missing"));
}

TEST(Files, CreationFailuresCarryTheSystemText)
{
    TempMedium medium;
    medium.write("file", "x");
    EXPECT_THROW(platform::CreateFolder(medium.root() / "missing/deeper"), catalog::EInOutError);
    try {
        platform::CreateEmptyFile(medium.root() / "missing/List.txt");
        ADD_FAILURE() << "no error";
    } catch (const catalog::EInOutError& error) {
        // The missing parent folder makes the system report ENOENT, and the exception must carry
        // exactly that error's text.
        EXPECT_EQ(std::string(error.what()), catalog::SystemErrorText(ENOENT));
    }
    platform::CreateEmptyFile(medium.root() / "empty");
    EXPECT_EQ(medium.read("empty"), "");

    medium.write("List.txt", "A\r\n");
    // Creating over an existing file must fail and leave its bytes alone, or a user's list would
    // be emptied.
    EXPECT_THROW(platform::CreateEmptyFile(medium.root() / "List.txt"), catalog::EInOutError);
    EXPECT_EQ(medium.read("List.txt"), "A\r\n");
}

TEST(Files, AttributeWordFollowsTheWriteBits)
{
    TempMedium medium;
    medium.write("program", "x");
    const fs::path program = medium.root() / "program";
    platform::PosixFileAttributes attributes;

    EXPECT_EQ(attributes.AttributeWord(program), platform::kAttrArchive);
    // Taking away the owner's write bit turns the word from archive to read-only alone; the two
    // are not combined.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read);
    EXPECT_EQ(attributes.AttributeWord(program), platform::kAttrReadOnly);
    EXPECT_EQ(attributes.AttributeWord(medium.root()), platform::kAttrDirectory);
    EXPECT_EQ(attributes.AttributeWord(medium.root() / "missing"), std::nullopt);
}

TEST(Files, MediumRootIsTheMountPointOfTheExecutable)
{
    TempMedium medium;
    const fs::path root = platform::MediumRoot(medium.executable());
    const auto relative = fs::relative(medium.root(), root);
    EXPECT_FALSE(relative.empty());
    // A relative path that starts with ".." would mean the medium lies outside the root that was
    // found.
    EXPECT_NE(*relative.begin(), "..");
    EXPECT_EQ(platform::MediumRoot("/proc/version"), fs::path("/proc"));
}

// Media authored on Windows carry folder names in Windows-1251, which are not
// valid UTF-8; the program must still find itself there.
TEST(Files, ExecutablePathKeepsFolderNamesThatAreNotUtf8)
{
    TempMedium medium;
    const fs::path folder = medium.root() / "\xCA\xE0\xF2\xE0\xEB\xEE\xE3"; // "Каталог"
    fs::create_directory(folder);
    // Qt cannot name the folder to remove it with the medium.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(
        &folder, [](const fs::path* p) { fs::remove_all(*p); });
    const fs::path probe = folder / "probe";
    fs::copy_file(EXE_PATH_PROBE, probe);

    const std::string command = "'" + probe.string() + "'";
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(output);
    std::string printed;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output.get())) > 0;)
        printed.append(buffer, n);

    // The expected path is canonical, so symbolic links on the way to the temporary folder do not
    // matter.
    EXPECT_EQ(printed, fs::canonical(probe).string());
}

} // namespace
