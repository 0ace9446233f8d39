#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the store is built, for whoever changes it. Each part keeps one
// invariant, and a change that breaks one shows as a stale or a torn read.
//
// The copy (CatalogIni::Snapshot). The store keeps the file's bytes, the
// text it parses (catalogini_form.h: a UTF-16 file gives one byte a unit, so
// offsets map one to one) and the index of that text. The copy always holds
// what the file held when its stamp was taken; a write the store makes
// updates the copy and the stamp together, a write that fails drops them.
//
// File stamps and the quiet time (filestamp.h). Every call takes the file's
// stamp: device, inode, size, modification and change time. A stamp alone
// cannot show a rewrite made within one step of the file system's clock, so
// the copy is trusted on its stamp only once the file has been quiet for
// longer than such a step (a tenth of a second on local file systems whose
// step is known, three seconds on any other), judged before the file is
// read; until then every call reads the file again. Re-reading costs little:
// only the part that differs from the copy is indexed again. The store's own
// writes give the file a modification time from the fine clock, which no
// later write repeats, so the copy is trusted at once after them. Windows
// stamps have no inode or change time, so there every call reads the file.
//
// The index (catalogini_index.h, IniText). The sections are indexed in file
// order, from the start up to `indexedTo_`, always a header's start or the
// end of the text, and only as far as the names asked for need. A table of
// names (SectionTable) holds the first section of each name among the
// sections tabled so far; later sections of a name are never read. An edit
// shifts the index past it, and cuts it back to the edit when a header moved
// or changed there. The first few names missing from the index are sought
// past it without indexing (IniText::SeekAhead), since start-up reads two
// sections of a file that may hold 100,000; what they find is kept until the
// text changes.
//
// The appender and its page padding (AppendKeys, FileAppender). A write
// that only adds at the end (a new section, or a key of the last section) is
// appended in place rather than rewriting the file, and only while the file
// still has the stamp the copy was taken with; a failed append cuts the file
// back to its old size. A kill stops the system's copy of a write between
// pages, so an append stays within one page of the file, or starts the next
// page after blanks that fill this one: the file then never ends in a torn
// line. Any other write replaces the file atomically (fileio.h). Appends
// reach the disk itself at Flush.
//
// Batches (WriteTexts). Several keys are one change of the file: one append
// when they all go at the end, otherwise one replacement. Where each key goes
// depends on the keys before it, so the copy takes them in on trial and gives
// them back, whatever happens, before the file is written.
namespace catalog {

class FileAppender;

// The settings file, read and written as the Windows profile functions do,
// except that a write keeps every other byte of the file as it was. A write
// that only adds at the end of the file (a new section, or a new key of the
// last section) appends in place and cuts the file back when it fails; any
// other write replaces the file atomically. Either way a failed write leaves
// the file's old bytes. A file that starts with the UTF-16 byte order mark is
// read and written as UTF-16, names and values converted from and to
// Windows-1251.
//
// Reading: lines end at CR or LF in any mix; blanks around lines, names and
// values are dropped; a header runs from "[" to the last "]" of its line;
// names match without regard to ASCII case; the first of duplicate sections
// or keys wins; one pair of matching quotes around a value is removed;
// comment lines (";") and lines without "=" are kept but are not keys.
//
// Every call checks the file on disk, so a change made by anyone between two
// calls is seen by the second; a parsed copy is reused only while the file's
// identity, size and times are unchanged. The store's own writes update the
// copy instead of making it read the file again, and a change by another
// program re-indexes only from the place it changed.
class CatalogIni {
public:
    explicit CatalogIni(std::filesystem::path path); // touches no file
    ~CatalogIni();                                   // flushes
    CatalogIni(const CatalogIni&) = delete;
    CatalogIni& operator=(const CatalogIni&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // At most 2047 bytes of the value, or the default when the file, the
    // section or the key is absent. A present empty value reads as empty.
    std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t ReadNumber(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    bool ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const;

    // The key names of the first section of that name, in file order.
    std::vector<std::string> SectionKeys(std::string_view section) const;
    bool SectionHasKeys(std::string_view section) const;

    // Throw EIniFileException "Unable to write to <path>" when the file
    // cannot be written, or when a name or value holds CR, LF or NUL (which
    // would inject lines). Earlier writes stay written.
    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    void WriteNumber(std::string_view section, std::string_view key, std::int32_t value);
    void WriteFlag(std::string_view section, std::string_view key, bool value);

    // Sets several keys in one change of the file: after it either all of
    // them are written or, when it throws as WriteText does, none.
    struct Entry {
        std::string_view section;
        std::string_view key;
        std::string_view value;
    };
    void WriteTexts(std::span<const Entry> entries);

    // Every write is in the file when it returns, so a reader or a killed
    // program loses nothing; this also puts appended bytes on the disk
    // itself. Called before the file is read as text, and on destruction.
    void Flush() noexcept;

private:
    struct Snapshot;
    Snapshot& Current() const;
    Snapshot& WritableSnapshot();
    // Sets the keys by adding bytes at the end of the file in one write,
    // where a new section and a new key of the last section go. False, with
    // nothing written, when a key goes elsewhere, when they would not fit
    // in one page of the file, or when the file changed meanwhile.
    bool AppendKeys(std::span<const Entry> entries);
    // Sets the keys by replacing the whole file atomically.
    void RewriteWithKeys(std::span<const Entry> entries);

    std::filesystem::path path_;
    mutable std::unique_ptr<Snapshot> cache_;
    std::unique_ptr<FileAppender> appender_;
    bool unsynced_ = false; // appends made since the last Flush
};

} // namespace catalog
