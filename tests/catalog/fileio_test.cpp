/*
 * Checks reading and replacing whole files against the real file system: exact bytes, error
 * wording, size limits, permissions, links and leftovers. Failures are compared by exception type
 * and often by full message, since callers see the path and the system's reason in it. Cases that
 * might hang, use up memory or need a resource limit or lesser rights run in a child process,
 * which reports through its exit code. Limits and dropped rights therefore end with the child, and
 * the parent inspects the files afterwards.
 */
#include "catalog/fileio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>


#include "catalog/errors.h"
#include "testutil.h"

namespace catalog {
namespace {

using test::Listing;
using test::RunInChild;

// Follows symbolic links and keeps only the permission bits: a regular file's 0100640 becomes
// 0640. The structure starts zeroed, so a path that cannot be examined gives 0.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ReadFileBytes, ReadsEveryByte)
{
    TempFolder dir;
    // The length is given because the bytes contain a NUL, which would otherwise end the string
    // after three. The lone CR and 0xFF must also come through unchanged.
    const std::string bytes("A\r\n\0\xFF\rB", 7);
    WriteBytes(dir / "list.txt", bytes);
    EXPECT_EQ(ReadFileBytes(dir / "list.txt"), bytes);
}

TEST(ReadFileBytes, FailsWithThePathAndTheSystemsReason)
{
    TempFolder dir;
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
            // Reached only when nothing was thrown; without it a read that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + c.path.string() + "\". " + c.reason);
        }
    }
}

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so under it a child's memory is bounded by its alarm alone.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CATALOG_TEST_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CATALOG_TEST_UNDER_ASAN)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// What a reading in a child ended with: 0 read, 1 EFOpenError naming the
// file with the reason, 2 EInvalidOperation, 3 something else; a child that
// is still reading when its alarm rings, or runs out of its memory, ends
// without an exit code.
int ReadingInChild(const std::filesystem::path& path, std::size_t capacity, const std::string& reason)
{
    return RunInChild([&] {
        // The signal's default action ends the child, so a read blocked on a pipe costs five
        // seconds instead of hanging the run.
        alarm(5);
        if (!kUnderAddressSanitizer) {
            // Soft and hard limit are both 512 MiB, so reading an endless device fails there
            // instead of draining the machine.
            const rlimit memory{512u << 20, 512u << 20};
            setrlimit(RLIMIT_AS, &memory);
        }
        try {
            ReadFileBytes(path, capacity);
            return 0;
        } catch (const EFOpenError& e) {
            // The right exception with the wrong wording counts as 3, so a result of 1 vouches for
            // the message too.
            return std::string(e.what()) == "Cannot open file \"" + path.string() + "\". " + reason ? 1 : 3;
        } catch (const EInvalidOperation&) {
            return 2;
        } catch (...) {
            return 3;
        }
    });
}

TEST(ReadFileBytes, RefusesWhatIsNoRegularFileAtOnceNamingIt)
{
    TempFolder dir;
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // refusal must not depend on such an open returning.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The link points at itself, so resolving it can only end in the system's error for too many
    // links.
    std::filesystem::create_symlink(dir / "loop", dir / "loop");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string reason;
    };
    const Case cases[] = {
        {"a pipe without a writer", dir / "pipe", kNotARegularFile},
        {"an endless device", "/dev/zero", kNotARegularFile},
        {"a link to it", dir / "zero", kNotARegularFile},
        {"a link loop", dir / "loop", "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadingInChild(c.path, kAllItHolds, c.reason), 1);
    }
}

TEST(ReadFileBytes, NeverReadsPastTheCapacity)
{
    TempFolder dir;
    WriteBytes(dir / "text.txt", std::string(100, 'x'));
    // The capacity is inclusive: 100 bytes fit into 100, and 99 is one too few.
    EXPECT_EQ(ReadFileBytes(dir / "text.txt", 100), std::string(100, 'x'));
    EXPECT_THROW(ReadFileBytes(dir / "text.txt", 99), EInvalidOperation);
    // A file that tells no size is stopped at the capacity as it is read.
    EXPECT_EQ(ReadingInChild("/proc/self/status", 10, ""), 2);
    // The same file without a tight capacity is read to its end, so the refusal above came from
    // the limit and not from the kind of file.
    EXPECT_EQ(ReadingInChild("/proc/self/status", kAllItHolds, ""), 0);
}

