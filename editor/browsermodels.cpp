#include "editor/browsermodels.h"

#include "catalog/errors.h"
#include "catalog/systemnames.h"
#include "editor/dialogpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace editor {

namespace {

constexpr Qt::ItemFlags kShownOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

QByteArray SpellingData(const fs::path& path)
{
    return QByteArray::fromStdString(catalog::SpellingOf(path));
}

fs::path PathOfData(const QVariant& data)
{
    return catalog::PathOfSpelling(data.toByteArray().toStdString());
}

// The shown name of a folder: its own name, or the whole path of a drive's root.
QString FolderText(const fs::path& path)
{
    return path.has_filename() ? DisplayText(path.filename()) : DisplayText(path);
}

// Hidden as Qt tells it: by a leading "." on Linux, which the shown name
// keeps, by the attribute on Windows.
bool IsHidden(const fs::path& path)
{
    return QFileInfo(DisplayText(path)).isHidden();
}

bool HasExecuteBit(const fs::path& path)
{
    std::error_code ec;
    const fs::perms bits = fs::status(path, ec).permissions();
    return !ec &&
           (bits & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

bool IsProgram(const fs::path& path)
{
    static const QStringList programSuffixes{QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
                                             QStringLiteral("pif")};
    const QFileInfo shown(DisplayText(path));
    if (programSuffixes.contains(shown.suffix(), Qt::CaseInsensitive))
        return true;
    // Qt finds a file only by a name it can spell; the others are asked directly.
    return shown.exists() ? shown.isExecutable() : HasExecuteBit(path);
}

// A small window with a title bar: the picture of a program.
QIcon ProgramPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 11);
    painter.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    return QIcon(picture);
}

struct Listed {
    fs::path path;
    QString text;
};

// The folder's entries that `wanted` takes, hidden ones only when asked,
// sorted by their shown names without regard to case. Throws EInOutError
// with the system's text when the folder cannot be read.
template <typename Wanted>
std::vector<Listed> ListFolder(const fs::path& folder, bool withHidden, Wanted wanted)
{
    std::vector<Listed> listed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!wanted(*it, typeError) || (!withHidden && IsHidden(it->path())))
            continue;
        listed.push_back({it->path(), DisplayText(it->path().filename())});
    }
    if (ec)
        throw catalog::EInOutError(catalog::ErrorText(ec));
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.path < b.path;
    });
    return listed;
}

bool IsFolder(const fs::directory_entry& entry, std::error_code& ec)
{
    return entry.is_directory(ec);
}

bool IsFile(const fs::directory_entry& entry, std::error_code& ec)
{
    return entry.is_regular_file(ec);
}

} // namespace

bool FolderTreeModel::SetRoot(const fs::path& folder)
{
    if (rootSet_ && folder == root_)
        return false;
    clear();
    hasSubfolders_.clear();
    root_ = folder;
    rootSet_ = true;
    if (!folder.empty()) {
        appendRow(MakeItem(folder, FolderText(folder)));
        return true;
    }
    for (const QFileInfo& drive : QDir::drives()) {
        const fs::path path = PathFromDialog(drive.absoluteFilePath());
        appendRow(MakeItem(path, DisplayText(path)));
    }
    return true;
}

QStandardItem* FolderTreeModel::MakeItem(const fs::path& path, const QString& text)
{
    auto* item = new QStandardItem(icons_.icon(QFileIconProvider::Folder), text);
    item->setFlags(kShownOnly);
    item->setData(SpellingData(path), kPathRole);
    item->setData(false, kReadRole);
    return item;
}

fs::path FolderTreeModel::PathOf(const QModelIndex& index)
{
    return PathOfData(index.data(kPathRole));
}

// A folder not yet read shows the arrow only when it has a subfolder; the
// disk is asked once per folder, and only for the first one.
bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (canFetchMore(parent))
        return HasSubfolders(PathOf(parent));
    return QStandardItemModel::hasChildren(parent);
}

bool FolderTreeModel::HasSubfolders(const fs::path& folder) const
{
    const QByteArray key = SpellingData(folder);
    const auto known = hasSubfolders_.constFind(key);
    if (known != hasSubfolders_.cend())
        return *known;
    bool found = false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && !found && it != end; it.increment(ec)) {
        std::error_code typeError;
        found = it->is_directory(typeError) && !IsHidden(it->path());
    }
    hasSubfolders_.insert(key, found);
    return found;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && !parent.data(kReadRole).toBool();
}

// A folder that cannot be read shows no subfolders; picking it tells why.
void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    QStandardItem* folder = itemFromIndex(parent);
    if (!folder)
        return;
    folder->setData(true, kReadRole);
    try {
        for (const Listed& sub : ListFolder(PathOf(parent), false, IsFolder))
            folder->appendRow(MakeItem(sub.path, sub.text));
    } catch (const catalog::EInOutError&) {
    }
}

void FileListModel::ReadFolder(const fs::path& folder)
{
    const std::vector<Listed> files = ListFolder(folder, true, IsFile);
    const QIcon program = ProgramPicture();
    const QIcon document = icons_.icon(QFileIconProvider::File);
    clear();
    folder_ = folder;
    for (const Listed& file : files) {
        auto* item = new QStandardItem(IsProgram(file.path) ? program : document, file.text);
        item->setFlags(kShownOnly);
        item->setData(SpellingData(file.path.filename()), kNameRole);
        appendRow(item);
    }
}

QString FileListModel::NameOf(const QModelIndex& index)
{
    return DisplayText(PathOfData(index.data(kNameRole)));
}

fs::path FileListModel::PathOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return folder_ / PathOfData(index.data(kNameRole));
}

void FileListModel::SetNameOnDisk(const QModelIndex& index, const fs::path& name)
{
    setData(index, SpellingData(name), kNameRole);
}

QStringList FolderListEntries(const fs::path& folder)
{
    QStringList entries;
    for (fs::path up = folder;; up = up.parent_path()) {
        entries.prepend(FolderText(up));
        if (!up.has_relative_path())
            break;
    }
    try {
        for (const Listed& sub : ListFolder(folder, false, IsFolder))
            entries += sub.text;
    } catch (const catalog::EInOutError&) {
    }
    return entries;
}

} // namespace editor
