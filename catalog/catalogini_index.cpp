#include "catalogini_index.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cp1251.h"

namespace catalog::ini {

namespace {

// The start of the first header line at or after `from`, a line start, or
// the end of the text. Only a "[" after nothing but blanks on its line can
// open a header, so the search jumps from one "[" to the next.
std::size_t NextHeader(std::string_view bytes, std::size_t from)
{
    for (std::size_t at = from; at < bytes.size(); ++at) {
        const void* found = std::memchr(bytes.data() + at, '[', bytes.size() - at);
        if (!found)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t lineBegin = at;
        while (lineBegin > from && IsBlank(bytes[lineBegin - 1]))
            --lineBegin;
        if (lineBegin > from && !IsLineEnd(bytes[lineBegin - 1]))
            continue;
        const Line line = LineAt(bytes, lineBegin);
        if (HeaderName(line.Content(bytes)))
            return lineBegin;
        at = line.contentEnd;
    }
    return bytes.size();
}

// The first position where the two differ, compared a block at a time.
std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    const std::size_t size = std::min(a.size(), b.size());
    constexpr std::size_t kBlock = 4096;
    std::size_t at = 0;
    while (at + kBlock <= size && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0)
        at += kBlock;
    while (at < size && a[at] == b[at])
        ++at;
    return at;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit)
{
    constexpr std::size_t kBlock = 4096;
    std::size_t count = 0;
    while (count + kBlock <= limit &&
           std::memcmp(a.data() + a.size() - count - kBlock, b.data() + b.size() - count - kBlock, kBlock) == 0)
        count += kBlock;
    while (count < limit && a[a.size() - count - 1] == b[b.size() - count - 1])
        ++count;
    return count;
}

// The start of the line holding the byte before `prefix`: a line boundary
// that both texts share, since where a line starts depends only on the
// bytes before it and the one at it.
std::size_t SharedLineStart(std::string_view bytes, std::size_t prefix)
{
    if (prefix == 0)
        return 0;
    std::size_t at = prefix - 1;
    while (at > 0 && !(bytes[at - 1] == '\n' || (bytes[at - 1] == '\r' && bytes[at] != '\n')))
        --at;
    return at;
}

std::string KeyLineText(std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + value.size() + 3);
    text.append(key).append("=").append(value).append("\r\n");
    return text;
}

// The change that sets the key: its line replaced, or a line added; every
// other byte stays as it was.
Edit KeyEdit(std::string_view bytes, const SectionSpan* span, std::optional<KeyLine> existing,
             std::string_view section, std::string_view key, std::string_view value)
{
    if (existing) {
        // The key keeps the spelling the file gave it.
        const Line& line = existing->line;
        return {line.begin, line.end, KeyLineText(existing->name, value)};
    }
    if (span) {
        // After the section's last non-blank line, so blank lines that part
        // it from the next section stay after it; the section without a
        // header starts the file.
        std::optional<Line> last;
        if (span->bodyBegin > span->headerBegin)
            last = LineAt(bytes, span->headerBegin);
        for (std::size_t pos = span->bodyBegin; pos < span->bodyEnd;) {
            const Line line = LineAt(bytes, pos);
            if (!Trim(line.Content(bytes)).empty())
                last = line;
            pos = line.end;
        }
        if (!last)
            return {span->bodyBegin, span->bodyBegin, KeyLineText(key, value)};
        std::string text = last->HasLineEnd() ? "" : "\r\n";
        return {last->end, last->end, text.append(KeyLineText(key, value))};
    }
    // A new section goes at the end, after a blank line as Windows lays them out.
    std::string text;
    if (!bytes.empty() && !IsLineEnd(bytes.back()))
        text.append("\r\n");
    if (!bytes.empty())
        text.append("\r\n");
    text.append("[").append(section).append("]\r\n").append(KeyLineText(key, value));
    return {bytes.size(), bytes.size(), std::move(text)};
}

} // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes))
{
    unnamed_ = &sections_.try_emplace(std::string(), SectionSpan{0, 0, 0}).first->second;
    open_ = unnamed_;
    AdvanceToNextHeader();
}

void IniText::AdvanceToNextHeader()
{
    indexedTo_ = NextHeader(bytes_, indexedTo_);
    if (open_)
        open_->bodyEnd = indexedTo_;
}

const SectionSpan* IniText::IndexNextSection()
{
    const Line line = LineAt(bytes_, indexedTo_);
    const std::string_view name = *HeaderName(line.Content(bytes_));
    const auto [it, added] = sections_.try_emplace(std::string(name), SectionSpan{line.begin, line.end, line.end});
    // A later section of a name already met is never read.
    open_ = added ? &it->second : nullptr;
    headers_.push_back({line.begin, open_, added ? &it->first : nullptr});
    indexedTo_ = line.end;
    AdvanceToNextHeader();
    return open_;
}

const SectionSpan* IniText::FindSection(std::string_view name)
{
    name = Trim(name);
    if (const auto it = sections_.find(name); it != sections_.end())
        return &it->second;
    while (!IndexedToEnd()) {
        const SectionSpan* span = IndexNextSection();
        if (span && AsciiCaseEqual()(*headers_.back().name, name))
            return span;
    }
    return nullptr;
}

