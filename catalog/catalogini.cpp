#include "catalogini.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "cp1251.h"
#include "errors.h"
#include "fileio.h"
#include "filestamp.h"
#include "numberrule.h"

namespace catalog {
namespace fs = std::filesystem;

namespace {

// GetPrivateProfileStringA answers into a buffer of 2048 bytes.
constexpr std::size_t kMaxValueBytes = 2047;

// Blanks as the profile functions take them: besides space and tab, the
// vertical tab, the form feed and Ctrl+Z, the end-of-file mark that old DOS
// editors leave at the end of a file.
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

// One line of the file: [begin, contentEnd) is its text, [contentEnd, end)
// its line end: CR LF, a lone CR, a lone LF, or nothing at the end of file.
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;

    std::string_view Content(std::string_view bytes) const
    {
        return bytes.substr(begin, contentEnd - begin);
    }
    bool HasLineEnd() const { return end > contentEnd; }
};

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

// The section name of a header line: "[" up to the last "]", trimmed.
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

struct KeyLine {
    Line line;
    std::string_view name;
    std::string_view value;
};

// A key line is "name=value" with a name; comments (";"), lines without "="
// and lines with nothing before it are not.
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

// The value as read: one pair of matching quotes removed, cut at a zero
// byte (where the caller's buffer would end it) and to the buffer's size.
std::string_view ValueAsRead(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    return value.substr(0, kMaxValueBytes);
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

struct AsciiCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const char c : s) {
            hash ^= static_cast<unsigned char>(LowerAscii(c));
            hash *= 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

struct AsciiCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        return EqualsIgnoreAsciiCase(a, b);
    }
};

// Where the first section of a name lies: its header line, then its body up
// to the next header or the end of the file. The lines before the first
// header are the section with the empty name, which has no header line
// (headerBegin == bodyBegin).
struct SectionSpan {
    std::size_t headerBegin;
    std::size_t bodyBegin;
    std::size_t bodyEnd;
};

// One change to the file's bytes: [begin, end) becomes `text`.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

bool HoldsLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// The file's bytes with an index of its sections; keys are found by scanning
// the one section asked for, so the index stays small for any file.
struct CatalogIni::Snapshot {
    explicit Snapshot(std::string content) : bytes(std::move(content))
    {
        open = &sections.try_emplace(std::string(), SectionSpan{0, 0, 0}).first->second;
        IndexFrom(0);
    }
    // The index points into itself (`open`), so a snapshot never moves.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    FileStamp stamp;
    bool settled = false;   // the stamp alone shows whether the file changed
    bool readable = true;   // false: the file exists but could not be read
    std::string bytes;
    std::unordered_map<std::string, SectionSpan, AsciiCaseHash, AsciiCaseEqual> sections;

    // Names are asked for without blanks around them, as the file's names
    // are read, so a name written with a trailing blank is found again.
    const SectionSpan* FindSection(std::string_view name) const
    {
        const auto it = sections.find(Trim(name));
        return it == sections.end() ? nullptr : &it->second;
    }

    // Calls `visit` for each key line of the section in file order until it
    // returns true; gives back the line it stopped at.
    template <typename Visit>
    std::optional<KeyLine> ScanKeys(const SectionSpan& span, Visit visit) const
    {
        const std::string_view body = std::string_view(bytes).substr(0, span.bodyEnd);
        for (std::size_t pos = span.bodyBegin; pos < body.size();) {
            const Line line = LineAt(body, pos);
            if (const auto key = ParseKeyLine(body, line); key && visit(*key))
                return key;
            pos = line.end;
        }
        return std::nullopt;
    }

    std::optional<KeyLine> FindKey(const SectionSpan& span, std::string_view key) const
    {
        key = Trim(key);
        return ScanKeys(span, [&](const KeyLine& line) { return EqualsIgnoreAsciiCase(line.name, key); });
    }

    // The change that sets the key in these bytes.
    Edit KeyEditFor(std::string_view section, std::string_view key, std::string_view value) const;

    // Takes in bytes added at the end of the file, indexing only them. The
    // bytes before them end in a line break, or the added ones start with one.
    void Append(std::string_view added)
    {
        const std::size_t from = bytes.size();
        bytes.append(added);
        IndexFrom(from);
    }

private:
    void IndexFrom(std::size_t from)
    {
        const std::string_view all(bytes);
        for (std::size_t pos = from; pos < all.size();) {
            const Line line = LineAt(all, pos);
            if (const auto name = HeaderName(line.Content(all))) {
                if (open)
                    open->bodyEnd = line.begin;
                const auto [it, added] =
                    sections.try_emplace(std::string(*name), SectionSpan{line.begin, line.end, all.size()});
                open = added ? &it->second : nullptr;  // later duplicates are never read
            }
            pos = line.end;
        }
        if (open)
            open->bodyEnd = all.size();
    }

    // The section that runs to the end of the file, when it is the first of
    // its name; map nodes stay where they are when the map grows.
    SectionSpan* open = nullptr;
};

