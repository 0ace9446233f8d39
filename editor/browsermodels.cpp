#include "editor/browsermodels.h"

#include "catalog/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>

#include <filesystem>
#include <system_error>

namespace editor {

namespace {

constexpr Qt::ItemFlags kShownOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// The shown name of a folder: its own name, or the whole path of a drive's root.
QString FolderText(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

bool IsProgram(const QFileInfo& file)
{
    static const QStringList programSuffixes{QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
                                             QStringLiteral("pif")};
    return programSuffixes.contains(file.suffix(), Qt::CaseInsensitive) || file.isExecutable();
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

std::filesystem::path FileSystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

bool FolderTreeModel::SetRoot(const QString& folder)
{
    if (rootSet_ && folder == root_)
        return false;
    clear();
    hasSubfolders_.clear();
    root_ = folder;
    rootSet_ = true;
    if (!folder.isEmpty()) {
        appendRow(MakeItem(folder, FolderText(folder)));
        return true;
    }
    for (const QFileInfo& drive : QDir::drives())
        appendRow(MakeItem(drive.absoluteFilePath(), QDir::toNativeSeparators(drive.absoluteFilePath())));
    return true;
}

QStandardItem* FolderTreeModel::MakeItem(const QString& path, const QString& text)
{
    auto* item = new QStandardItem(icons_.icon(QFileInfo(path)), text);
    item->setFlags(kShownOnly);
    item->setData(path, kPathRole);
    item->setData(false, kReadRole);
    return item;
}

QString FolderTreeModel::PathOf(const QModelIndex& index)
{
    return index.data(kPathRole).toString();
}

// A folder not yet read shows the arrow only when it has a subfolder; the
// disk is asked once per folder, and only for the first one.
bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (canFetchMore(parent))
        return HasSubfolders(PathOf(parent));
    return QStandardItemModel::hasChildren(parent);
}

bool FolderTreeModel::HasSubfolders(const QString& folder) const
{
    const auto known = hasSubfolders_.constFind(folder);
    if (known != hasSubfolders_.cend())
        return *known;
    const bool found = QDirIterator(folder, QDir::Dirs | QDir::NoDotAndDotDot).hasNext();
    hasSubfolders_.insert(folder, found);
    return found;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && !parent.data(kReadRole).toBool();
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    QStandardItem* folder = itemFromIndex(parent);
    if (!folder)
        return;
    folder->setData(true, kReadRole);
    const QDir dir(PathOf(parent));
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        folder->appendRow(MakeItem(sub.absoluteFilePath(), sub.fileName()));
}

void FileListModel::ReadFolder(const QString& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator probe(FileSystemPath(folder), ec);
    if (ec)
        throw catalog::EInOutError(ec.message());
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    const QIcon program = ProgramPicture();
    const QIcon document = icons_.icon(QFileIconProvider::File);
    clear();
    folder_ = folder;
    for (const QFileInfo& file : files) {
        auto* item = new QStandardItem(IsProgram(file) ? program : document, file.fileName());
        item->setFlags(kShownOnly);
        item->setData(file.fileName(), kNameRole);
        appendRow(item);
    }
}

QString FileListModel::NameOf(const QModelIndex& index)
{
    return index.data(kNameRole).toString();
}

QString FileListModel::PathOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return QDir(folder_).filePath(NameOf(index));
}

void FileListModel::SetNameOnDisk(const QModelIndex& index, const QString& name)
{
    setData(index, name, kNameRole);
}

QStringList FolderListEntries(const QString& folder)
{
    QStringList entries;
    for (QDir up(folder); ; ) {
        entries.prepend(FolderText(up.absolutePath()));
        if (!up.cdUp())
            break;
    }
    const QDir dir(folder);
    entries += dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return entries;
}

} // namespace editor
