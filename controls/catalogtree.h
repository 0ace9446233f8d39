#pragma once

#include "controls/quietfocus.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include "catalog/catalogtreedata.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace controls {

// The role under which an entry gives its text as the list file's bytes.
inline constexpr int kEntryBytesRole = Qt::UserRole + 1;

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
    void Adopt(catalog::CatalogTreeData data);
    void Clear();

    int EntryCount() const { return static_cast<int>(data_.EntryCount()); }
    QModelIndex EntryAt(int number) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The entry number of a parent, -1 for the top level.
    static std::int32_t ParentEntry(const QModelIndex& parent);

    catalog::CatalogTreeData data_;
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
