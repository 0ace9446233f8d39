#include "controls/catalogtree.h"

#include "catalog/cataloglist.h"
#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "controls/wholenametips.h"

#include <algorithm>

namespace controls {

CatalogTreeData CatalogTreeData::Read(const std::filesystem::path& path)
{
    return Parse(catalog::ReadFileBytes(path));
}

CatalogTreeData CatalogTreeData::Parse(std::string fileBytes)
{
    CatalogTreeData data;
    data.bytes = std::move(fileBytes);
    // Room for a node a line; a list with lone CR line ends only grows it.
    data.nodes.reserve(std::size_t(std::count(data.bytes.begin(), data.bytes.end(), '\n')) + 1);
    data.error = catalog::VisitCatalogList(data.bytes, [&data](std::string_view text, int, int parent) {
        data.nodes.push_back({std::size_t(text.data() - data.bytes.data()), std::uint32_t(text.size()),
                              std::int32_t(parent), 0});
    });
    data.LinkChildren();
    return data;
}

void CatalogTreeData::LinkChildren()
{
    const std::size_t slotCount = nodes.size() + 1;
    childStart.assign(slotCount + 1, 0);
    for (const Node& node : nodes)
        ++childStart[std::size_t(node.parent + 1) + 1];
    for (std::size_t s = 1; s <= slotCount; ++s)
        childStart[s] += childStart[s - 1];

    children.assign(nodes.size(), 0);
    std::vector<std::uint32_t> filled(childStart.begin(), childStart.end() - 1);
    for (std::uint32_t number = 0; number < nodes.size(); ++number) {
        const std::size_t slot = std::size_t(nodes[number].parent + 1);
        nodes[number].row = filled[slot] - childStart[slot];
        children[filled[slot]++] = number;
    }
}

CatalogTreeModel::CatalogTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void CatalogTreeModel::Load(const std::filesystem::path& path)
{
    Adopt(CatalogTreeData::Read(path));
}

void CatalogTreeModel::Adopt(CatalogTreeData data)
{
    beginResetModel();
    data_ = std::move(data);
    endResetModel();
    if (data_.error)
        throw *data_.error;
}

void CatalogTreeModel::Clear()
{
    Adopt(CatalogTreeData::Parse({}));
}

std::string_view CatalogTreeModel::Text(const Node& node) const
{
    return std::string_view(data_.bytes).substr(node.offset, node.length);
}

std::uint32_t CatalogTreeModel::Slot(const QModelIndex& parent) const
{
    return parent.isValid() ? std::uint32_t(parent.internalId()) + 1 : 0;
}

QModelIndex CatalogTreeModel::EntryAt(int number) const
{
    if (number < 0 || number >= EntryCount())
        return {};
    return createIndex(int(data_.nodes[std::size_t(number)].row), 0, quintptr(number));
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::uint32_t slot = Slot(parent);
    if (column != 0 || row < 0 || std::uint32_t(row) >= data_.childStart[slot + 1] - data_.childStart[slot])
        return {};
    return createIndex(row, 0, quintptr(data_.children[data_.childStart[slot] + std::uint32_t(row)]));
}

QModelIndex CatalogTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return EntryAt(data_.nodes[child.internalId()].parent);
}

int CatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const std::uint32_t slot = Slot(parent);
    return int(data_.childStart[slot + 1] - data_.childStart[slot]);
}

int CatalogTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CatalogTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::string_view text = Text(data_.nodes[index.internalId()]);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(catalog::DecodeCp1251(text));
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
