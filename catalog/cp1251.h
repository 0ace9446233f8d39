#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Windows-1251 is the code page of every catalog file. These convert between
// its bytes and UTF-8 display text.
namespace catalog {

// Every byte maps to one character. The unassigned byte 0x98 maps to U+0098,
// so decoding and then encoding gives back the same bytes.
std::string DecodeCp1251(std::string_view bytes);

struct EncodeResult {
    std::string bytes;
    // Offset in the UTF-8 input of the first character that has no byte in
    // the code page (or of invalid UTF-8); npos when all of it was encoded.
    std::size_t badOffset = std::string_view::npos;
    char32_t badChar = 0;
    bool ok() const { return badOffset == std::string_view::npos; }
};

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Encodes UTF-8 text; stops at the first character the code page lacks.
EncodeResult EncodeCp1251(std::string_view utf8);

// Encodes UTF-8 text, putting `replacement` for every character the code page
// lacks and for every byte of invalid UTF-8.
std::string EncodeCp1251Lossy(std::string_view utf8, char replacement = '?');

// Letter case folding over Windows-1251 bytes: ASCII and Cyrillic letters.
char LowerCp1251(char byte);
std::string LowerCp1251(std::string_view bytes);
bool EqualsIgnoreCaseCp1251(std::string_view a, std::string_view b);

// ASCII-only folding, as the profile functions compare section and key names.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

} // namespace catalog
