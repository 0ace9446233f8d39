#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// A one in each byte of a word: the unit of the rules that look at eight
// bytes at a time.
inline constexpr std::uint64_t kOnesInEachByte = 0x0101010101010101;

// The first CR or LF at or after `pos`, or npos. Lists and settings files
// are mostly short lines, so the scan takes eight bytes at a time rather
// than a library call per byte or per line. It reads the text only: lists,
// descriptions and the settings store all find their line breaks here.
inline std::size_t FindLineBreak(std::string_view text, std::size_t pos)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kHighs = 0x80 * kOnesInEachByte;
        // The high bit of every byte of `word` equal to `byte`; the lowest
        // one set is always exact, which is all a search for the first needs.
        const auto bytesEqual = [](std::uint64_t word, unsigned char byte) {
            const std::uint64_t x = word ^ (kOnesInEachByte * byte);
            return (x - kOnesInEachByte) & ~x & kHighs;
        };
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if (const std::uint64_t found = bytesEqual(word, '\r') | bytesEqual(word, '\n'))
                return pos + std::size_t(std::countr_zero(found)) / 8;
        }
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n')
            return pos;
    }
    return std::string_view::npos;
}

// The line rule of the program list and the description texts: a line ends
// at CR, LF or NUL; after it one CR then one LF are skipped; a NUL ends the
// text; a final line end starts no empty line. `visit` gets each line as a
// view into `text`, and returns false to stop. (The settings file keeps a
// NUL inside its line: ini::ForEachLineSpan.)
template <typename Visitor>
void ForEachLineBeforeNul(std::string_view text, Visitor&& visit)
{
    text = text.substr(0, text.find('\0'));
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = FindLineBreak(text, pos);
        if (end == std::string_view::npos) {
            visit(text.substr(pos));
            return;
        }
        if (!visit(text.substr(pos, end - pos)))
            return;
        pos = end;
        if (text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

// The lines of `text` by the line rule.
std::vector<std::string_view> SplitLines(std::string_view text);

// The most bytes a text pane takes; a longer text fails with
// EInvalidOperation. A pane needs many times a text's size in memory and
// lays it out line by line, so the bound keeps a huge file on a medium from
// stalling the window or exhausting memory; real descriptions and lists are
// far smaller.
inline constexpr std::size_t kPaneCapacity = 8 * 1024 * 1024;

// What a text pane holds after loading `fileBytes`: every line break made
// CR LF (lone CR and lone LF each become one), the text cut at the first NUL.
// Throws EInvalidOperation when the result exceeds kPaneCapacity.
std::string PaneTextFromFile(std::string_view fileBytes);

} // namespace catalog
