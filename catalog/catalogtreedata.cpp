/*
 * Turns a program list into nodes that refer to its own bytes, then groups the children by parent
 * with a counting sort. The bytes are moved into place before the visit, and linking waits until
 * the nodes are complete.
 */
#include "catalogtreedata.h"

#include <algorithm>

#include "cataloglist.h"
#include "fileio.h"

namespace catalog {

CatalogTreeData CatalogTreeData::Read(const std::filesystem::path& path)
{
    return Parse(ReadFileBytes(path));
}

CatalogTreeData CatalogTreeData::Parse(std::string fileBytes)
{
    CatalogTreeData data;
    data.bytes_ = std::move(fileBytes);
    // Room for a node a line; a list with lone CR line ends only grows it.
    data.nodes_.reserve(std::size_t(std::count(data.bytes_.begin(), data.bytes_.end(), '\n')) + 1);
    data.error_ = VisitCatalogList(data.bytes_, [&data](std::string_view text, int, int parent) {
        // Offsets, unlike pointers, stay right when the object and its string are moved.
        data.nodes_.push_back(
            {std::size_t(text.data() - data.bytes_.data()), std::uint32_t(text.size()), std::int32_t(parent), 0});
    });
    data.LinkChildren();
    return data;
}

void CatalogTreeData::LinkChildren()
{
    const std::size_t slotCount = nodes_.size() + 1;
    childStart_.assign(slotCount + 1, 0);
    for (const Node& node : nodes_)
        ++childStart_[Slot(node.parent) + 1];
    // For parents -1, 0, 0 the counts 0, 1, 2, 0, 0 become the starts 0, 1, 3, 3, 3.
    for (std::size_t s = 1; s <= slotCount; ++s)
        childStart_[s] += childStart_[s - 1];

    children_.assign(nodes_.size(), 0);
    std::vector<std::uint32_t> filled(childStart_.begin(), childStart_.end() - 1);
    // Filling in entry order keeps siblings in file order.
    for (std::uint32_t number = 0; number < nodes_.size(); ++number) {
        const std::size_t slot = Slot(nodes_[number].parent);
        nodes_[number].row = filled[slot] - childStart_[slot];
        children_[filled[slot]++] = number;
    }
}

} // namespace catalog
