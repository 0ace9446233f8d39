#include "catalogini.h"

#include <cstddef>
#include <optional>
#include <unordered_set>

#include "catalogini_form.h"
#include "catalogini_index.h"
#include "errors.h"
#include "fileio.h"
#include "filestamp.h"
#include "numberrule.h"

namespace catalog {
namespace fs = std::filesystem;
using ini::FileForm;

namespace {

// The value as read, cut to the caller's buffer.
std::string_view ValueAsRead(std::string_view value)
{
    return ini::UnquotedValue(value).substr(0, ini::kMaxValueBytes);
}

bool HoldsLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// The file as last seen, and its text with the index of its sections.
struct CatalogIni::Snapshot {
    Snapshot(FileForm fileForm, std::string fileBytes)
        : form(fileForm)
        , raw(fileForm == FileForm::Utf16 ? fileBytes : std::string())
        , text(fileForm == FileForm::Utf16 ? ini::ParsedText(fileForm, fileBytes) : std::move(fileBytes))
    {
    }

    FileStamp stamp;
    bool settled = false; // the stamp alone shows whether the file changed
    bool readable = true; // false: the file exists but could not be read
    FileForm form;
    std::string raw; // a UTF-16 file's bytes; any other file's bytes are its text
    ini::IniText text;

    const std::string& FileBytes() const { return form == FileForm::Ansi ? text.Bytes() : raw; }

    // The file as read again: the text re-indexed from where it changed.
    void TakeFile(std::string fileBytes)
    {
        if (form == FileForm::Ansi) {
            text.Replace(std::move(fileBytes));
            return;
        }
        raw = std::move(fileBytes);
        text.Replace(ini::ParsedText(form, raw));
    }

