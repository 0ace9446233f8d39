#include "textrules.h"

#include "errors.h"

namespace catalog {
namespace {

// A zero byte ends the text; what follows it is never looked at.
std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    ForEachLineBeforeNul(text, [&lines](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

std::string PaneTextFromFile(std::string_view fileBytes)
{
    const std::string_view text = UpToNul(fileBytes);
    // Measure first, so that an oversized file fails before a second copy of
    // it is built.
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        size += (text[i] == '\r' || text[i] == '\n') ? 2 : 1;
    }
    if (size > kPaneCapacity)
        throw EInvalidOperation();

    std::string pane;
    pane.reserve(size);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            pane += "\r\n";
        } else {
            pane += text[i];
        }
    }
    return pane;
}

} // namespace catalog
