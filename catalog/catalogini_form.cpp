#include "catalogini_form.h"

#include <array>
#include <vector>

#include "cp1251.h"

namespace catalog::ini {

namespace {

constexpr unsigned char kNoCharacter = 0x98;

// The UTF-16 unit of every Windows-1251 byte, and back. The way back, one
// byte for each of the 65,536 units, is made on the heap at first use: as a
// static array the Windows program carried its 64 KB in the file.
struct CodeTables {
    std::array<char16_t, 256> unitOf{};
    std::vector<unsigned char> byteOf = std::vector<unsigned char>(0x10000, kNoCharacter);

    CodeTables()
    {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const std::string utf8 = DecodeCp1251(std::string(1, static_cast<char>(byte)));
            const auto unit = static_cast<char16_t>(Utf8Unit(utf8));
            unitOf[byte] = unit;
            byteOf[unit] = static_cast<unsigned char>(byte);
        }
    }

    // Every character of the code page lies in the basic plane: three bytes at most.
    static char32_t Utf8Unit(std::string_view utf8)
    {
        // The unsigned cast stops bytes from 0x80 up being sign-extended. For example, D0 90 gives
        // 0x10 << 6 | 0x10 = 0x410.
        const auto at = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
        if (utf8.size() == 1)
            return at(0);
        if (utf8.size() == 2)
            return (at(0) & 0x1F) << 6 | (at(1) & 0x3F);
        return (at(0) & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F);
    }
};

const CodeTables& Tables()
{
    // Built once, at the first UTF-16 conversion; ANSI text returns before needing it.
    static const CodeTables tables;
    return tables;
}

} // namespace

FileForm FormOf(std::string_view fileBytes)
{
    return fileBytes.starts_with(kUtf16Mark) ? FileForm::Utf16 : FileForm::Ansi;
}

std::string ParsedText(FileForm form, std::string_view fileBytes)
{
    if (form == FileForm::Ansi)
        return std::string(fileBytes);
    const CodeTables& tables = Tables();
    // The mark must be present, or the subtraction could wrap. An odd last byte is dropped;
    // AppendKeys then finds the sizes unequal and does not append.
    const std::size_t units = (fileBytes.size() - kUtf16Mark.size()) / 2;
    std::string text(units, '\0');
    for (std::size_t i = 0; i < units; ++i) {
        const std::size_t at = kUtf16Mark.size() + 2 * i;
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(fileBytes[at]) |
                                                static_cast<unsigned char>(fileBytes[at + 1]) << 8);
        text[i] = static_cast<char>(tables.byteOf[unit]);
    }
    return text;
}

std::size_t FileOffset(FileForm form, std::size_t textOffset)
{
    // In UTF-16, text offset 3 lies at 2 + 2 * 3 = 8.
    return form == FileForm::Ansi ? textOffset : kUtf16Mark.size() + 2 * textOffset;
}

std::string FileBytesFor(FileForm form, std::string_view text)
{
    if (form == FileForm::Ansi)
        return std::string(text);
    // No mark is added, because callers splice the result into a file that already has one.
    const CodeTables& tables = Tables();
    std::string bytes;
    bytes.reserve(2 * text.size());
    for (const char c : text) {
        const char16_t unit = tables.unitOf[static_cast<unsigned char>(c)];
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace catalog::ini
