// disc-catalog-check: finds every broken entry of a medium's catalog.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"

namespace {

std::wstring Wide(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Arguments()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

// UTF-8 text to a console through its wide-character output, so Cyrillic
// reads right whatever the console's code page (866 on a Russian Windows);
// to a pipe or a file, the UTF-8 bytes as they are.
void Write(DWORD stream, std::string_view utf8)
{
    const HANDLE handle = GetStdHandle(stream);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        // Older consoles take a limited buffer per call; a piece never ends
        // between the two halves of a surrogate pair.
        constexpr std::size_t kPiece = 8192;
        const std::wstring wide = Wide(utf8);
        for (std::size_t at = 0; at < wide.size();) {
            std::size_t size = std::min(kPiece, wide.size() - at);
            if (at + size < wide.size() && IS_HIGH_SURROGATE(wide[at + size - 1]))
                --size;
            if (!WriteConsoleW(handle, wide.data() + at, DWORD(size), &written, nullptr))
                return;
            at += size;
        }
    } else {
        WriteFile(handle, utf8.data(), DWORD(utf8.size()), &written, nullptr);
    }
}

} // namespace

int main()
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = check::RunCheckProgram(Arguments(), out, err);
    Write(STD_OUTPUT_HANDLE, out.str());
    Write(STD_ERROR_HANDLE, err.str());
    return status;
}
