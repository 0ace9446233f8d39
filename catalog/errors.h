#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// The failures a handler can meet. Messages are display text in UTF-8; the
// catalog's own bytes (entry texts) are decoded from Windows-1251 before they
// go into a message.
namespace catalog {

class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Unable to write to %s"
class EIniFileException : public CatalogError {
public:
    explicit EIniFileException(const std::string& path);
};

// "Invalid level (%d) for item "%s""
class ETreeViewError : public CatalogError {
public:
    ETreeViewError(int level, std::string_view itemBytes);
};

// "Cannot open file "%s". %s"
class EFOpenError : public CatalogError {
public:
    EFOpenError(const std::string& path, const std::string& reason);
};

// "Cannot create file "%s". %s"
class EFCreateError : public CatalogError {
public:
    EFCreateError(const std::string& path, const std::string& reason);
};

// "Stream write error"
class EWriteError : public CatalogError {
public:
    EWriteError();
};

// "Text exceeds memo capacity"
class EInvalidOperation : public CatalogError {
public:
    EInvalidOperation();
};

// The system's own text for a failed folder or file creation.
class EInOutError : public CatalogError {
public:
    using CatalogError::CatalogError;
};

// A new name for a file that is empty, "." or "..", or holds "\" or "/":
// it would not name a file of the same folder.
class EInvalidFileName : public CatalogError {
public:
    explicit EInvalidFileName(const std::string& name);
};

// The message as the standard error box shows it: a "." is added unless the
// text already ends with "." or with a character that sorts before it.
std::string WithFinalPeriod(std::string_view message);

// The system's text for an errno value.
std::string SystemErrorText(int errorNumber);

// The system's text for a failure the standard library reports, in the
// system's language.
std::string ErrorText(const std::error_code& error);

#ifdef _WIN32
// The system's text for a Windows error code, as UTF-8 whatever the system's
// code page, without the line break it ends with.
std::string WindowsErrorText(unsigned long code);
#endif

} // namespace catalog
