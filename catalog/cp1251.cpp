/*
 * Converts between the one-byte Windows-1251 code page and UTF-8, and folds case in the code page.
 * Decoding looks a byte up in the high-half table and writes its character as UTF-8; encoding
 * reads one UTF-8 character at a time and searches the same table sorted by character. The strict
 * and the lossy encoder share one loop. Lower case is worked out on characters once and kept as a
 * table over bytes, so folding needs no conversion.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace catalog {
namespace {

// Characters of the bytes 0x80-0xFF; the bytes below are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

// Total over the 256 byte values: 0x98, which the code page leaves unassigned, stands for U+0098,
// so decoding never fails.
char32_t CharOf(unsigned char byte)
{
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

std::optional<unsigned char> ByteOf(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    // The high half sorted by character, for a binary search.
    static const auto sorted = [] {
        std::array<std::pair<char32_t, unsigned char>, 128> pairs{};
        for (unsigned i = 0; i < 128; ++i)
            pairs[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    // Pairs order by character first, and the zero byte is below each stored one, so the bound
    // lands on the pair for this character if there is one.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), std::pair<char32_t, unsigned char>{c, 0});
    if (it == sorted.end() || it->first != c)
        return std::nullopt;
    return it->second;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else { // the code page holds nothing beyond the Basic Multilingual Plane
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct Utf8Char {
    char32_t value;
    std::size_t length;
};

// The well-formed character at `pos`, or nothing for an invalid sequence
// (stray continuation byte, truncation, overlong form, surrogate, > U+10FFFF).
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return Utf8Char{lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length; `minimum` is the smallest character that needs
    // it, so C1 81, which would spell U+0041 in two bytes, is refused below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checked before the continuation bytes are read, so the loop stays inside the text.
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return Utf8Char{value, length};
}

// Encodes up to the first character the code page lacks, or replaces every
// such character (an invalid byte counts as one) when a replacement is given.
EncodeResult Encode(std::string_view utf8, std::optional<char> replacement)
{
    EncodeResult result;
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = DecodeUtf8At(utf8, pos);
        const auto byte = c ? ByteOf(c->value) : std::nullopt;
        if (byte) {
            result.bytes += static_cast<char>(*byte);
        } else if (replacement) {
            result.bytes += *replacement;
        } else {
            result.badOffset = pos;
            // The bytes encoded so far stay in the result; for an invalid sequence the bad
            // character is the raw byte at that offset.
            result.badChar = c ? c->value : static_cast<unsigned char>(utf8[pos]);
            return result;
        }
        // A well-formed character is passed whole, an invalid byte alone: with a replacement
        // given, U+4E2D in three bytes yields one replacement, but its first two bytes at the end
        // of the text yield two.
        pos += c ? c->length : 1;
    }
    return result;
}

// Lower case of a letter of the code page: ASCII, Russian and the other
// Cyrillic letters of the high half.
char32_t LowerChar(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    // These capitals stand 0x50 before their small letters: U+0401 becomes U+0451.
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    if (c == 0x0490)
        return 0x0491;
    return c;
}

const std::array<char, 256>& LowerTable()
{
    static const auto table = [] {
        std::array<char, 256> lower{};
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = ByteOf(LowerChar(CharOf(static_cast<unsigned char>(b))));
            // Each small letter that LowerChar gives for a character of this table is in the code
            // page too, and the other characters map to themselves, so the optional is never
            // empty. A change to LowerChar must keep this.
            lower[b] = static_cast<char>(*byte);
        }
        return lower;
    }();
    return table;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

} // namespace

std::string DecodeCp1251(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        AppendUtf8(out, CharOf(static_cast<unsigned char>(byte)));
    return out;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto c = DecodeUtf8At(bytes, pos);
        if (!c)
            return false;
        pos += c->length;
    }
    return true;
}

EncodeResult EncodeCp1251(std::string_view utf8)
{
    return Encode(utf8, std::nullopt);
}

std::string EncodeCp1251Lossy(std::string_view utf8, char replacement)
{
    return Encode(utf8, replacement).bytes;
}

char LowerCp1251(char byte)
{
    // Where char is signed, bytes from 0x80 up are negative, so the index is taken unsigned.
    return LowerTable()[static_cast<unsigned char>(byte)];
}

std::string LowerCp1251(std::string_view bytes)
{
    std::string lower(bytes);
    for (char& byte : lower)
        byte = LowerCp1251(byte);
    return lower;
}

bool EqualsIgnoreCaseCp1251(std::string_view a, std::string_view b)
{
    // Giving both ends makes texts of different length unequal instead of reading past the
    // shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerCp1251(x) == LowerCp1251(y); });
}

// Bytes from 0x80 up must match exactly. AsciiCaseHash folds the same letters, so names equal here
// share a hash.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace catalog
