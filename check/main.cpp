// disc-catalog-check: finds every broken entry of a medium's catalog.
#include <iostream>
#include <string>
#include <vector>

#include "program.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

// The arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(utf8));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace
#else
namespace {

std::vector<std::string> Arguments(int argc, char** argv)
{
    return {argv + 1, argv + argc};
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The findings are UTF-8; the console shows them right in that code page.
    SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
    return check::RunCheckProgram(Arguments(argc, argv), std::cout, std::cerr);
}
