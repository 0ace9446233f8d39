#include "mediumindex.h"

#include <algorithm>
#include <deque>
#include <system_error>

#include "catalog/cp1251.h"
#include "display.h"

namespace check {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::vector<std::string_view> Components(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = pos;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

fs::path PathOf(const std::string& name)
{
#ifdef _WIN32
    return fs::path(std::u8string(name.begin(), name.end()));
#else
    return fs::path(name);
#endif
}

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

std::string JoinShown(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty())
            joined.push_back('\\');
        joined.append(part);
    }
    return joined;
}

// Where a folder that cannot be listed leaves off: the rest of the path is
// looked up as written, which needs no listing.
Resolution ResolveUnlisted(fs::path native, const std::vector<std::string_view>& rest)
{
    for (const std::string_view component : rest)
        native /= PathOf(catalog::DecodeCp1251(component));
    std::error_code ec;
    Resolution result;
    result.kind = KindOf(fs::status(native, ec).type());
    result.outcome = result.kind == Kind::Missing ? Resolution::Outcome::Missing
                                                  : Resolution::Outcome::Found;
    result.native = std::move(native);
    return result;
}

} // namespace

std::string NativeName(const fs::path& name)
{
#ifdef _WIN32
    const std::u8string utf8 = name.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return name.string();
#endif
}

MediumIndex::MediumIndex(fs::path root)
{
    NewFolder(std::move(root), {}, -1);
}

int MediumIndex::NewFolder(fs::path path, std::string shown, int parent)
{
    Folder& folder = folders_.emplace_back();
    folder.path = std::move(path);
    folder.shown = std::move(shown);
    folder.parent = parent;
    return static_cast<int>(folders_.size()) - 1;
}

MediumIndex::Folder& MediumIndex::Listed(int index)
{
    Folder& folder = folders_[static_cast<std::size_t>(index)];
    if (folder.listed)
        return folder;
    folder.listed = true;
    std::error_code ec;
    try {
        for (fs::directory_iterator it(folder.path, ec), end; !ec && it != end; it.increment(ec)) {
            Entry entry;
            entry.name = NativeName(it->path().filename());
            std::error_code typeError;
            entry.linkType = it->symlink_status(typeError).type();
            const int at = static_cast<int>(folder.entries.size());
            folder.exact.emplace(entry.name, at);
            if (const catalog::EncodeResult encoded = catalog::EncodeCp1251(entry.name); encoded.ok()) {
                // Of several names that match, the first by name wins.
                const auto [it2, added] = folder.folded.emplace(catalog::LowerCp1251(encoded.bytes), at);
                if (!added && entry.name < folder.entries[static_cast<std::size_t>(it2->second)].name)
                    it2->second = at;
            }
            folder.entries.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        folder.error = error.what();
    }
    if (ec)
        folder.error = ec.message();
    return folder;
}

Kind MediumIndex::TargetKind(int folderIndex, int entryIndex)
{
    Folder& folder = folders_[static_cast<std::size_t>(folderIndex)];
    Entry& entry = folder.entries[static_cast<std::size_t>(entryIndex)];
    if (!entry.targetKnown) {
        entry.targetKnown = true;
        if (entry.linkType == fs::file_type::symlink) {
            std::error_code ec;
            entry.target = KindOf(fs::status(folder.path / PathOf(entry.name), ec).type());
        } else {
            entry.target = KindOf(entry.linkType);
        }
    }
    return entry.target;
}

int MediumIndex::ChildFolder(int folderIndex, int entryIndex)
{
    Folder& folder = folders_[static_cast<std::size_t>(folderIndex)];
    Entry& entry = folder.entries[static_cast<std::size_t>(entryIndex)];
    if (entry.folder < 0) {
        std::string shown = folder.shown;
        if (!shown.empty())
            shown.push_back('\\');
        shown.append(Printable(entry.name));
        // The new folder goes at the end of the deque; `folder` and `entry` stay put.
        entry.folder = NewFolder(folder.path / PathOf(entry.name), std::move(shown), folderIndex);
    }
    return entry.folder;
}

Resolution MediumIndex::Resolve(std::string_view cp1251Path)
{
    const std::vector<std::string_view> components = Components(cp1251Path);
    Resolution result;
    std::vector<std::string> spelled;
    int current = 0;
    Kind kind = Kind::Folder;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string_view component = components[i];
        if (kind != Kind::Folder)
            return result;  // a file has no entries
        if (component == ".")
            continue;
        if (component == "..") {
            current = folders_[static_cast<std::size_t>(current)].parent;
            if (current < 0) {
                result.outcome = Resolution::Outcome::OutsideMedium;
                return result;
            }
            spelled.pop_back();
            continue;
        }
        Folder& folder = Listed(current);
        if (!folder.error.empty())
            return ResolveUnlisted(folder.path, {components.begin() + static_cast<long>(i), components.end()});
        int entry = -1;
        if (const auto exact = folder.exact.find(catalog::DecodeCp1251(component)); exact != folder.exact.end()) {
            entry = exact->second;
        } else if (const auto folded = folder.folded.find(catalog::LowerCp1251(component));
                   folded != folder.folded.end()) {
            entry = folded->second;
            result.caseDiffers = true;
        } else {
            return result;
        }
        spelled.push_back(Printable(folder.entries[static_cast<std::size_t>(entry)].name));
        kind = TargetKind(current, entry);
        if (kind == Kind::Folder)
            current = ChildFolder(current, entry);
        else
            result.native = folder.path / PathOf(folder.entries[static_cast<std::size_t>(entry)].name);
    }
    if (kind == Kind::Missing)
        return result;
    result.outcome = Resolution::Outcome::Found;
    result.kind = kind;
    if (kind == Kind::Folder)
        result.native = folders_[static_cast<std::size_t>(current)].path;
    if (result.caseDiffers)
        result.spelledOnMedium = JoinShown(spelled);
    return result;
}

void MediumIndex::ForEachFolder(
    const std::function<void(const std::string&, const std::vector<std::string>&)>& visit,
    const std::function<void(const UnreadableFolder&)>& unreadable)
{
    std::deque<int> queue{0};
    std::vector<std::string> names;
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        const Folder& folder = Listed(index);
        if (!folder.error.empty()) {
            unreadable({folder.shown, folder.error});
            continue;
        }
        names.clear();
        for (const Entry& entry : folder.entries)
            names.push_back(entry.name);
        std::sort(names.begin(), names.end());  // the same findings whatever the listing's order
        visit(folder.shown, names);
        // Symbolic links are not followed, so a link back up cannot loop.
        for (std::size_t i = 0; i < folder.entries.size(); ++i)
            if (folder.entries[i].linkType == fs::file_type::directory)
                queue.push_back(ChildFolder(index, static_cast<int>(i)));
    }
}

} // namespace check
