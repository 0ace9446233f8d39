#pragma once

#include "controls/quietfocus.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include "catalog/errors.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// The role under which an entry gives its text as the list file's bytes.
inline constexpr int kEntryBytesRole = Qt::UserRole + 1;

// A program list taken apart for the tree, without the toolkit, so it can be
// done on any thread: the list file's own bytes and the entries as places in
// them rather than copies, so a list of millions of lines costs little more
// than the file itself. Entries are numbered in depth-first order, which is
// the order of the file's lines.
class CatalogTreeData {
public:
    // Throws EFOpenError when the file cannot be read.
    static CatalogTreeData Read(const std::filesystem::path& path);
    // The entries up to the first bad line, and that line's error.
    static CatalogTreeData Parse(std::string bytes);

private:
    friend class CatalogTreeModel;
    struct Node {
        std::size_t offset;     // of the entry's text in bytes
        std::uint32_t length;
        std::int32_t parent;    // entry number, -1 at the top level
        std::uint32_t row;      // among its parent's children
    };
    void LinkChildren();

    std::string bytes;
    std::vector<Node> nodes;
    // Children are kept grouped by parent: those of the parent in slot s
    // (0 for the top level, entry number + 1 otherwise) are
    // children[childStart[s]] up to children[childStart[s + 1]].
    std::vector<std::uint32_t> childStart{0, 0};
    std::vector<std::uint32_t> children;
    std::optional<catalog::ETreeViewError> error;
};

// The catalog tree as a model over a program list.
class CatalogTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit CatalogTreeModel(QObject* parent = nullptr);

    // Replaces the entries with those of a program list. Throws EFOpenError
    // with the model unchanged, or ETreeViewError after taking the entries
    // before the bad line.
    void Load(const std::filesystem::path& path);
    // Takes entries read and parsed beforehand; throws their ETreeViewError
    // after taking them.
    void Adopt(CatalogTreeData data);
    void Clear();

    int EntryCount() const { return static_cast<int>(data_.nodes.size()); }
    QModelIndex EntryAt(int number) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using Node = CatalogTreeData::Node;
    std::string_view Text(const Node& node) const;
    // The slot of a parent's children, as CatalogTreeData keeps them.
    std::uint32_t Slot(const QModelIndex& parent) const;

    CatalogTreeData data_;
};

// The tree view of a program list: labels not editable, and a right click
// selects the entry under the mouse, as a left click does; taking the focus
// picks no entry.
class CatalogTreeView : public QuietFocusTree<QTreeView> {
    Q_OBJECT

public:
    explicit CatalogTreeView(QWidget* parent = nullptr);
    CatalogTreeModel* Model() const { return model_; }
    // The selected entry, or none.
    QModelIndex SelectedEntry() const;

private:
    CatalogTreeModel* model_;
};

} // namespace controls
