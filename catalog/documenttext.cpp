/*
 * Converts a UTF-16 document between file bytes and editor text. Reading turns CR LF, CR or LF
 * into one "\n" but counts it as two characters against the pane's capacity; writing puts the mark
 * first and makes each "\n" CR LF. Units are stored low byte first.
 */
#include "documenttext.h"

#include <algorithm>

#include "catalogini_form.h"

namespace catalog {

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The casts keep bytes of 0x80 and above from being sign-extended: 0x10 0x04 gives 0x0410.
char16_t UnitAt(std::string_view units, std::size_t i)
{
    return static_cast<char16_t>(static_cast<unsigned char>(units[2 * i]) |
                                 static_cast<unsigned char>(units[2 * i + 1]) << 8);
}

} // namespace

ENotText::ENotText(const std::string& path)
    : CatalogError("Файл \"" + path +
                   "\" не удаётся показать как текст без потерь (нулевой байт или неверный UTF-16); "
                   "редактор не открывает его, чтобы не записать испорченный текст")
{
}

std::optional<std::u16string> Utf16DocumentText(std::string_view fileBytes)
{
    // The mark is dropped unchecked, so the caller must have found it already.
    const std::string_view units = fileBytes.substr(ini::kUtf16Mark.size());
    if (units.size() % 2 != 0)
        return std::nullopt;
    const std::size_t count = units.size() / 2;
    std::u16string text;
    text.reserve(count);
    std::size_t paneSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = UnitAt(units, i);
        // The next branch consumes both halves of a pair, so a low surrogate met here has no high
        // one before it.
        if (unit == u'\0' || IsLowSurrogate(unit))
            return std::nullopt;
        if (IsHighSurrogate(unit)) {
            if (i + 1 == count || !IsLowSurrogate(UnitAt(units, i + 1)))
                return std::nullopt;
            text += unit;
            text += UnitAt(units, ++i);
            paneSize += 2;
        } else if (unit == u'\r' || unit == u'\n') {
            // A lone CR also counts as two: "a\rb" gives "a\nb" with paneSize 4.
            if (unit == u'\r' && i + 1 < count && UnitAt(units, i + 1) == u'\n')
                ++i;
            text += u'\n';
            paneSize += 2;
        } else {
            text += unit;
            ++paneSize;
        }
        if (paneSize > kPaneCapacity)
            throw EInvalidOperation();
    }
    return text;
}

std::string Utf16DocumentBytes(std::u16string_view text)
{
    std::string bytes(ini::kUtf16Mark);
    bytes.reserve(bytes.size() + 2 * text.size() + 2 * std::size_t(std::count(text.begin(), text.end(), u'\n')));
    const auto put = [&bytes](char16_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    // The text must hold "\n" alone as its line break; "\r\n" would come out as "\r\r\n".
    for (const char16_t unit : text) {
        if (unit == u'\n')
            put(u'\r');
        put(unit);
    }
    return bytes;
}

} // namespace catalog
