/*
 * Shows a program list as a one-column tree without building an object per entry. The model keeps
 * the parsed list and puts an entry's number into each index, so parent, row count and text are
 * looked up from that number. New content goes through Adopt, which swaps the data inside a model
 * reset; indexes held from before are then invalid.
 */
#include "controls/catalogtree.h"

#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "controls/wholenametips.h"

#include <algorithm>

namespace controls {

CatalogTreeModel::CatalogTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void CatalogTreeModel::Load(const std::filesystem::path& path)
{
    // Read finishes before the model is touched, so an exception from it leaves the old entries in
    // place.
    Adopt(catalog::CatalogTreeData::Read(path));
}

void CatalogTreeModel::Adopt(catalog::CatalogTreeData data)
{
    beginResetModel();
    data_ = std::move(data);
    endResetModel();
    // Thrown only after the reset is closed: leaving between begin and end would keep attached
    // views stuck in mid-reset.
    if (data_.Error())
        throw *data_.Error();
}

void CatalogTreeModel::Clear()
{
    Adopt(catalog::CatalogTreeData::Parse({}));
}

std::int32_t CatalogTreeModel::ParentEntry(const QModelIndex& parent)
{
    // Entry 0 has internal id 0, as an invalid index does, so validity decides and not the id.
    return parent.isValid() ? std::int32_t(parent.internalId()) : -1;
}

QModelIndex CatalogTreeModel::EntryAt(int number) const
{
    // A negative number gives the invalid index, which stands for the root when parent() asks.
    if (number < 0 || number >= EntryCount())
        return {};
    return createIndex(int(data_.Row(std::uint32_t(number))), 0, quintptr(number));
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::int32_t entry = ParentEntry(parent);
    if (column != 0 || row < 0 || std::uint32_t(row) >= data_.ChildCount(entry))
        return {};
    return createIndex(row, 0, quintptr(data_.Child(entry, std::uint32_t(row))));
}

QModelIndex CatalogTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return EntryAt(data_.Parent(std::uint32_t(child.internalId())));
}

int CatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(data_.ChildCount(ParentEntry(parent)));
}

int CatalogTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CatalogTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::string_view text = data_.Text(std::uint32_t(index.internalId()));
    if (role == Qt::DisplayRole)
        return QString::fromStdString(catalog::DecodeCp1251(text));
    // The byte array is a copy, so the value outlives a later reset.
    if (role == kEntryBytesRole)
        return QByteArray(text.data(), qsizetype(text.size()));
    return {};
}

Qt::ItemFlags CatalogTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndex CatalogTreeView::SelectedEntry() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.front();
}

CatalogTreeView::CatalogTreeView(QWidget* parent)
    : QuietFocusTree<QTreeView>(parent)
    , model_(new CatalogTreeModel(this))
{
    setModel(model_);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    ShowWholeNamesInTips(this);
}

} // namespace controls
