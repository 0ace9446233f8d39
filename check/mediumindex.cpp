#include "mediumindex.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "catalog/caserule.h"
#include "catalog/paths.h"
#include "catalog/systemnames.h"
#include "display.h"

namespace check {
namespace fs = std::filesystem;

namespace {

Kind KindOf(fs::file_type type)
{
    switch (type) {
    case fs::file_type::regular:
        return Kind::File;
    case fs::file_type::directory:
        return Kind::Folder;
    case fs::file_type::none:
    case fs::file_type::not_found:
        return Kind::Missing;
    default:
        return Kind::Other;
    }
}

using NativeString = fs::path::string_type;

std::size_t NameHash(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

#ifdef _WIN32

// The entry's own type as the listing reports it, which costs no further
// call to the system where the listing carries it.
fs::file_type TypeFromListing(const fs::directory_entry& entry)
{
    std::error_code ec;
    if (entry.is_symlink(ec))
        return fs::file_type::symlink;
    if (entry.is_directory(ec))
        return fs::file_type::directory;
    if (entry.is_regular_file(ec))
        return fs::file_type::regular;
    return ec ? fs::file_type::not_found : fs::file_type::unknown;
}

// Calls `add(name, type)` for each entry of the folder: its name as the
// system spells it (UTF-8) and its own type, symbolic links not followed.
template <typename Add>
std::error_code ForEachListed(const NativeString& folder, Add add)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::u8string utf8 = it->path().filename().u8string();
        add(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()), TypeFromListing(*it));
    }
    return ec;
}

NativeString NativeName(std::string_view name)
{
    return catalog::PathOfSpelling(name).native();
}

bool EndsInSeparator(const NativeString& path)
{
    // "C:" is followed by a name directly, as the path object does it.
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/' || path.back() == L':');
}

#else

// The entry's own type from the listing; a file system that does not say
// is asked about the entry itself.
fs::file_type TypeFromListing(int folder, const dirent& item)
{
    switch (item.d_type) {
    case DT_LNK:
        return fs::file_type::symlink;
    case DT_DIR:
        return fs::file_type::directory;
    case DT_REG:
        return fs::file_type::regular;
    case DT_UNKNOWN:
        break;
    default:
        return fs::file_type::unknown;
    }
    struct stat info {};
    if (fstatat(folder, item.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return fs::file_type::not_found;
    if (S_ISLNK(info.st_mode))
        return fs::file_type::symlink;
    if (S_ISDIR(info.st_mode))
        return fs::file_type::directory;
    return S_ISREG(info.st_mode) ? fs::file_type::regular : fs::file_type::unknown;
}

// Calls `add(name, type)` for each entry of the folder: its name as the
// system spells it and its own type, symbolic links not followed. Read with
// the system's own calls, since a path object made for every entry costs
// more than the listing itself.
template <typename Add>
std::error_code ForEachListed(const NativeString& folder, Add add)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return {errno, std::generic_category()};
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir.get());
        if (!item)
            break;
        const std::string_view name(item->d_name);
        if (name != "." && name != "..")
            add(name, TypeFromListing(dirfd(dir.get()), *item));
    }
    return errno ? std::error_code(errno, std::generic_category()) : std::error_code();
}

NativeString NativeName(std::string_view name)
{
    return NativeString(name);
}

bool EndsInSeparator(const NativeString& path)
{
    return !path.empty() && path.back() == '/';
}

#endif

// The path of an entry of the folder, joined as the path object joins them.
NativeString Joined(const NativeString& folder, std::string_view name)
{
    NativeString joined = folder;
    if (!joined.empty() && !EndsInSeparator(joined))
        joined += fs::path::preferred_separator;
    joined += NativeName(name);
    return joined;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    return text;
}

// A name as the findings show it: a Linux name in Windows-1251 bytes is
// shown as the text those bytes stand for.
std::string ShownName(std::string_view name)
{
    return Printable(catalog::DisplayPath(catalog::PathOfSpelling(name)));
}

// Where a folder that cannot be listed leaves off: the rest of the path is
// looked up as written, which needs no listing.
Resolution ResolveUnlisted(fs::path native, const std::vector<std::string_view>& rest)
{
    for (const std::string_view component : rest)
        native /= catalog::SystemNameOf(component);
    std::error_code ec;
    Resolution result;
    result.kind = KindOf(fs::status(native, ec).type());
    result.outcome = result.kind == Kind::Missing ? Resolution::Outcome::Missing : Resolution::Outcome::Found;
    result.native = native.native();
    return result;
}

} // namespace

MediumIndex::MediumIndex(fs::path root)
{
    folders_.emplace_back().path = std::move(root).native();
}

