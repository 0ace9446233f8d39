/*
 * Cuts path texts by byte offset and reads the depth that says how much to cut. FolderPart and
 * PathTail both work from the offsets Separators collects, so a final separator counts alike in
 * both. ProgramRelativePath counts UTF-8 characters instead, through OffsetAfter. No function
 * keeps state or looks at the disk.
 */
#include "pathparts.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <vector>

namespace catalog {

namespace {

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// The byte offset after the first `count` characters of the text.
std::size_t OffsetAfter(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (; offset < text.size(); ++offset) {
        // The count drops at lead bytes alone, so the loop stops at the start of a character,
        // never inside one: "aéb" with 2 gives 3. A text with too few characters gives its size.
        if (!IsUtf8Continuation(text[offset]) && count-- == 0)
            break;
    }
    return offset;
}

// The offsets of the separators: every "\" or "/" except one in the last
// position, which belongs to the last component.
std::vector<std::size_t> Separators(std::string_view text)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsPathSeparator(text[i]))
            found.push_back(i);
    }
    return found;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string ProgramRelativePath(std::string_view path, std::string_view programFolder)
{
    const std::size_t start = OffsetAfter(path, CharacterCount(programFolder));
    // A separator that follows the folder's name stays in front, unless `programFolder` ends with
    // one itself.
    std::string relative(path.substr(start));
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return relative;
}

std::string FolderPart(std::string_view text, int depth)
{
    const std::vector<std::size_t> separators = Separators(text);
    if (separators.empty()) {
        // Depth 1 takes the text before a final separator, the only one.
        const std::size_t slash = text.find_first_of("\\/");
        return depth == 1 && slash != std::string_view::npos ? std::string(text.substr(0, slash)) : std::string();
    }
    const std::size_t last = separators.back();
    const std::size_t before = separators.size() - 1;
    const auto wanted = static_cast<std::size_t>(std::max(depth, 0));
    if (before >= wanted && wanted > 0) {
        // "A\B\C\d.exe" has separators at 1, 3 and 5; depth 2 starts after the one at 1 and gives
        // "B\C".
        const std::size_t from = separators[before - wanted] + 1;
        return std::string(text.substr(from, last - from));
    }
    // Depth 3 of that text has no separator to start after, so the piece begins at 0: "A\B\C".
    // Depth 4, or one below 1, ends up empty.
    if (before + 1 == wanted)
        return std::string(text.substr(0, last));
    return {};
}

std::string PathTail(std::string_view text, int depth)
{
    const std::vector<std::size_t> separators = Separators(text);
    // Depth 1 needs two separators: "A\B\C\d.exe" gives "C\d.exe". A negative depth counts as 0,
    // the last component alone.
    const auto wanted = static_cast<std::size_t>(std::max(depth, 0)) + 1;
    if (separators.size() < wanted)
        return {};
    return std::string(text.substr(separators[separators.size() - wanted] + 1));
}

std::string NameWithoutExt(std::string_view name)
{
    return std::string(name.substr(0, name.rfind('.')));
}

int DepthFromText(std::string_view text)
{
    text = Trimmed(text);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Tested before the range error, because from_chars consumes all digits even of a number too
    // large. "3a" stops early, and "+3" fails since from_chars takes no plus sign.
    if (text.empty() || end != text.data() + text.size())
        return kMinDepth;
    // `number` is still 0 here, so the sign decides which end of the range applies.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? kMinDepth : kMaxDepth;
    return static_cast<int>(std::clamp<long long>(number, kMinDepth, kMaxDepth));
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string_view::npos;
}

} // namespace catalog
