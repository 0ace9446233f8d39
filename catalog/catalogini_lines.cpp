#include "catalogini_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cp1251.h"
#include "textrules.h"

namespace catalog::ini {

// Ctrl+Z is the end-of-file mark that old DOS editors leave at the end of a file.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

Line LineAt(std::string_view bytes, std::size_t begin)
{
    const std::size_t contentEnd = std::min(FindLineBreak(bytes, begin), bytes.size());
    std::size_t end = contentEnd;
    if (end < bytes.size())
        end += bytes.substr(end, 2) == "\r\n" ? 2 : 1;
    return {begin, contentEnd, end};
}

std::optional<std::string_view> HeaderName(std::string_view content)
{
    content = TrimLeft(content);
    if (!content.starts_with('['))
        return std::nullopt;
    const std::size_t close = content.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(content.substr(1, close - 1));
}

std::optional<KeyLine> ParseKeyLine(std::string_view bytes, const Line& line)
{
    const std::string_view content = Trim(line.Content(bytes));
    if (content.empty() || content.front() == ';')
        return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = Trim(content.substr(0, equals));
    if (name.empty())
        return std::nullopt;
    return KeyLine{line, name, Trim(content.substr(equals + 1))};
}

std::string_view UnquotedValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value.substr(0, value.find('\0'));
}

namespace {

// Eight bytes with the ASCII capitals among them made small, all at once:
// a byte below 0x80 that lies in 'A'..'Z' gains 0x20.
std::uint64_t FoldAsciiCase(std::uint64_t bytes)
{
    const std::uint64_t low7 = bytes & (0x7F * kOnesInEachByte);
    const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnesInEachByte;     // top bit: at least 'A'
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnesInEachByte; // top bit: past 'Z'
    const std::uint64_t capitals = fromA & ~pastZ & ~bytes & (0x80 * kOnesInEachByte);
    return bytes | (capitals >> 2);
}

std::uint64_t Mix(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return hash;
}

} // namespace

// Eight bytes a step: the names of a settings file of 100,000 sections are
// all hashed while the program starts.
std::size_t AsciiCaseHash::operator()(std::string_view s) const noexcept
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t at = 0;
    for (; at + 8 <= s.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + at, 8);
        hash = Mix(hash ^ FoldAsciiCase(word)) * 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t tail = 0;
    if (at < s.size())
        std::memcpy(&tail, s.data() + at, s.size() - at);
    return static_cast<std::size_t>(Mix(hash ^ FoldAsciiCase(tail)));
}

bool AsciiCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    return EqualsIgnoreAsciiCase(a, b);
}

} // namespace catalog::ini