std::optional<KeyLine> IniText::FindKey(const SectionSpan& span, std::string_view key) const
{
    key = Trim(key);
    return ScanKeys(span, [&](const KeyLine& line) { return EqualsIgnoreAsciiCase(line.name, key); });
}

Edit IniText::KeyEditFor(std::string_view section, std::string_view key, std::string_view value)
{
    // A name is written as it is found: without blanks around it.
    section = Trim(section);
    key = Trim(key);
    const SectionSpan* span = FindSection(section);
    return KeyEdit(bytes_, span, span ? FindKey(*span, key) : std::nullopt, section, key, value);
}

void IniText::Append(std::string_view added)
{
    const bool wasAtEnd = IndexedToEnd();
    bytes_.append(added);
    if (wasAtEnd)
        AdvanceToNextHeader();
}

void IniText::Apply(const Edit& edit)
{
    if (edit.begin == bytes_.size()) {
        Append(edit.text);
        return;
    }
    // A key line whose name starts with "[" and whose value ends with "]"
    // reads as a header: then the sections themselves change.
    for (std::size_t pos = 0; pos < edit.text.size();) {
        const Line line = LineAt(edit.text, pos);
        if (HeaderName(line.Content(edit.text))) {
            std::string updated = bytes_;
            updated.replace(edit.begin, edit.end - edit.begin, edit.text);
            Replace(std::move(updated), edit.begin, bytes_.size() - edit.end);
            return;
        }
        pos = line.end;
    }
    // Whole key lines replaced or added: what lies from the end of the old
    // ones on moves, and a section whose body ends there takes the new lines.
    bytes_.replace(edit.begin, edit.end - edit.begin, edit.text);
    ShiftIndex(edit.end, static_cast<std::ptrdiff_t>(edit.text.size()) -
                             static_cast<std::ptrdiff_t>(edit.end - edit.begin));
}

void IniText::Replace(std::string bytes)
{
    const std::size_t prefix = CommonPrefix(bytes_, bytes);
    const std::size_t limit = std::min(bytes_.size(), bytes.size()) - prefix;
    const std::size_t suffix = CommonSuffix(bytes_, bytes, limit);
    Replace(std::move(bytes), prefix, suffix);
}

void IniText::Replace(std::string bytes, std::size_t prefix, std::size_t suffix)
{
    const std::size_t oldSize = bytes_.size();
    const std::size_t newSize = bytes.size();
    suffix = std::min(suffix, std::min(oldSize, newSize) - prefix);
    if (prefix == oldSize && oldSize == newSize)
        return;
    const std::size_t start = SharedLineStart(bytes_, prefix);
    // A change that starts in the header line where the index stops may
    // unmake that header, which the open section's end rests on: the walk
    // below sees to it.
    if (start > indexedTo_ && !IndexedToEnd()) {
        bytes_ = std::move(bytes);  // nothing indexed from the change on
        return;
    }

    // Walks the changed lines of both texts from `start` until they meet
    // again in the shared end. A header may stay among them only when its
    // whole line lies before the change, so it neither moves nor changes.
    const std::string_view before(bytes_);
    const std::string_view after(bytes);
    const std::size_t oldChangeEnd = oldSize - suffix;
    const std::size_t newChangeEnd = newSize - suffix;
    std::size_t oldAt = start;
    std::size_t newAt = start;
    bool headerMoved = false;
    const auto step = [&](std::string_view text, std::size_t& at) {
        const Line line = LineAt(text, at);
        if (line.end > prefix && HeaderName(line.Content(text)))
            headerMoved = true;
        at = line.end;
    };
    while (!headerMoved && !(oldAt >= oldChangeEnd && newAt >= newChangeEnd && oldSize - oldAt == newSize - newAt)) {
        if (oldAt < oldChangeEnd || (newAt >= newChangeEnd && oldSize - oldAt > newSize - newAt))
            step(before, oldAt);
        else
            step(after, newAt);
    }
    bytes_ = std::move(bytes);
    if (headerMoved)
        CutIndexAt(start);
    else
        ShiftIndex(oldAt, static_cast<std::ptrdiff_t>(newSize) - static_cast<std::ptrdiff_t>(oldSize));
}

void IniText::ShiftIndex(std::size_t from, std::ptrdiff_t delta)
{
    const auto shift = [&](std::size_t& offset) {
        if (offset >= from)
            offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
    };
    // Before `from` only the body running into it can end past it; a header
    // line from it on moves whole, its body starting where it ends.
    shift(unnamed_->bodyEnd);
    const auto first = std::lower_bound(headers_.begin(), headers_.end(), from,
                                        [](const Header& header, std::size_t at) { return header.begin < at; });
    if (first != headers_.begin() && std::prev(first)->span)
        shift(std::prev(first)->span->bodyEnd);
    for (auto header = first; header != headers_.end(); ++header) {
        shift(header->begin);
        if (header->span) {
            header->span->headerBegin = header->begin;
            shift(header->span->bodyBegin);
            shift(header->span->bodyEnd);
        }
    }
    shift(indexedTo_);
}

void IniText::CutIndexAt(std::size_t pos)
{
    while (!headers_.empty() && headers_.back().begin >= pos) {
        if (headers_.back().name)
            sections_.erase(std::string(*headers_.back().name));
        headers_.pop_back();
    }
    open_ = headers_.empty() ? unnamed_ : headers_.back().span;
    indexedTo_ = pos;
    AdvanceToNextHeader();
}

} // namespace catalog::ini
