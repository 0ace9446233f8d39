#include "catalogini_index.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cp1251.h"

namespace catalog::ini {

namespace {

// The start of the line of the "[" at `at` when only blanks come before it
// there; `from` is a line start at or before it.
std::optional<std::size_t> LineStartBeforeBracket(std::string_view bytes, std::size_t from, std::size_t at)
{
    std::size_t lineBegin = at;
    while (lineBegin > from && IsBlank(bytes[lineBegin - 1]))
        --lineBegin;
    if (lineBegin > from && !IsLineEnd(bytes[lineBegin - 1]))
        return std::nullopt;
    return lineBegin;
}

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
        const auto lineBegin = LineStartBeforeBracket(bytes, from, at);
        if (!lineBegin)
            continue;
        const Line line = LineAt(bytes, *lineBegin);
        if (HeaderName(line.Content(bytes)))
            return *lineBegin;
        at = line.contentEnd;
    }
    return bytes.size();
}

// The first header line of the name at or after `from`, a line start,
// found without reading the other headers: a "[" at the start of a line is
// looked at further only when the name follows it.
std::optional<Line> NextHeaderNamed(std::string_view bytes, std::size_t from, std::string_view name)
{
    for (std::size_t at = from; at < bytes.size(); ++at) {
        const void* found = std::memchr(bytes.data() + at, '[', bytes.size() - at);
        if (!found)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t nameAt = at + 1;
        while (nameAt < bytes.size() && IsBlank(bytes[nameAt]))
            ++nameAt;
        if (nameAt + name.size() > bytes.size())
            break;
        const bool named = EqualsIgnoreAsciiCase(bytes.substr(nameAt, name.size()), name);
        const auto lineBegin = named ? LineStartBeforeBracket(bytes, from, at) : std::nullopt;
        if (!lineBegin)
            continue;
        const Line line = LineAt(bytes, *lineBegin);
        if (const auto header = HeaderName(line.Content(bytes)); header && EqualsIgnoreAsciiCase(*header, name))
            return line;
    }
    return std::nullopt;
}

// The texts are compared a block at a time with memcmp, many times faster
// than a byte at a time, and byte by byte only within the block that differs.
constexpr std::size_t kBlock = 4096;

