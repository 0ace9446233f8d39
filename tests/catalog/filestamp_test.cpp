#include "catalog/filestamp.h"

#include <gtest/gtest.h>

#include "catalog/fileio.h"
#include "testutil.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(AppendIfUnchanged, AppendsAndLeavesAStampThatAnyLaterWriteChanges)
{
    TempDir dir;
    const fs::path path = dir / "setting.ini";
    WriteBytes(path, "[A]\r\n");

    const AppendResult result = AppendIfUnchanged(path, StampOf(path), "k=1\r\n");
    EXPECT_TRUE(result.appended);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=1\r\n");
    EXPECT_EQ(result.stamp, StampOf(path));
    ASSERT_TRUE(result.stampUnique);

    WriteBytes(path, "[A]\r\nk=2\r\n");  // in place, same size, at once
    EXPECT_NE(StampOf(path), result.stamp);
}

TEST(AppendIfUnchanged, WritesNothingToAFileThatIsNotTheOneExpected)
{
    struct Case {
        const char* name;
        void (*change)(const fs::path&);
        std::string after;
    };
    const Case cases[] = {
        {"grown meanwhile", [](const fs::path& p) { WriteBytes(p, "[A]\r\nj=2\r\n"); }, "[A]\r\nj=2\r\n"},
        {"replaced by the same bytes", [](const fs::path& p) { ReplaceFileContent(p, "[A]\r\n"); }, "[A]\r\n"},
        {"removed", [](const fs::path& p) { fs::remove(p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "setting.ini";
        WriteBytes(path, "[A]\r\n");
        const FileStamp seen = StampOf(path);
        c.change(path);

        EXPECT_FALSE(AppendIfUnchanged(path, seen, "k=1\r\n").appended);
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

} // namespace
} // namespace catalog
