#include "platform/win32.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace fs = std::filesystem;

namespace platform::win32 {

std::optional<std::uint32_t> FindAttributeWord(const fs::path& path)
{
    WIN32_FIND_DATAW found {};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(search);
    return found.dwFileAttributes;
}

bool ShellOpen(void* window, const fs::path& target)
{
    const HINSTANCE result = ShellExecuteW(static_cast<HWND>(window), L"open", target.c_str(),
                                           nullptr, nullptr, SW_RESTORE);
    // Values above 32 mean success; lower ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool PlayWave(const fs::path& name)
{
    return PlaySoundW(name.c_str(), nullptr, SND_ASYNC) != FALSE;
}

std::string ErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length ? std::wstring(text, length) : L"Error " + std::to_wstring(code);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
        wide.pop_back();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

} // namespace platform::win32