// The first position where the two differ.
std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + kBlock <= size && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0)
        at += kBlock;
    while (at < size && a[at] == b[at])
        ++at;
    return at;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit)
{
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

IniText::IniText(std::string bytes)
    : bytes_(std::move(bytes))
{
    sections_.push_back({SectionSpan{0, 0, 0}, AsciiCaseHash()(std::string_view()), false});
    AdvanceToNextHeader();
}

void IniText::AdvanceToNextHeader()
{
    indexedTo_ = NextHeader(bytes_, indexedTo_);
    sections_.back().span.bodyEnd = indexedTo_;
}

std::size_t IniText::IndexNextSection()
{
    const Line line = LineAt(bytes_, indexedTo_);
    const std::string_view name = *HeaderName(line.Content(bytes_));
    // Below this many sections the room grows as usual: too few headers
    // tell nothing of how the rest of the file is laid out.
    constexpr std::size_t kSample = 64;
    if (sections_.size() == sections_.capacity() && sections_.size() > kSample) {
        // Room for as many more as the headers met so far come per byte, and
        // a tenth more, so a large file's index is copied once or twice, not
        // twenty times, even where its sections grow a little longer; at
        // most one a header's least bytes, and at least double, as sections
        // also come one by one at the end.
        const std::size_t sampled = std::max<std::size_t>(indexedTo_ - sections_[1].span.headerBegin, 1);
        const std::size_t rest = bytes_.size() - indexedTo_;
        const auto expected = std::size_t(double(sections_.size() - 1) / double(sampled) * double(rest) * 1.1);
        sections_.reserve(sections_.size() + std::max(std::min(expected, rest / 2), sections_.size()));
    }
    sections_.push_back({SectionSpan{line.begin, line.end, line.end}, AsciiCaseHash()(name), false});
    indexedTo_ = line.end;
    AdvanceToNextHeader();
    return sections_.size() - 1;
}

std::string_view IniText::NameOf(std::size_t index) const
{
    if (index == 0)
        return {};
    const Line line = LineAt(bytes_, sections_[index].span.headerBegin);
    return *HeaderName(line.Content(bytes_));
}

template <typename SameName>
std::size_t IniText::Probe(std::size_t hash, SameName sameName) const
{
    return table_.Find(hash,
                       [&](std::uint32_t index) { return sections_[index].hash == hash && sameName(NameOf(index)); });
}

std::size_t IniText::Lookup(std::string_view name, std::size_t hash) const
{
    return Probe(hash, [&](std::string_view other) { return AsciiCaseEqual()(other, name); });
}

// The section's own name is read only when a slot's hash matches.
std::size_t IniText::Lookup(std::size_t index) const
{
    return Probe(sections_[index].hash,
                 [&](std::string_view other) { return AsciiCaseEqual()(other, NameOf(index)); });
}

// The sections indexed since the last lookup join the table together: the
// slots they probe are fetched ahead, as they lie all over a large table.
void IniText::TableTheRest()
{
    table_.Reserve(sections_.size() - tabled_);
    // Far enough ahead for a slot to arrive from memory before it is
    // probed, near enough for it to be still in the cache then.
    constexpr std::size_t kAhead = 8;
    for (std::size_t index = tabled_; index < sections_.size(); ++index) {
        if (index + kAhead < sections_.size())
            table_.Prefetch(sections_[index + kAhead].hash);
        Section& section = sections_[index];
        // A later section of a name already met is never read.
        section.first = Lookup(index) == kNoSection;
        if (section.first)
            table_.Insert(static_cast<std::uint32_t>(index), section.hash);
    }
    tabled_ = sections_.size();
}

const IniText::Ahead& IniText::SeekAhead(std::string_view name)
{
    Ahead& ahead = ahead_.emplace_back(Ahead{std::string(name), std::nullopt});
    if (const auto line = NextHeaderNamed(bytes_, indexedTo_, name))
        ahead.span = SectionSpan{line->begin, line->end, NextHeader(bytes_, line->end)};
    return ahead;
}

const SectionSpan* IniText::FindSection(std::string_view name)
{
    name = Trim(name);
    const std::size_t hash = AsciiCaseHash()(name);
    TableTheRest();
    if (const std::size_t index = Lookup(name, hash); index != kNoSection)
        return &sections_[index].span;
    if (IndexedToEnd())
        return nullptr;
    if (const auto seen = std::find_if(ahead_.begin(), ahead_.end(),
                                       [&](const Ahead& ahead) { return EqualsIgnoreAsciiCase(ahead.name, name); });
        seen != ahead_.end())
        return seen->span ? &*seen->span : nullptr;
    if (quickSearchesLeft_ > 0) {
        --quickSearchesLeft_;
        const Ahead& ahead = SeekAhead(name);
        return ahead.span ? &*ahead.span : nullptr;
    }
    // No section indexed so far has the name, so the first one met from
    // here on is the first of the name.
    while (!IndexedToEnd()) {
        const std::size_t index = IndexNextSection();
        if (sections_[index].hash == hash && AsciiCaseEqual()(NameOf(index), name))
            return &sections_[index].span;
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
    ahead_.clear();
    const bool wasAtEnd = IndexedToEnd();
    bytes_.append(added);
    if (wasAtEnd)
        AdvanceToNextHeader();
}

void IniText::TruncateTo(std::size_t size)
{
    if (size >= bytes_.size())
        return;
    ahead_.clear();
    bytes_.resize(size);
    // From the start of the last line kept: a header there may have taken
    // the line end that was cut off.
    const std::size_t lineStart = SharedLineStart(bytes_, size);
    if (indexedTo_ > lineStart)
        CutIndexAt(lineStart);
}

void IniText::Apply(const Edit& edit)
{
    ahead_.clear();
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
    ShiftIndex(edit.end,
               static_cast<std::ptrdiff_t>(edit.text.size()) - static_cast<std::ptrdiff_t>(edit.end - edit.begin));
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
    ahead_.clear();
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
        bytes_ = std::move(bytes); // nothing indexed from the change on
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
    // line from it on moves whole, its body starting where it ends. The
    // section before the first header never moves.
    const auto first = std::lower_bound(
        sections_.begin() + 1, sections_.end(), from,
        [](const Section& section, std::size_t at) { return section.span.headerBegin < at; });
    shift(std::prev(first)->span.bodyEnd);
    for (auto section = first; section != sections_.end(); ++section) {
        shift(section->span.headerBegin);
        shift(section->span.bodyBegin);
        shift(section->span.bodyEnd);
    }
    shift(indexedTo_);
}

void IniText::CutIndexAt(std::size_t pos)
{
    while (sections_.size() > 1 && sections_.back().span.headerBegin >= pos) {
        if (sections_.size() <= tabled_ && sections_.back().first)
            table_.Remove(static_cast<std::uint32_t>(sections_.size() - 1), sections_.back().hash);
        sections_.pop_back();
    }
    tabled_ = std::min(tabled_, sections_.size());
    indexedTo_ = pos;
    AdvanceToNextHeader();
}

} // namespace catalog::ini