    void Apply(const ini::Edit& edit)
    {
        if (form == FileForm::Utf16) {
            const std::size_t begin = ini::FileOffset(form, edit.begin);
            raw.replace(begin, ini::FileOffset(form, edit.end) - begin, ini::FileBytesFor(form, edit.text));
        }
        text.Apply(edit);
    }
};

CatalogIni::CatalogIni(fs::path path)
    : path_(std::move(path))
    , appender_(std::make_unique<FileAppender>())
{
}

CatalogIni::~CatalogIni()
{
    Flush();
}

CatalogIni::Snapshot& CatalogIni::Current() const
{
    const FileStamp stamp = StampOf(path_);
    if (cache_ && cache_->settled && StillIs(stamp, cache_->stamp))
        return *cache_;

    // Judged before the read: a change during a long read may keep the stamp
    // of a file that was changed just before it.
    const bool settledBeforeReading = stamp.exists && IsSettled(stamp, path_);
    std::string bytes;
    bool readable = true;
    if (stamp.exists) {
        try {
            bytes = ReadFileBytes(path_);
        } catch (const EFOpenError&) {
            readable = false; // reads give their defaults; writes refuse
        }
    }
    const FileForm form = ini::FormOf(bytes);
    if (cache_ && cache_->form == form)
        cache_->TakeFile(std::move(bytes));
    else
        cache_ = std::make_unique<Snapshot>(form, std::move(bytes));
    // The stamp was taken before the read, so a change during the read shows
    // as a different stamp next time.
    cache_->stamp = stamp;
    cache_->readable = readable;
    cache_->settled = !stamp.exists || (readable && settledBeforeReading);
    return *cache_;
}

std::string CatalogIni::ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    ini::IniText& text = Current().text;
    const ini::SectionSpan* span = text.FindSection(section);
    const auto found = span ? text.FindKey(*span, key) : std::nullopt;
    return std::string(found ? ValueAsRead(found->value) : defaultValue);
}

std::int32_t CatalogIni::ReadNumber(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    return ParseNumber(ReadText(section, key, {})).value_or(defaultValue);
}

bool CatalogIni::ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadNumber(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> CatalogIni::SectionKeys(std::string_view section) const
{
    ini::IniText& text = Current().text;
    std::vector<std::string> names;
    const ini::SectionSpan* span = text.FindSection(section);
    if (!span)
        return names;
    // A repeated key is one key: only its first line is ever read.
    std::unordered_set<std::string_view, ini::AsciiCaseHash, ini::AsciiCaseEqual> seen;
    text.ScanKeys(*span, [&](const ini::KeyLine& line) {
        if (seen.insert(line.name).second)
            names.emplace_back(line.name);
        return false;
    });
    return names;
}

bool CatalogIni::SectionHasKeys(std::string_view section) const
{
    ini::IniText& text = Current().text;
    const ini::SectionSpan* span = text.FindSection(section);
    return span && text.ScanKeys(*span, [](const ini::KeyLine&) { return true; });
}

void CatalogIni::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    const Entry entry{section, key, value};
    WriteTexts({&entry, 1});
}

void CatalogIni::WriteTexts(std::span<const Entry> entries)
{
    if (entries.empty())
        return;
    const std::string failure = DisplayPath(path_);
    for (const Entry& entry : entries)
        if (HoldsLineBreakOrNul(entry.section) || HoldsLineBreakOrNul(entry.key) || HoldsLineBreakOrNul(entry.value))
            throw EIniFileException(failure);
    try {
        if (!AppendKeys(entries))
            RewriteWithKeys(entries);
    } catch (const CatalogError&) {
        // The parsed copy may hold what the file does not.
        cache_.reset();
        throw EIniFileException(failure);
    } catch (...) {
        cache_.reset();
        throw;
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

namespace {

// The system copies a write into the file a page at a time and gives up
// between pages when the process is killed, which would leave a torn line.
// An append that stays within one page is written whole or not at all. One
// that would cross into the next page is put at its start, after a line of
// blanks that fills the page: a kill then leaves whole lines either way.
// Nothing when even that cannot be done.
std::optional<std::string> PageSafeAppend(FileForm form, std::string_view text, std::string_view added)
{
    constexpr std::size_t kPage = 4096;
    const std::size_t unit = form == FileForm::Ansi ? 1 : 2;
    const std::size_t fileEnd = ini::FileOffset(form, text.size());
    const std::size_t room = kPage - fileEnd % kPage;
    if (added.size() * unit <= room)
        return std::string(added);
    if (added.size() * unit > kPage || (!text.empty() && !ini::IsLineEnd(text.back())))
        return std::nullopt;
    const std::size_t roomUnits = room / unit;
    std::string padded = roomUnits >= 2 ? std::string(roomUnits - 2, ' ').append("\r\n") : std::string("\n");
    return padded.append(added);
}

} // namespace

bool CatalogIni::AppendKeys(std::span<const Entry> entries)
{
    Snapshot& snapshot = WritableSnapshot();
    const std::size_t end = snapshot.text.Bytes().size();
    if (!snapshot.stamp.exists || snapshot.FileBytes().size() != ini::FileOffset(snapshot.form, end))
        return false;
    // Each key goes where the keys before it leave the text; the copy takes
    // them in to find that out, and gives them back before the write.
    std::string added;
    bool allAtEnd = true;
    try {
        for (const Entry& entry : entries) {
            const ini::Edit edit = snapshot.text.KeyEditFor(entry.section, entry.key, entry.value);
            allAtEnd = edit.begin == snapshot.text.Bytes().size();
            if (!allAtEnd)
                break;
            added.append(edit.text);
            snapshot.text.Append(edit.text);
        }
    } catch (...) {
        snapshot.text.TruncateTo(end);
        throw;
    }
    snapshot.text.TruncateTo(end);
    if (!allAtEnd)
        return false;
    const std::optional<std::string> safe = PageSafeAppend(snapshot.form, snapshot.text.Bytes(), added);
    if (!safe)
        return false;
    const std::string bytes = ini::FileBytesFor(snapshot.form, *safe);
    const AppendResult result = appender_->Append(path_, snapshot.stamp, bytes);
    if (!result.appended)
        return false;
    // The copy now holds what the file holds, without reading it again.
    if (snapshot.form == FileForm::Utf16)
        snapshot.raw.append(bytes);
    snapshot.text.Append(*safe);
    snapshot.stamp = result.stamp;
    snapshot.settled = result.stampUnique;
    unsynced_ = true;
    return true;
}

void CatalogIni::RewriteWithKeys(std::span<const Entry> entries)
{
    Snapshot& snapshot = WritableSnapshot();
    bool atEnd = true;
    for (const Entry& entry : entries) {
        const ini::Edit edit = snapshot.text.KeyEditFor(entry.section, entry.key, entry.value);
        atEnd = atEnd && edit.begin == snapshot.text.Bytes().size();
        snapshot.Apply(edit);
    }
    // An addition at the end that could not be appended reaches the disk
    // with the appends, at the next flush; anything else at once.
    const WrittenStamp written = ReplaceFileContent(path_, snapshot.FileBytes(),
                                                    atEnd ? Durability::Deferred : Durability::Synced);
    snapshot.stamp = written.stamp;
    snapshot.settled = written.unique;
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
    appender_->Close();
}

} // namespace catalog