// Of several names that match without regard to case, the first by name wins.
bool MediumIndex::FirstByName(const Folder& folder, const Entry& candidate, const Entry& best)
{
    return catalog::FirstByName(folder.Name(candidate), folder.Name(best));
}

MediumIndex::TextSpan MediumIndex::Append(Folder& folder, std::string_view text)
{
    const TextSpan span{static_cast<std::uint32_t>(folder.names.size()), static_cast<std::uint32_t>(text.size())};
    folder.names.append(text);
    return span;
}

int MediumIndex::FindExact(const Folder& folder, std::string_view name)
{
    return Find(folder, folder.tables ? &folder.tables->exact : nullptr, &Entry::catalogName, name);
}

int MediumIndex::FindFolded(const Folder& folder, std::string_view caseKey)
{
    return Find(folder, folder.tables ? &folder.tables->folded : nullptr, &Entry::caseKey, caseKey);
}

int MediumIndex::Find(const Folder& folder, const catalog::ini::SectionTable* table, TextSpan Entry::*key,
                      std::string_view text)
{
    if (table)
        return FindInTable(folder, *table, key, text, NameHash(text));
    int best = -1;
    for (std::size_t i = 0; i < folder.entries.size(); ++i) {
        const Entry& entry = folder.entries[i];
        if (entry.encodable && folder.Text(entry.*key) == text &&
            (best < 0 || FirstByName(folder, entry, folder.entries[static_cast<std::size_t>(best)])))
            best = static_cast<int>(i);
    }
    return best;
}

MediumIndex::Folder& MediumIndex::Listed(int index)
{
    Folder& folder = folders_[static_cast<std::size_t>(index)];
    if (folder.listed)
        return folder;
    folder.listed = true;
    std::error_code ec;
    try {
        ec = ForEachListed(folder.path, [&](std::string_view name, fs::file_type type) {
            Entry& entry = folder.entries.emplace_back();
            entry.name = Append(folder, name);
            entry.linkType = type;
            if (IsAscii(name)) {
                // ASCII is its own Windows-1251 spelling.
                entry.encodable = true;
                entry.catalogName = entry.name;
            } else if (const std::optional<std::string> catalogName = catalog::CatalogNameOf(name)) {
                entry.encodable = true;
                entry.catalogName = Append(folder, *catalogName);
            }
            const std::string caseKey = entry.encodable ? catalog::CaseKey(folder.Text(entry.catalogName))
                                                        : LowerAscii(std::string(name));
            // Most names are their own key, and need not be kept twice.
            entry.caseKey = caseKey == folder.Text(entry.catalogName) ? entry.catalogName : Append(folder, caseKey);
        });
    } catch (const std::exception& error) {
        folder.error = error.what();
    }
    if (ec)
        folder.error = ec.message();
    // Small folders, the most common, are scanned.
    if (folder.entries.size() > kScannedEntries)
        IndexNames(folder);
    return folder;
}

int MediumIndex::FindInTable(const Folder& folder, const catalog::ini::SectionTable& table, TextSpan Entry::*key,
                             std::string_view text, std::size_t hash)
{
    const std::uint32_t found = table.Find(hash, [&](std::uint32_t entry) {
        return folder.Text(folder.entries[entry].*key) == text;
    });
    return found == catalog::ini::SectionTable::kNone ? -1 : static_cast<int>(found);
}

// The tables hold, of the entries alike under a key, the first by name.
void MediumIndex::IndexNames(Folder& folder)
{
    folder.tables = std::make_unique<NameTables>();
    for (auto [table, key] : {std::pair{&folder.tables->exact, &Entry::catalogName},
                              std::pair{&folder.tables->folded, &Entry::caseKey}}) {
        table->Reserve(folder.entries.size());
        for (std::uint32_t i = 0; i < folder.entries.size(); ++i) {
            const Entry& entry = folder.entries[i];
            if (!entry.encodable)
                continue;
            const std::string_view text = folder.Text(entry.*key);
            const std::size_t hash = NameHash(text);
            const int earlier = FindInTable(folder, *table, key, text, hash);
            if (earlier < 0) {
                table->Insert(i, hash);
            } else if (FirstByName(folder, entry, folder.entries[static_cast<std::size_t>(earlier)])) {
                table->Remove(static_cast<std::uint32_t>(earlier), hash);
                table->Insert(i, hash);
            }
        }
    }
}

Kind MediumIndex::TargetKind(int folderIndex, int entryIndex)
{
    Folder& folder = folders_[static_cast<std::size_t>(folderIndex)];
    Entry& entry = folder.entries[static_cast<std::size_t>(entryIndex)];
    if (!entry.targetKnown) {
        entry.targetKnown = true;
        if (entry.linkType == fs::file_type::symlink) {
            std::error_code ec;
            entry.target = KindOf(fs::status(Joined(folder.path, folder.Name(entry)), ec).type());
        } else {
            entry.target = KindOf(entry.linkType);
        }
    }
    return entry.target;
}

