#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    explicit CatalogIni(std::filesystem::path path);  // touches no file
    ~CatalogIni();                                    // flushes
    CatalogIni(const CatalogIni&) = delete;
    CatalogIni& operator=(const CatalogIni&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // At most 2047 bytes of the value, or the default when the file, the
    // section or the key is absent. A present empty value reads as empty.
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
    std::int32_t ReadNumber(std::string_view section, std::string_view key,
                            std::int32_t defaultValue) const;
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
    bool unsynced_ = false;  // appends made since the last Flush
};

} // namespace catalog
