// The file services on Windows, through the wide Win32 calls.
#include "platform/files.h"

#include "catalog/drivepart.h"
#include "catalog/errors.h"
#include "platform/win32.h"

#include <windows.h>

#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {

DWORD AttributesOf(const fs::path& path)
{
    return GetFileAttributesW(path.c_str());
}

} // namespace

bool FileExists(const fs::path& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const fs::path& path)
{
    const DWORD attributes = AttributesOf(path);
    // The invalid value has every bit set, the directory bit included, so without the first test a
    // missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateFolder(const fs::path& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr))
        return;
    // Read at once, because FolderExists makes a system call that may overwrite the last error.
    const DWORD error = GetLastError();
    // Only a folder of that name is accepted; a file there is still an error.
    if (error == ERROR_ALREADY_EXISTS && FolderExists(path))
        return;
    throw catalog::EInOutError(catalog::WindowsErrorText(error));
}

void CreateEmptyFile(const fs::path& path)
{
    // CREATE_NEW fails when the name exists, so no content is lost.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw catalog::EInOutError(catalog::WindowsErrorText(GetLastError()));
    CloseHandle(file);
}

fs::path ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        // A path that fits returns its length without the terminator, below the buffer size. A cut
        // one returns the full size, so 260 characters grow to 520 and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path);
        }
        path.resize(path.size() * 2);
    }
}

// "C:" alone names the current folder of drive C, not its root, so the drive
// root gets its backslash; a share ("\\server\share") is its own root.
fs::path MediumRoot(const fs::path& executable)
{
    // make_preferred changes the path in place, hence the copy. The result needs a name of its own
    // because bytes looks into its buffer.
    const std::u8string utf8 = fs::path(executable).make_preferred().u8string();
    const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    const std::string_view drive = catalog::DrivePart(bytes);
    std::u8string root(reinterpret_cast<const char8_t*>(drive.data()), drive.size());
    if (root.size() == 2 && root[1] == u8':')
        root += u8'\\';
    return fs::path(root);
}

} // namespace platform