int MediumIndex::ChildFolder(int folderIndex, int entryIndex)
{
    Entry& entry = folders_[static_cast<std::size_t>(folderIndex)].entries[static_cast<std::size_t>(entryIndex)];
    if (entry.folder < 0) {
        // The new folder goes at the end of the deque; `entry` stays put.
        Folder& child = folders_.emplace_back();
        const Folder& parent = folders_[static_cast<std::size_t>(folderIndex)];
        child.path = Joined(parent.path, parent.Name(entry));
        child.parent = folderIndex;
        child.parentEntry = entryIndex;
        entry.folder = static_cast<int>(folders_.size()) - 1;
    }
    return entry.folder;
}

std::string MediumIndex::ShownFolder(int index) const
{
    std::vector<std::string_view> names;
    for (int at = index; folders_[static_cast<std::size_t>(at)].parent >= 0;) {
        const Folder& folder = folders_[static_cast<std::size_t>(at)];
        const Folder& parent = folders_[static_cast<std::size_t>(folder.parent)];
        names.push_back(parent.Name(parent.entries[static_cast<std::size_t>(folder.parentEntry)]));
        at = folder.parent;
    }
    std::string shown;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        shown.append(shown.empty() ? "" : "\\").append(ShownName(*it));
    return shown;
}

std::string MediumIndex::Spelled() const
{
    std::string joined;
    for (const auto& [folder, entry] : steps_) {
        if (!joined.empty())
            joined.push_back('\\');
        const Folder& at = folders_[static_cast<std::size_t>(folder)];
        joined.append(ShownName(at.Name(at.entries[static_cast<std::size_t>(entry)])));
    }
    return joined;
}

Resolution MediumIndex::Resolve(std::string_view cp1251Path, NativePath native)
{
    catalog::SplitPathComponents(cp1251Path, components_);
    steps_.clear();
    Resolution result;
    int current = 0;
    Kind kind = Kind::Folder;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const std::string_view component = components_[i];
        if (kind != Kind::Folder)
            return result; // a file has no entries
        if (component == ".")
            continue;
        if (component == "..") {
            current = folders_[static_cast<std::size_t>(current)].parent;
            if (current < 0) {
                result.outcome = Resolution::Outcome::OutsideMedium;
                return result;
            }
            steps_.pop_back();
            continue;
        }
        Folder& folder = Listed(current);
        if (!folder.error.empty())
            return ResolveUnlisted(folder.path, {components_.begin() + static_cast<long>(i), components_.end()});
        int entry = FindExact(folder, component);
        if (entry < 0) {
            entry = FindFolded(folder, catalog::CaseKey(component));
            if (entry < 0)
                return result;
            result.caseDiffers = true;
        }
        steps_.emplace_back(current, entry);
        kind = TargetKind(current, entry);
        if (kind == Kind::Folder)
            current = ChildFolder(current, entry);
        else if (native == NativePath::Make)
            result.native = Joined(folder.path, folder.Name(folder.entries[static_cast<std::size_t>(entry)]));
    }
    if (kind == Kind::Missing)
        return result;
    result.outcome = Resolution::Outcome::Found;
    result.kind = kind;
    if (kind == Kind::Folder && native == NativePath::Make)
        result.native = folders_[static_cast<std::size_t>(current)].path;
    if (result.caseDiffers)
        result.spelledOnMedium = Spelled();
    return result;
}

void MediumIndex::ForEachFolder(const std::function<void(int, const std::vector<NameOnMedium>&)>& visit,
                                const std::function<void(int, const std::string&)>& unreadable)
{
    std::vector<int> queue{0};
    std::vector<NameOnMedium> names;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int index = queue[next];
        const Folder& folder = Listed(index);
        if (!folder.error.empty()) {
            unreadable(index, folder.error);
            continue;
        }
        names.clear();
        for (std::size_t i = 0; i < folder.entries.size(); ++i) {
            const Entry& entry = folder.entries[i];
            names.push_back({folder.Name(entry), folder.Text(entry.caseKey), entry.encodable});
            // Symbolic links are not followed, so a link back up cannot loop.
            if (entry.linkType == fs::file_type::directory)
                queue.push_back(ChildFolder(index, static_cast<int>(i)));
        }
        // The same findings whatever the order of the listing.
        std::sort(names.begin(), names.end(),
                  [](const NameOnMedium& a, const NameOnMedium& b) { return a.name < b.name; });
        visit(index, names);
    }
}

} // namespace check