namespace {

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

Edit CatalogIni::Snapshot::KeyEditFor(std::string_view section, std::string_view key,
                                      std::string_view value) const
{
    // A name is written as it is found: without blanks around it.
    section = Trim(section);
    key = Trim(key);
    const SectionSpan* span = FindSection(section);
    return KeyEdit(bytes, span, span ? FindKey(*span, key) : std::nullopt, section, key, value);
}

namespace {

std::string Applied(std::string_view bytes, const Edit& edit)
{
    std::string updated;
    updated.reserve(bytes.size() - (edit.end - edit.begin) + edit.text.size());
    return updated.append(bytes.substr(0, edit.begin)).append(edit.text).append(bytes.substr(edit.end));
}

} // namespace

CatalogIni::CatalogIni(fs::path path) : path_(std::move(path)) {}

CatalogIni::~CatalogIni()
{
    Flush();
}

CatalogIni::Snapshot& CatalogIni::Current() const
{
    const FileStamp stamp = StampOf(path_);
    if (cache_ && cache_->settled && cache_->stamp == stamp)
        return *cache_;

    std::string bytes;
    bool readable = true;
    if (stamp.exists) {
        try {
            bytes = ReadFileBytes(path_);
        } catch (const EFOpenError&) {
            readable = false;  // reads give their defaults; writes refuse
        }
    }
    // Same bytes under a new stamp (a touch, or a racy stamp checked again)
    // keep the index built for them.
    if (!cache_ || cache_->bytes != bytes)
        cache_ = std::make_unique<Snapshot>(std::move(bytes));
    // The stamp was taken before the read, so a change during the read shows
    // as a different stamp next time.
    cache_->stamp = stamp;
    cache_->readable = readable;
    cache_->settled = !stamp.exists || (readable && IsSettled(stamp));
    return *cache_;
}

std::string CatalogIni::ReadText(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const
{
    const Snapshot& snapshot = Current();
    const SectionSpan* span = snapshot.FindSection(section);
    const auto found = span ? snapshot.FindKey(*span, key) : std::nullopt;
    return std::string(found ? ValueAsRead(found->value) : defaultValue);
}

std::int32_t CatalogIni::ReadNumber(std::string_view section, std::string_view key,
                                    std::int32_t defaultValue) const
{
    return ParseNumber(ReadText(section, key, {})).value_or(defaultValue);
}

bool CatalogIni::ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadNumber(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> CatalogIni::SectionKeys(std::string_view section) const
{
    const Snapshot& snapshot = Current();
    std::vector<std::string> names;
    const SectionSpan* span = snapshot.FindSection(section);
    if (!span)
        return names;
    // A repeated key is one key: only its first line is ever read.
    std::unordered_set<std::string_view, AsciiCaseHash, AsciiCaseEqual> seen;
    snapshot.ScanKeys(*span, [&](const KeyLine& line) {
        if (seen.insert(line.name).second)
            names.emplace_back(line.name);
        return false;
    });
    return names;
}

bool CatalogIni::SectionHasKeys(std::string_view section) const
{
    const Snapshot& snapshot = Current();
    const SectionSpan* span = snapshot.FindSection(section);
    return span && snapshot.ScanKeys(*span, [](const KeyLine&) { return true; });
}

void CatalogIni::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string failure = DisplayPath(path_);
    if (HoldsLineBreakOrNul(section) || HoldsLineBreakOrNul(key) || HoldsLineBreakOrNul(value))
        throw EIniFileException(failure);
    try {
        if (!AppendKey(section, key, value))
            RewriteWithKey(section, key, value);
    } catch (const CatalogError&) {
        cache_.reset();
        throw EIniFileException(failure);
    }
}

CatalogIni::Snapshot& CatalogIni::WritableSnapshot()
{
    Snapshot& snapshot = Current();
    // Rewriting a file that could not be read would lose its content.
    if (!snapshot.readable)
        throw EIniFileException(DisplayPath(path_));
    return snapshot;
}

bool CatalogIni::AppendKey(std::string_view section, std::string_view key, std::string_view value)
{
    Snapshot& snapshot = WritableSnapshot();
    const Edit edit = snapshot.KeyEditFor(section, key, value);
    if (!snapshot.stamp.exists || edit.begin != snapshot.bytes.size())
        return false;
    // The system copies a write into the file a page at a time and gives up
    // between pages when the process is killed, which would leave a torn
    // line. An append that stays within one page is written whole or not at
    // all; one that would cross into the next page replaces the file instead.
    constexpr std::size_t kPage = 4096;
    if (edit.begin % kPage + edit.text.size() > kPage)
        return false;
    const AppendResult result = AppendIfUnchanged(path_, snapshot.stamp, edit.text);
    if (!result.appended)
        return false;
    // The copy now holds what the file holds, without reading it again.
    snapshot.Append(edit.text);
    snapshot.stamp = result.stamp;
    snapshot.settled = result.stampUnique;
    unsynced_ = true;
    return true;
}

void CatalogIni::RewriteWithKey(std::string_view section, std::string_view key, std::string_view value)
{
    const Snapshot& snapshot = WritableSnapshot();
    const Edit edit = snapshot.KeyEditFor(section, key, value);
    // An addition at the end that could not be appended reaches the disk
    // with the appends, at the next flush; anything else at once.
    const bool atEnd = edit.begin == snapshot.bytes.size();
    const std::string updated = Applied(snapshot.bytes, edit);
    cache_.reset();
    ReplaceFileContent(path_, updated, atEnd ? Durability::Deferred : Durability::Synced);
    unsynced_ = unsynced_ || atEnd;
}

void CatalogIni::WriteNumber(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteText(section, key, std::to_string(value));
}

void CatalogIni::WriteFlag(std::string_view section, std::string_view key, bool value)
{
    WriteText(section, key, value ? "1" : "0");
}

void CatalogIni::Flush() noexcept
{
    // Appends reached the system when they returned; this puts them on the
    // disk. Other rewrites were put there as they were made.
    if (unsynced_)
        SyncToDisk(path_);
    unsynced_ = false;
    cache_.reset();
}

} // namespace catalog
