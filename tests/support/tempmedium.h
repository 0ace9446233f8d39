#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

#include "tempfolder.h"

// A path as display text, whatever the system's code page.
inline QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// UTF-8 source text as the Windows-1251 bytes the catalog files hold.
std::string Cp(std::string_view utf8);
