#include "numberrule.h"

#include <cstddef>

namespace catalog {
namespace {

std::optional<unsigned> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// The digits after a hexadecimal marker, or nothing when there is no marker.
std::optional<std::string_view> AfterHexMarker(std::string_view text)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        return text.substr(2);
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return text.substr(1);
    return std::nullopt;
}

// Hexadecimal digits as a 32-bit pattern; leading zeros do not count
// towards the eight digits that fit.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit)
            return std::nullopt;
        if (value != 0 || *digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | *digit;
    }
    return value;
}

// Decimal digits up to `limit`, the magnitude allowed by the sign.
std::optional<std::uint32_t> ParseDecimalDigits(std::string_view digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> ParseNumber(std::string_view text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    const auto hexDigits = AfterHexMarker(text);
    const auto magnitude = hexDigits ? ParseHexDigits(*hexDigits)
                                     : ParseDecimalDigits(text, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude)
        return std::nullopt;
    // Unsigned negation keeps a hexadecimal pattern's bits, so "-0x80000000"
    // and "-2147483648" both give the smallest integer.
    const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(bits);
}

} // namespace catalog
