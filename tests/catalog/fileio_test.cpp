#include "catalog/fileio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

#include "catalog/errors.h"
#include "testutil.h"

namespace catalog {
namespace {

using test::Listing;
using test::ReadBytes;
using test::RunInChild;
using test::TempDir;
using test::WriteBytes;

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ReadFileBytes, ReadsEveryByte)
{
    TempDir dir;
    const std::string bytes("A\r\n\0\xFF\rB", 7);
    WriteBytes(dir / "list.txt", bytes);
    EXPECT_EQ(ReadFileBytes(dir / "list.txt"), bytes);
}

TEST(ReadFileBytes, FailsWithThePathAndTheSystemsReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", dir / "missing.txt", "No such file or directory"},
        {"folder", dir / "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadFileBytes(c.path);
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot open file \"" + c.path.string() + "\". " + c.reason);
        }
    }
}

TEST(ReplaceFileContent, WritesTheBytesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const auto path = dir / "setting.ini";
    const std::string bytes("[A]\r\nk=\xCF\r\n\0tail", 15);
    ReplaceFileContent(path, bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
    ReplaceFileContent(path, "");
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"setting.ini"});
}

TEST(ReplaceFileContent, KeepsPermissionsOrGivesANewFileWhatTheUmaskAllows)
{
    TempDir dir;
    const auto existing = dir / "existing.txt";
    WriteBytes(existing, "old");
    chmod(existing.c_str(), 0640);
    ReplaceFileContent(existing, "new");
    EXPECT_EQ(ModeOf(existing), 0640u);

    const mode_t mask = umask(027);
    ReplaceFileContent(dir / "fresh.txt", "new");
    umask(mask);
    EXPECT_EQ(ModeOf(dir / "fresh.txt"), 0640u);
}

TEST(ReplaceFileContent, WritesThroughASymbolicLink)
{
    TempDir dir;
    WriteBytes(dir / "real.ini", "old");
    std::filesystem::create_symlink("real.ini", dir / "link.ini");
    ReplaceFileContent(dir / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "new");
}

TEST(ReplaceFileContent, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "folder" / "inside.txt", "kept");
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {"missing folder", dir / "missing" / "List.txt",
         "Cannot create file \"" + (dir / "missing" / "List.txt").string() + "\". No such file or directory"},
        {"a folder in the way", dir / "folder",
         "Cannot create file \"" + (dir / "folder").string() + "\". Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReplaceFileContent(c.path, "new");
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"folder"});
    EXPECT_EQ(ReadBytes(dir / "folder" / "inside.txt"), "kept");
}

TEST(ReplaceFileContent, DiskFullLeavesTheOldFile)
{
    TempDir dir;
    const auto path = dir / "List.txt";
    WriteBytes(path, "old content");
    // The file size limit stands in for a full disk: write() fails with EFBIG.
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            ReplaceFileContent(path, std::string(4096, 'x'));
        } catch (const EWriteError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"List.txt"});
}

TEST(ReplaceFileContent, RefusesReadOnlyFilesAndFolders)
{
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    const auto lockedFolder = dir / "locked";
    std::filesystem::create_directory(lockedFolder);
    WriteBytes(lockedFolder / "open.txt", "old");
    chmod((lockedFolder / "open.txt").c_str(), 0666);
    chmod(lockedFolder.c_str(), 0555);
    WriteBytes(dir / "readonly.txt", "old");
    chmod((dir / "readonly.txt").c_str(), 0444);

    const int code = RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotDropRoot;
        int failures = 0;
        for (const auto& path : {lockedFolder / "open.txt", dir / "readonly.txt"}) {
            try {
                ReplaceFileContent(path, "new");
                ++failures;
            } catch (const EFCreateError& e) {
                failures += std::string(e.what()).ends_with("Permission denied") ? 0 : 1;
            }
        }
        return failures;
    });
    if (code == test::kCannotDropRoot)
        GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(lockedFolder / "open.txt"), "old");
    EXPECT_EQ(ReadBytes(dir / "readonly.txt"), "old");
    EXPECT_EQ(Listing(lockedFolder), std::vector<std::string>{"open.txt"});
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"locked", "readonly.txt"}));
}

} // namespace
} // namespace catalog
