// The Win32 services under a real Windows API (Wine in CI).
#include "platform/files.h"
#include "platform/win32.h"

#include "catalog/errors.h"
#include "tests/support/tempfolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The probe is looked up beside the running test program. The current folder can't serve for this,
// because the tests below use relative names that resolve in their temporary folder.
fs::path TestProgramFolder()
{
    wchar_t name[MAX_PATH];
    GetModuleFileNameW(nullptr, name, MAX_PATH);
    return fs::path(name).parent_path();
}

bool IsUtf8(const std::string& text)
{
    // With MB_ERR_INVALID_CHARS one malformed sequence makes the conversion return 0. No output
    // buffer is given, so the call only counts characters. An empty text also counts 0 and so
    // yields false.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                               0) > 0;
}

// The message of the EInOutError that `create` throws, or "no error".
template <typename Create>
std::string InOutErrorOf(Create create)
{
    // Only EInOutError is turned into text. An exception of another type passes through and fails
    // the calling test.
    try {
        create();
    } catch (const catalog::EInOutError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Win32AttributeWord, IsWhatTheFileSystemHolds)
{
    TempMedium folder;
    WriteBytes(folder / "catalog.exe", "MZ");
    const fs::path program = folder / "catalog.exe";

    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is not combined with the others. The
    // last state lacks the read-only bit, which leaves the file deletable for the folder's
    // cleanup.
    const DWORD states[] = {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY,
                            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_ARCHIVE};
    for (const DWORD state : states) {
        ASSERT_TRUE(SetFileAttributesW(program.c_str(), state));
        const auto word = platform::win32::FindAttributeWord(program);
        ASSERT_TRUE(word.has_value()) << std::hex << state;
        // The whole word is compared with what Windows reports now, not with `state`, because the
        // file system may hold other bits than those requested. The read-only bit alone must
        // follow `state`.
        EXPECT_EQ(*word, GetFileAttributesW(program.c_str())) << std::hex << state;
        EXPECT_EQ(*word & FILE_ATTRIBUTE_READONLY, state & FILE_ATTRIBUTE_READONLY) << std::hex << state;
        EXPECT_EQ(*word & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
    // value_or(0) turns a folder that isn't found into a failed comparison instead of an
    // exception.
    EXPECT_EQ(platform::win32::FindAttributeWord(folder.path()).value_or(0) & FILE_ATTRIBUTE_DIRECTORY,
              FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(platform::win32::FindAttributeWord(folder / "missing.exe"), std::nullopt);
}

TEST(Win32AttributeWord, FindsAProgramWhoseFolderNameIsOutsideTheCodePage)
{
    TempMedium folder;
    // Windows-1251 has the Cyrillic letters but not the two Chinese characters, so a path
    // converted through that code page would name another folder and the program would not be
    // found.
    const fs::path program = folder / L"\u4e2d\u6587 \u041a\u0430\u0442\u0430\u043b\u043e\u0433" / "catalog.exe";
    fs::create_directories(program.parent_path());
    WriteBytes(program, "MZ");
    EXPECT_TRUE(platform::win32::FindAttributeWord(program).has_value());
}

TEST(Win32Files, ExistenceTellsFilesFromFolders)
{
    TempMedium folder;
    fs::create_directories(folder / "Autorun");
    WriteBytes(folder / "Autorun" / "List.txt", "");
    EXPECT_TRUE(platform::FileExists("Autorun\\List.txt"));
    EXPECT_FALSE(platform::FileExists("Autorun"));
    EXPECT_TRUE(platform::FolderExists("Autorun"));
    EXPECT_FALSE(platform::FolderExists("Autorun\\List.txt"));
    EXPECT_FALSE(platform::FileExists("missing"));
    EXPECT_FALSE(platform::FolderExists("missing"));
}

TEST(Win32Files, CreatesFoldersAndEmptyFiles)
{
    TempMedium folder;
    platform::CreateFolder("Autorun");
    EXPECT_TRUE(platform::FolderExists("Autorun"));
    EXPECT_NO_THROW(platform::CreateFolder("Autorun")); // there already: nothing to do

    // A file is only ever made new; one that is there already stays as it is.
    WriteBytes(folder / "Autorun" / "List.txt", "old");
    EXPECT_THROW(platform::CreateEmptyFile("Autorun\\List.txt"), catalog::EInOutError);
    platform::CreateEmptyFile("Autorun\\setting.ini");
    // Read after the refused creation, so emptying the file before throwing would show here.
    EXPECT_EQ(ReadBytes(folder / "Autorun" / "List.txt"), "old");
    EXPECT_TRUE(platform::FileExists("Autorun\\setting.ini"));
    EXPECT_EQ(fs::file_size(folder / "Autorun" / "setting.ini"), 0u);
}

TEST(Win32Files, CreationFailuresCarryTheSystemsTextAsUtf8)
{
    TempMedium folder;
    // This one file blocks two of the calls below: a folder can't take its name, and no file can
    // be created beneath it.
    WriteBytes(folder / "Autorun", "a file in the folder's place");
    const std::string failures[] = {
        InOutErrorOf([] { platform::CreateFolder("missing\\Autorun"); }),
        InOutErrorOf([] { platform::CreateFolder("Autorun"); }),
        InOutErrorOf([] { platform::CreateEmptyFile("missing\\List.txt"); }),
        InOutErrorOf([] { platform::CreateEmptyFile("Autorun\\List.txt"); }),
    };
    for (const std::string& message : failures) {
        EXPECT_NE(message, "no error");
        EXPECT_FALSE(message.empty());
        EXPECT_TRUE(IsUtf8(message)) << message;
        // Windows message texts commonly end with a line break, which must be gone before the text
        // is shown.
        EXPECT_NE(message.back(), '\n');
    }
    // The missing parent folder is the one failure tied to an exact error code; the others are
    // checked for form only.
    EXPECT_EQ(failures[0], catalog::WindowsErrorText(ERROR_PATH_NOT_FOUND));
}

TEST(Win32MediumRoot, IsTheRootOfTheDriveOrTheShare)
{
    struct Case {
        const wchar_t* executable;
        const wchar_t* root;
    };
    // A drive root keeps its final backslash, while a share root has none. Slashes become
    // backslashes and the drive letter keeps its case: "d:/Soft/catalog.exe" gives "d:\".
    const Case cases[] = {
        {L"D:\\catalog.exe", L"D:\\"},
        {L"D:\\Soft\\Disc\\catalog.exe", L"D:\\"},
        {L"d:/Soft/catalog.exe", L"d:\\"}, // the form Qt gives
        {L"\\\\server\\share\\Disc\\catalog.exe", L"\\\\server\\share"},
        {L"//server/share/catalog.exe", L"\\\\server\\share"},
        {L"\\\\\u0441\u0435\u0440\u0432\u0435\u0440\\\u0434\u0438\u0441\u043a\\catalog.exe",
         L"\\\\\u0441\u0435\u0440\u0432\u0435\u0440\\\u0434\u0438\u0441\u043a"},
    };
    // Compared as text, since path comparison may take different separators as equal and hide a
    // wrong slash.
    for (const Case& c : cases)
        EXPECT_EQ(platform::MediumRoot(c.executable).wstring(), c.root) << fs::path(c.executable);
}

// Waits for the probe's trace, which appears once the started program ran.
std::optional<std::wstring> WaitForProbe(const fs::path& trace)
{
    // 300 attempts with pauses of 100 ms give a slow start about 30 seconds.
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (fs::exists(trace)) {
            // The probe renames its finished file into place, so a trace that exists is complete.
            // It holds UTF-16 without a final zero, hence the length from the byte count: 40 bytes
            // make 20 characters.
            const std::string bytes = ReadBytes(trace);
            return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

TEST(Win32Shell, StartsARelativeTargetInTheCurrentFolder)
{
    TempMedium folder;
    fs::create_directories(folder / "Soft Dir");
    // Both the folder and the program have a blank in their names, so the target must reach the
    // shell as one piece.
    fs::copy_file(TestProgramFolder() / "opened_probe.exe", folder / "Soft Dir" / "setup tool.exe");

    ASSERT_TRUE(platform::win32::ShellOpen(nullptr, "Soft Dir\\setup tool.exe"));
    // The trace lands in the folder the program was started in. Had it started in "Soft Dir",
    // nothing would appear here and the wait would run out.
    const auto startedIn = WaitForProbe(folder / "opened.txt");
    ASSERT_TRUE(startedIn.has_value()) << "the program did not start";
    // Compares the folders themselves, so a different spelling of the same path still matches.
    EXPECT_TRUE(fs::equivalent(*startedIn, folder.path()));
}

TEST(Win32Shell, NeitherSplitsTheTargetNorFindsWhatIsMissing)
{
    TempMedium folder;
    fs::copy_file(TestProgramFolder() / "opened_probe.exe", folder / "setup.exe");

    // setup.exe exists, so cutting the target at the blank would start it. The whole text has to
    // be taken as a file name, and no such file exists.
    EXPECT_FALSE(platform::win32::ShellOpen(nullptr, "setup.exe /silent"));
    EXPECT_FALSE(platform::win32::ShellOpen(nullptr, "missing.exe"));
    EXPECT_FALSE(fs::exists(folder / "opened.txt"));
}

} // namespace
