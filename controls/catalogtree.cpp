#include "controls/catalogtree.h"

#include "catalog/cataloglist.h"
#include "catalog/cp1251.h"
#include "catalog/fileio.h"

#include <algorithm>

namespace controls {

CatalogTreeModel::CatalogTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , childStart_{0, 0}
{
}

void CatalogTreeModel::Load(const std::filesystem::path& path)
{
    std::string bytes = catalog::ReadFileBytes(path);
    // Room for a node a line; a list with lone CR line ends only grows it.
    const auto lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1;

    beginResetModel();
    bytes_ = std::move(bytes);
    nodes_.clear();
    nodes_.shrink_to_fit();
    nodes_.reserve(lines);
    const auto error = catalog::VisitCatalogList(bytes_, [this](std::string_view text, int, int parent) {
        nodes_.push_back({std::size_t(text.data() - bytes_.data()), std::uint32_t(text.size()),
                          std::int32_t(parent), 0});
    });
    LinkChildren();
    endResetModel();
    if (error)
        throw *error;
}

void CatalogTreeModel::Clear()
{
    beginResetModel();
    bytes_.clear();
    nodes_.clear();
    LinkChildren();
    endResetModel();
}

void CatalogTreeModel::LinkChildren()
{
    const std::size_t slotCount = nodes_.size() + 1;
    childStart_.assign(slotCount + 1, 0);
    for (const Node& node : nodes_)
        ++childStart_[std::size_t(node.parent + 1) + 1];
    for (std::size_t s = 1; s <= slotCount; ++s)
        childStart_[s] += childStart_[s - 1];

    children_.assign(nodes_.size(), 0);
    std::vector<std::uint32_t> filled(childStart_.begin(), childStart_.end() - 1);
    for (std::uint32_t number = 0; number < nodes_.size(); ++number) {
        const std::size_t slot = std::size_t(nodes_[number].parent + 1);
        nodes_[number].row = filled[slot] - childStart_[slot];
        children_[filled[slot]++] = number;
    }
}

std::string_view CatalogTreeModel::Text(const Node& node) const
{
    return std::string_view(bytes_).substr(node.offset, node.length);
}

std::uint32_t CatalogTreeModel::Slot(const QModelIndex& parent) const
{
    return parent.isValid() ? std::uint32_t(parent.internalId()) + 1 : 0;
}

QModelIndex CatalogTreeModel::EntryAt(int number) const
{
    if (number < 0 || number >= EntryCount())
        return {};
    return createIndex(int(nodes_[std::size_t(number)].row), 0, quintptr(number));
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::uint32_t slot = Slot(parent);
    if (column != 0 || row < 0 || std::uint32_t(row) >= childStart_[slot + 1] - childStart_[slot])
        return {};
    return createIndex(row, 0, quintptr(children_[childStart_[slot] + std::uint32_t(row)]));
}

QModelIndex CatalogTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return EntryAt(nodes_[child.internalId()].parent);
}

int CatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const std::uint32_t slot = Slot(parent);
    return int(childStart_[slot + 1] - childStart_[slot]);
}

int CatalogTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CatalogTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::string_view text = Text(nodes_[index.internalId()]);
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
}

} // namespace controls