// Judging a file without its bytes: the size the reader would start from,
// and every refusal in the reader's own words.
TEST(SizeWhenOpened, TellsWhatTheReaderWouldMeet)
{
    TempFolder dir;
    WriteBytes(dir / "list.txt", std::string(7, 'x'));
    EXPECT_EQ(SizeWhenOpened(dir / "list.txt"), 7u);

    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Turns a refusal into its message so that two functions can be compared. Other exception
    // types pass through and fail the test.
    const auto refusal = [](auto read) -> std::string {
        try {
            read();
        } catch (const EFOpenError& e) {
            return e.what();
        }
        return "no error";
    };
    for (const std::filesystem::path& path : {dir / "missing.txt", dir / "folder", dir / "pipe",
                                              std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        // This runs in the test process without an alarm, so both functions have to turn down the
        // pipe and the device at once.
        const std::string reader = refusal([&] { ReadFileBytes(path); });
        // Without this check, two calls that both wrongly succeeded would compare as equal.
        EXPECT_NE(reader, "no error");
        EXPECT_EQ(refusal([&] { SizeWhenOpened(path); }), reader);
    }
}

TEST(ReplaceFileContent, WritesTheBytesAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    const auto path = dir / "setting.ini";
    // Fifteen bytes with a NUL at the eleventh, so text after a NUL must be written as well.
    const std::string bytes("[A]\r\nk=\xCF\r\n\0tail", 15);
    ReplaceFileContent(path, bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
    ReplaceFileContent(path, "");
    EXPECT_EQ(ReadBytes(path), "");
    // The folder is listed after two replacements, so a temporary file left by either would show.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"setting.ini"});
}

TEST(ReplaceFileContent, KeepsPermissionsOrGivesANewFileWhatTheUmaskAllows)
{
    TempFolder dir;
    const auto existing = dir / "existing.txt";
    WriteBytes(existing, "old");
    chmod(existing.c_str(), 0640);
    ReplaceFileContent(existing, "new");
    EXPECT_EQ(ModeOf(existing), 0640u);

    // A new file is to get 0666 less the mask: without the bits of 027 that is 0640. The mask
    // belongs to the whole process, so it is put back before anything else is created.
    const mode_t mask = umask(027);
    ReplaceFileContent(dir / "fresh.txt", "new");
    umask(mask);
    EXPECT_EQ(ModeOf(dir / "fresh.txt"), 0640u);
}

TEST(ReplaceFileContent, WritesThroughASymbolicLink)
{
    TempFolder dir;
    WriteBytes(dir / "real.ini", "old");
    // The target is relative and must be resolved from the link's folder, not the current one.
    // Renaming a new file over the link would turn it into a regular file and leave real.ini old.
    std::filesystem::create_symlink("real.ini", dir / "link.ini");
    ReplaceFileContent(dir / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "new");
}

TEST(ReplaceFileContent, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    TempFolder dir;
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
    // Shows both that no temporary file remains and that the missing folder was not created on the
    // way.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"folder"});
    EXPECT_EQ(ReadBytes(dir / "folder" / "inside.txt"), "kept");
}

TEST(ReplaceFileContent, DiskFullLeavesTheOldFile)
{
    TempFolder dir;
    const auto path = dir / "List.txt";
    WriteBytes(path, "old content");
    // The file size limit stands in for a full disk: write() fails with EFBIG.
    const int code = RunInChild([&] {
        // Set inside the child, because the limit would otherwise hold for every later write of
        // the test process.
        test::LimitFileSize(1024);
        try {
            ReplaceFileContent(path, std::string(4096, 'x'));
        } catch (const EWriteError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    // The new content is four times the limit, so a write straight into the file would have
    // damaged the old text before failing.
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"List.txt"});
}

// A folder that takes no new file, as a medium's folder copied with its
// rights may be: a writable file in it is written in place, keeping its
// mode, owner and links; a read-only file or a missing one is refused.
TEST(ReplaceFileContent, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    TempFolder dir;
    // The child may run as another user, who has to be able to pass through this folder to reach
    // the locked one.
    chmod(dir.path().c_str(), 0755);
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    struct Case {
        const char* name;
        mode_t mode;         // 0: no such file
        std::string written; // what the write is given
        std::string after;
        bool refused;
    };
    const std::string tooBig(2000, 'x'); // past the child's file size limit
    // The writable files grant writing to their owner and to others, so they suit whichever user
    // the child ends up as. The shorter text checks truncation: "n" written over "old text"
    // without it would leave "nld text". The oversized one must fail with the old text intact.
    const Case cases[] = {
        {"writable.txt", 0646, "new text", "new text", false}, {"shorter.txt", 0666, "n", "n", false},
        {"readonly.txt", 0444, "new text", "old text", true},  {"missing.txt", 0, "new text", "", true},
        {"full.txt", 0666, tooBig, "old text", true},
    };
    for (const Case& c : cases) {
        if (c.mode) {
            WriteBytes(locked / c.name, "old text");
            chmod((locked / c.name).c_str(), c.mode);
        }
    }
    // A second name for the same file, outside the locked folder. Had the content gone into a new
    // file, this name would still show the old text.
    std::filesystem::create_hard_link(locked / "writable.txt", dir / "link.txt");
    // Done after the files are made, since from here on the folder accepts no new names.
    chmod(locked.c_str(), 0555);

    const int code = RunInChild([&] {
        // Root is not held back by permission bits, so the refusals can only be seen as an
        // ordinary user.
        if (!test::BecomeOrdinaryUser())
            return test::kCannotDropRoot;
        test::LimitFileSize(1024);
        int wrong = 0;
        for (const Case& c : cases) {
            bool refused = false;
            try {
                ReplaceFileContent(locked / c.name, c.written);
            } catch (const CatalogError&) {
                refused = true;
            }
            // Adds one for each case whose outcome differs from the table, so an exit code of 0
            // means they all agreed.
            wrong += refused != c.refused;
        }
        return wrong;
    });
    // The skip is issued by the parent, because one raised in the child would not reach this
    // process's test result.
    if (code == test::kCannotDropRoot)
        GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    EXPECT_EQ(code, 0) << "writes refused or let through against the table";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadBytes(locked / c.name), c.after);
        if (c.mode) {
            EXPECT_EQ(ModeOf(locked / c.name), c.mode);
        }
    }
    EXPECT_EQ(ReadBytes(dir / "link.txt"), "new text") << "the hard link was cut off";
    // Neither a temporary file nor missing.txt may have appeared.
    EXPECT_EQ(Listing(locked), (std::vector<std::string>{"full.txt", "readonly.txt", "shorter.txt", "writable.txt"}));
}

} // namespace
} // namespace catalog
