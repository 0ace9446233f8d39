#include "catalogini_lines.h"

#include <cstdint>

#include "cp1251.h"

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
    std::size_t contentEnd = begin;
    while (contentEnd < bytes.size() && !IsLineEnd(bytes[contentEnd]))
        ++contentEnd;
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
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value.substr(0, value.find('\0'));
}

std::size_t AsciiCaseHash::operator()(std::string_view s) const noexcept
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool AsciiCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    return EqualsIgnoreAsciiCase(a, b);
}

} // namespace catalog::ini
