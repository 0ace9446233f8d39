#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QStandardItemModel>
#include <QString>

#include <filesystem>

// The models behind the editor's browser column. Each item keeps the name
// the system gives its folder or file, byte for byte, and shows it as
// display text; so a name that is not UTF-8 on Linux is listed and picked
// like any other. Each model reads the disk when asked and never on its own,
// so what it shows stays as it was read until it is read again.
namespace editor {

// The roles under which a folder keeps its path and whether its subfolders
// have been read, and a file its name on disk, each as its spelling (see
// catalog::SpellingOf).
inline constexpr int kPathRole = Qt::UserRole + 1;
inline constexpr int kReadRole = Qt::UserRole + 2;
inline constexpr int kNameRole = Qt::UserRole + 3;

// The top of the folder tree when it shows the whole file system: every
// drive, which on Linux is the one root "/".
inline std::filesystem::path DesktopRoot()
{
    return {};
}

// Folders only, with their icons, names not editable. A folder's subfolders
// are read when it is first opened.
class FolderTreeModel final : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    // Shows the folder as the one top item, or every drive for DesktopRoot().
    // Setting the root that is already set changes nothing; false then.
    bool SetRoot(const std::filesystem::path& folder);
    const std::filesystem::path& Root() const { return root_; }

    // The folder's full path, with no separator at the end unless it is the
    // root of a drive; empty for no folder.
    static std::filesystem::path PathOf(const QModelIndex& index);

    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QStandardItem* MakeItem(const std::filesystem::path& path, const QString& text);
    bool HasSubfolders(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    bool rootSet_ = false;
    QFileIconProvider icons_;
    // Whether folders not yet opened have subfolders, as asked of the disk
    // the first time the tree shows them.
    mutable QHash<QByteArray, bool> hasSubfolders_;
};

// The files of one folder, sorted by name without regard to case, programs
// with a picture of their own. An item shows a text that a rename may have
// changed ahead of the disk; the name under kNameRole is the file's name on
// disk, which is what every path is made from.
class FileListModel final : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    // Throws EInOutError with the system's text when the folder cannot be
    // read; the list is unchanged then.
    void ReadFolder(const std::filesystem::path& folder);
    void ReadAgain() { ReadFolder(folder_); }
    const std::filesystem::path& Folder() const { return folder_; }

    // The file's name on disk as display text.
    static QString NameOf(const QModelIndex& index);
    // The folder joined with the file's name on disk; empty for no file.
    std::filesystem::path PathOf(const QModelIndex& index) const;
    void SetNameOnDisk(const QModelIndex& index, const std::filesystem::path& name);

private:
    std::filesystem::path folder_;
    QFileIconProvider icons_;
};

// What the zero-width folder list offers the keyboard: the folder's
// ancestors from the top, the folder, then its subfolders.
QStringList FolderListEntries(const std::filesystem::path& folder);

} // namespace editor
