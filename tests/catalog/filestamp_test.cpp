/*
 * Checks the stamps by which a file is recognised as unchanged. The first test takes the stamp an
 * append or a replacement returns and shows that another write alters it; the second shows that
 * FileAppender refuses a file whose stamp is not the expected one and can go on once it is given
 * the current stamp.
 */
#include "catalog/filestamp.h"

#include <gtest/gtest.h>

#include "catalog/fileio.h"
#include "testutil.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;

// The store trusts its copy of a file it wrote itself while the stamp stays
// the one its write left, so that stamp must change with any later write.
TEST(WrittenStamp, AnyLaterWriteChangesTheStampAWriteLeft)
{
    struct Case {
        const char* name;
        WrittenStamp (*write)(const fs::path&);
        std::string after;
    };
    const Case cases[] = {
        {"append",
         [](const fs::path& p) {
             // The stamp is taken just before the call, so the append finds the file it expects.
             const AppendResult result = AppendIfUnchanged(p, StampOf(p), "k=1\r\n");
             EXPECT_TRUE(result.appended);
             return WrittenStamp{result.stamp, result.stampUnique};
         },
         "[A]\r\nk=1\r\n"},
        {"replace", [](const fs::path& p) { return ReplaceFileContent(p, "[A]\r\nk=1\r\n"); }, "[A]\r\nk=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path path = dir / "setting.ini";
        WriteBytes(path, "[A]\r\n");

        const WrittenStamp written = c.write(path);
        EXPECT_EQ(ReadBytes(path), c.after);
        EXPECT_EQ(written.stamp, StampOf(path));
        // The comparison below relies on this: without a unique stamp, a second write at once
        // could leave the same one.
        ASSERT_TRUE(written.unique);

        // Old and new content are both 10 bytes, so the size cannot give the change away.
        WriteBytes(path, "[A]\r\nk=2\r\n"); // in place, same size, at once
        EXPECT_NE(StampOf(path), written.stamp);
    }
}

TEST(FileAppender, WritesNothingToAFileThatIsNotTheOneExpected)
{
    struct Case {
        const char* name;
        void (*change)(const fs::path&);
        std::string after;
    };
    // The replacement has the same bytes and size, so only the rest of the stamp can reveal it. An
    // appender writing through its open handle would add the key to the old file, no longer found
    // under this path.
    const Case cases[] = {
        {"grown meanwhile", [](const fs::path& p) { WriteBytes(p, "[A]\r\nj=2\r\n"); }, "[A]\r\nj=2\r\n"},
        {"replaced by the same bytes", [](const fs::path& p) { ReplaceFileContent(p, "[A]\r\n"); }, "[A]\r\n"},
        {"removed", [](const fs::path& p) { fs::remove(p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path path = dir / "setting.ini";
        WriteBytes(path, "");
        // An appender that wrote before keeps the file open.
        FileAppender appender;
        ASSERT_TRUE(appender.Append(path, StampOf(path), "[A]\r\n").appended);
        const FileStamp seen = StampOf(path);
        c.change(path);

        EXPECT_FALSE(appender.Append(path, seen, "k=1\r\n").appended);
        EXPECT_EQ(ReadBytes(path), c.after);
        // A refusal must not leave the appender stuck: with the current stamp it has to append to
        // the file now at the path. After the removal there is none to try.
        if (fs::exists(path)) {
            EXPECT_TRUE(appender.Append(path, StampOf(path), "k=3\r\n").appended);
            EXPECT_EQ(ReadBytes(path), c.after + "k=3\r\n");
        }
    }
}

} // namespace
} // namespace catalog
