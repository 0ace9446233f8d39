#pragma once

#include <string>
#include <string_view>

// A settings file as a Windows editor saves it as "Unicode": the
// little-endian UTF-16 byte order mark, then the text's units.
inline std::string Utf16File(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text)
        bytes.append({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    return bytes;
}
