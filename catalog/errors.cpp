#include "errors.h"

#include <system_error>

#include "cp1251.h"

namespace catalog {

EIniFileException::EIniFileException(const std::string& path)
    : CatalogError("Unable to write to " + path)
{
}

ETreeViewError::ETreeViewError(int level, std::string_view itemBytes)
    : CatalogError("Invalid level (" + std::to_string(level) + ") for item \"" +
                   DecodeCp1251(itemBytes) + "\"")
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

EWriteError::EWriteError() : CatalogError("Stream write error") {}

EInvalidOperation::EInvalidOperation() : CatalogError("Text exceeds memo capacity") {}

EInvalidFileName::EInvalidFileName(const std::string& name)
    : CatalogError("Недопустимое имя файла \"" + name +
                   "\": имя не может быть пустым, \".\" или \"..\" и не может содержать \\ или /")
{
}

std::string WithFinalPeriod(std::string_view message)
{
    std::string result(message);
    // Bytes of non-ASCII UTF-8 characters are all above ".", so comparing the
    // last byte gives the same answer as comparing the last character.
    if (result.empty() || static_cast<unsigned char>(result.back()) > '.')
        result += '.';
    return result;
}

std::string SystemErrorText(int errorNumber)
{
    return std::generic_category().message(errorNumber);
}

} // namespace catalog
