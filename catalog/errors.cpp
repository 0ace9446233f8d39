/*
 * Builds the display text of the failures. Each constructor composes its whole message at once and
 * hands it to CatalogError, so a handler needs only what(). Paths and reasons go in as given and
 * must already be UTF-8, while item bytes are decoded first.
 */
#include "errors.h"

#include <system_error>

#include "cp1251.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace catalog {

EIniFileException::EIniFileException(const std::string& path)
    : CatalogError("Unable to write to " + path)
{
}

ETreeViewError::ETreeViewError(int level, std::string_view itemBytes)
    : CatalogError("Invalid level (" + std::to_string(level) + ") for item \"" + DecodeCp1251(itemBytes) + "\"")
{
}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : CatalogError("Cannot open file \"" + path + "\". " + reason)
{
}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : CatalogError("Cannot create file \"" + path + "\". " + reason)
{
}

EWriteError::EWriteError()
    : CatalogError("Stream write error")
{
}

EInvalidOperation::EInvalidOperation()
    : CatalogError("Text exceeds memo capacity")
{
}

EInvalidFileName::EInvalidFileName(const std::string& name)
    : CatalogError("Недопустимое имя файла \"" + name +
                   "\": имя не может быть пустым, \".\" или \"..\" и не может содержать \\ или /")
{
}

// "Done?" gains a period because "?" sorts after ".", while "Done!" stays as it is; empty text
// becomes ".".
std::string WithFinalPeriod(std::string_view message)
{
    std::string result(message);
    // Bytes of non-ASCII UTF-8 characters are all above ".", so comparing the
    // last byte gives the same answer as comparing the last character.
    if (result.empty() || static_cast<unsigned char>(result.back()) > '.')
        result += '.';
    return result;
}

#ifdef _WIN32
std::string WindowsErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    // System messages may hold placeholders such as %1; with no arguments passed, they must be
    // left unexpanded.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length ? std::wstring(text, length) : L"Error " + std::to_wstring(code);
    // FormatMessageW allocated this buffer, so it is freed here once copied. On failure text is
    // still null, which LocalFree accepts.
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
        wide.pop_back();
    // The first call only measures. The explicit length leaves the terminator out of the count, so
    // the string gets exactly the converted bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}
#endif

} // namespace catalog
