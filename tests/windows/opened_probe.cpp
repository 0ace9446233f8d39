// Started by the shell tests: writes "opened.txt" into its working folder,
// holding that folder's path, so a test can see that and where it started.
#include <windows.h>

int main()
{
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    const HANDLE file = CreateFileW(L"opened.txt.part", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, folder, length * sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);
    // Appears whole or not at all.
    return MoveFileW(L"opened.txt.part", L"opened.txt") ? 0 : 1;
}
