/*
 * Walks text one UTF-8 sequence at a time, so malformed bytes neither stop the output nor slip
 * into it. Utf8Sequence measures the sequence at the front, and when it returns 0 the printing and
 * counting loops step over a single byte and try again. Catalog bytes are decoded from
 * Windows-1251 first and then take the same path.
 */
#include "display.h"

#include <cstdint>

#include "catalog/cp1251.h"

namespace check {
namespace {

// The length of the UTF-8 sequence at the start of `text` and its code
// point, or 0 when the bytes there are not valid UTF-8.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint)
{
    // Indexes without a bounds check, so callers pass only non-empty text.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, which would otherwise read past a sequence cut off by the end.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum refuses overlong forms: C0 AF decodes to 0x2F, below 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string Printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(text, c);
        if (length == 0)
            shown.append("\xEF\xBF\xBD");
        else if (IsControl(c))
            shown.push_back('?');
        else
            shown.append(text.substr(0, length));
        // Removing at least one byte ends the loop: E2 82 41 becomes two U+FFFD and "A".
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

std::string ShownCatalogText(std::string_view cp1251)
{
    return Printable(catalog::DecodeCp1251(cp1251));
}

std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(utf8, c);
        utf8.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

} // namespace check
