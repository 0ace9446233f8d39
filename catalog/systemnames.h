#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names between the catalog's bytes (Windows-1251) and the system's own
// spelling of them: UTF-16 on Windows; bytes on Linux, where a name that is
// not UTF-8 is taken as Windows-1251 bytes, the way a Windows medium copied
// byte for byte keeps them. Each system's half lives in its own file.
namespace catalog {

// A name or path as the system spells it, as one byte string: UTF-8 on
// Windows, the name's own bytes on Linux.
std::string SpellingOf(const std::filesystem::path& path);
std::filesystem::path PathOfSpelling(std::string_view spelling);

// The name the system gives a catalog name written as is: its text in the
// system's form (UTF-8 bytes on Linux).
std::filesystem::path SystemNameOf(std::string_view cp1251);

// The catalog's bytes of a spelling (see SpellingOf); nothing when the code
// page lacks one of its characters, so no catalog file can name it.
std::optional<std::string> CatalogNameOf(std::string_view spelling);

// The path as display text (UTF-8) for messages and windows: in the
// system's form (backslashes on Windows); on Linux each name that is not
// UTF-8 decoded from Windows-1251.
std::string DisplayPath(const std::filesystem::path& path);

// Whether the file system itself finds a name without regard to letter case.
bool SystemIgnoresCase();

} // namespace catalog
