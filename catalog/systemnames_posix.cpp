// Linux names are bytes; they are shown as UTF-8 when they are, else as the
// Windows-1251 bytes a copied Windows medium holds.
#include "systemnames.h"

#include "cp1251.h"
#include "errors.h"

namespace catalog {

std::string SpellingOf(const std::filesystem::path& path)
{
    return path.native();
}

std::filesystem::path PathOfSpelling(std::string_view spelling)
{
    return std::filesystem::path(std::string(spelling));
}

std::string DisplayPath(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    if (IsUtf8(bytes))
        return bytes;
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes.find('/', start);
        const std::string_view name = std::string_view(bytes).substr(start, end - start);
        shown += IsUtf8(name) ? std::string(name) : DecodeCp1251(name);
        if (end == std::string::npos)
            return shown;
        shown += '/';
        start = end + 1;
    }
}

std::string SystemErrorText(int errorNumber)
{
    return std::generic_category().message(errorNumber);
}

std::string ErrorText(const std::error_code& error)
{
    return error.message();
}

bool SystemIgnoresCase()
{
    return false;
}

} // namespace catalog
