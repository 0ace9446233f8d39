/*
 * Wraps three Win32 calls so that callers get an optional or a bool instead of handles and error
 * codes.
 */
#include "platform/win32.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace fs = std::filesystem;

namespace platform::win32 {

std::optional<std::uint32_t> FindAttributeWord(const fs::path& path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    // Failure is INVALID_HANDLE_VALUE here, not null, and there is then no search to close.
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(search);
    return found.dwFileAttributes;
}

bool ShellOpen(void* window, const fs::path& target)
{
    const HINSTANCE result = ShellExecuteW(static_cast<HWND>(window), L"open", target.c_str(), nullptr, nullptr,
                                           SW_RESTORE);
    // Values above 32 mean success; lower ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool PlayWave(const fs::path& name)
{
    // With neither SND_FILENAME nor SND_ALIAS given, a system sound alias of this name is tried
    // before a file.
    return PlaySoundW(name.c_str(), nullptr, SND_ASYNC) != FALSE;
}

} // namespace platform::win32
