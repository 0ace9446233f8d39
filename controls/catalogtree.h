#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// The role under which an entry gives its text as the list file's bytes.
inline constexpr int kEntryBytesRole = Qt::UserRole + 1;

// The catalog tree as a model over the list file's own bytes: an entry is a
// place in them rather than a copy, so a list of millions of lines costs
// little more than the file itself. Entries are numbered in depth-first
// order, which is the order of the file's lines.
class CatalogTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit CatalogTreeModel(QObject* parent = nullptr);

    // Replaces the entries with those of a program list. Throws EFOpenError
    // with the model unchanged, or ETreeViewError after taking the entries
    // before the bad line.
    void Load(const std::filesystem::path& path);
    void Clear();

    int EntryCount() const { return static_cast<int>(nodes_.size()); }
    QModelIndex EntryAt(int number) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node {
        std::size_t offset;     // of the entry's text in bytes_
        std::uint32_t length;
        std::int32_t parent;    // entry number, -1 at the top level
        std::uint32_t row;      // among its parent's children
    };

    std::string_view Text(const Node& node) const;
    void LinkChildren();
    // Children are kept grouped by parent: those of the parent in slot s
    // (0 for the top level, entry number + 1 otherwise) are
    // children_[childStart_[s]] up to children_[childStart_[s + 1]].
    std::uint32_t Slot(const QModelIndex& parent) const;

    std::string bytes_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> childStart_;
    std::vector<std::uint32_t> children_;
};

// The tree view of a program list: labels not editable, and a right click
// selects the entry under the mouse, as a left click does.
class CatalogTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CatalogTreeView(QWidget* parent = nullptr);
    CatalogTreeModel* Model() const { return model_; }
    // The selected entry, or none.
    QModelIndex SelectedEntry() const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CatalogTreeModel* model_;
};

} // namespace controls
