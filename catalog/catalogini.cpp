#include "catalogini.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "cp1251.h"
#include "errors.h"
#include "fileio.h"
#include "numberrule.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace catalog {
namespace fs = std::filesystem;

namespace {

// GetPrivateProfileStringA answers into a buffer of 2048 bytes.
constexpr std::size_t kMaxValueBytes = 2047;

// What identifies one state of the file on disk.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

#ifdef _WIN32

// Without inode and change time the stamp cannot rule out a change, so every
// call reads the file again (and only re-parses when the bytes differ).
FileStamp StampOf(const fs::path& path)
{
    std::error_code ec;
    FileStamp stamp;
    stamp.size = fs::file_size(path, ec);
    stamp.exists = !ec;
    return stamp;
}

bool IsSettled(const FileStamp&)
{
    return false;
}

#else

FileStamp StampOf(const fs::path& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    constexpr std::int64_t kNs = 1'000'000'000;
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            info.st_mtim.tv_sec * kNs + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * kNs + info.st_ctim.tv_nsec};
}

// File times come from a coarse clock (a few milliseconds; two seconds on
// FAT), so a file rewritten right after it was read may keep its stamp. A
// stamp is trusted only once the file has been quiet for longer than that.
bool IsSettled(const FileStamp& stamp)
{
    constexpr std::int64_t kQuietNs = 3'000'000'000;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return now - std::max(stamp.modifiedNs, stamp.changedNs) > kQuietNs;
}

#endif

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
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

// A key line is "name=value"; comments (";") and lines without "=" are not.
std::optional<KeyLine> ParseKeyLine(std::string_view bytes, const Line& line)
{
    const std::string_view content = Trim(line.Content(bytes));
    if (content.empty() || content.front() == ';')
        return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{line, Trim(content.substr(0, equals)), Trim(content.substr(equals + 1))};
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
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        return EqualsIgnoreAsciiCase(a, b);
    }
};

// Where the first section of a name lies: its header line, then its body up
// to the next header or the end of the file.
struct SectionSpan {
    std::size_t headerBegin;
    std::size_t bodyBegin;
    std::size_t bodyEnd;
};

bool HoldsLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// The file's bytes with an index of its sections; keys are found by scanning
// the one section asked for, so the index stays small for any file.
struct CatalogIni::Snapshot {
    explicit Snapshot(std::string content) : bytes(std::move(content)) { IndexSections(); }
    // The index holds views into `bytes`, so a snapshot never moves.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    FileStamp stamp;
    bool settled = false;   // the stamp alone shows whether the file changed
    bool readable = true;   // false: the file exists but could not be read
    std::string bytes;
    std::unordered_map<std::string_view, SectionSpan, AsciiCaseHash, AsciiCaseEqual> sections;

    const SectionSpan* FindSection(std::string_view name) const
    {
        const auto it = sections.find(name);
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
        return ScanKeys(span, [&](const KeyLine& line) { return EqualsIgnoreAsciiCase(line.name, key); });
    }

private:
    void IndexSections()
    {
        const std::string_view all(bytes);
        SectionSpan* open = nullptr;
        for (std::size_t pos = 0; pos < all.size();) {
            const Line line = LineAt(all, pos);
            if (const auto name = HeaderName(line.Content(all))) {
                if (open)
                    open->bodyEnd = line.begin;
                const auto [it, added] =
                    sections.try_emplace(*name, SectionSpan{line.begin, line.end, all.size()});
                open = added ? &it->second : nullptr;  // later duplicates are never read
            }
            pos = line.end;
        }
    }
};

namespace {

std::string KeyLineText(std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + value.size() + 3);
    text.append(key).append("=").append(value).append("\r\n");
    return text;
}

// The file's bytes with the key's line replaced or added; every other byte
// stays as it was.
std::string WithKeySet(const std::string& bytes, const SectionSpan* span, std::optional<KeyLine> existing,
                       std::string_view section, std::string_view key, std::string_view value)
{
    std::string updated;
    updated.reserve(bytes.size() + section.size() + key.size() + value.size() + 16);
    if (existing) {
        // The key keeps the spelling the file gave it.
        const Line& line = existing->line;
        return updated.append(bytes, 0, line.begin)
            .append(KeyLineText(existing->name, value))
            .append(bytes, line.end);
    }
    if (span) {
        // After the section's last non-blank line, so blank lines that part
        // it from the next section stay after it.
        Line last = LineAt(bytes, span->headerBegin);
        for (std::size_t pos = last.end; pos < span->bodyEnd;) {
            const Line line = LineAt(bytes, pos);
            if (!Trim(line.Content(bytes)).empty())
                last = line;
            pos = line.end;
        }
        updated.append(bytes, 0, last.end);
        if (!last.HasLineEnd())
            updated.append("\r\n");
        return updated.append(KeyLineText(key, value)).append(bytes, last.end);
    }
    // A new section goes at the end, after a blank line as Windows lays them out.
    updated.append(bytes);
    if (!bytes.empty() && !IsLineEnd(bytes.back()))
        updated.append("\r\n");
    if (!bytes.empty())
        updated.append("\r\n");
    return updated.append("[").append(section).append("]\r\n").append(KeyLineText(key, value));
}

} // namespace

CatalogIni::CatalogIni(fs::path path) : path_(std::move(path)) {}

CatalogIni::~CatalogIni()
{
    Flush();
}

const CatalogIni::Snapshot& CatalogIni::Current() const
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
    const Snapshot& snapshot = Current();
    // Rewriting a file that could not be read would lose its content.
    if (!snapshot.readable)
        throw EIniFileException(failure);
    const SectionSpan* span = snapshot.FindSection(section);
    const std::string updated =
        WithKeySet(snapshot.bytes, span, span ? snapshot.FindKey(*span, key) : std::nullopt,
                   section, key, value);
    cache_.reset();
    try {
        ReplaceFileContent(path_, updated);
    } catch (const CatalogError&) {
        throw EIniFileException(failure);
    }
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
    // Writes are on disk already; dropping the copy frees its memory.
    cache_.reset();
}

} // namespace catalog
