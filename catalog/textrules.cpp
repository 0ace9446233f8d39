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
    text = UpToNul(text);
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
        if (text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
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
