#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How the settings text reads line by line: where a line ends, which blanks
// are cut, what makes a header or a key line, and how names compare. The
// store and the catalog checker both read a settings file by these rules, so
// the checker points at the very lines the store reads.
namespace catalog::ini {

// Blanks as the profile functions take them: besides space and tab, the
// vertical tab, the form feed and Ctrl+Z.
bool IsBlank(char c);
std::string_view TrimLeft(std::string_view s);
std::string_view Trim(std::string_view s);
bool IsLineEnd(char c);

// One line of the text: [begin, contentEnd) is its text, [contentEnd, end)
// its line end: CR LF, a lone CR, a lone LF, or nothing at the end of text.
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;

    std::string_view Content(std::string_view bytes) const { return bytes.substr(begin, contentEnd - begin); }
    bool HasLineEnd() const { return end > contentEnd; }
};

Line LineAt(std::string_view bytes, std::size_t begin);

// Calls `visit(line)` for each line of the text in order. Unlike the list's
// lines (ForEachLineBeforeNul) a NUL is a byte of its line like any other,
// and each line comes as its place in the text, line end included.
template <typename Visit>
void ForEachLineSpan(std::string_view bytes, Visit visit)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Line line = LineAt(bytes, pos);
        visit(line);
        pos = line.end;
    }
}

// The section name of a header line: "[" after blanks, up to the last "]",
// trimmed; nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view content);

struct KeyLine {
    Line line;
    std::string_view name;
    std::string_view value; // trimmed, quotes still on
};

// A key line is "name=value" with a name; comments (";"), lines without "="
// and lines with nothing before it are not.
std::optional<KeyLine> ParseKeyLine(std::string_view bytes, const Line& line);

// A key line's value as read: one pair of matching quotes removed, and cut
// at a zero byte, where the caller's buffer would end it.
std::string_view UnquotedValue(std::string_view value);

// The most bytes of a value a read gives: GetPrivateProfileStringA answers
// into a buffer of 2048 bytes, the last of them the terminating zero.
inline constexpr std::size_t kMaxValueBytes = 2047;

// Names compare with ASCII letters folded to lower case, other bytes as they are.
struct AsciiCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};

struct AsciiCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

} // namespace catalog::ini
