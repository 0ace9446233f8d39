#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the settings file holds its text. A file saved as "Unicode" by a
// Windows editor starts with the UTF-16 little-endian byte order mark, and the
// profile functions then read and write it as UTF-16; any other file is
// Windows-1251 bytes.
namespace catalog::ini {

enum class FileForm { Ansi, Utf16 };

// The first bytes of a UTF-16 file.
inline constexpr std::string_view kUtf16Mark = "\xFF\xFE";

FileForm FormOf(std::string_view fileBytes);

// The text the store parses. A UTF-16 file gives one byte for each of its
// 16-bit units after the mark: the unit's Windows-1251 byte, or 0x98 (the
// byte the code page leaves unassigned) for a character it lacks, so offsets
// map one to one and no character the code page lacks can match a name.
std::string ParsedText(FileForm form, std::string_view fileBytes);

// Where an offset of the parsed text lies in the file's bytes.
std::size_t FileOffset(FileForm form, std::size_t textOffset);

// The file's bytes for Windows-1251 text the store writes.
std::string FileBytesFor(FileForm form, std::string_view text);

} // namespace catalog::ini
