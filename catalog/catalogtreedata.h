#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"

namespace catalog {

// A program list taken apart for the tree by the list rule, so it can be
// done on any thread: the list file's own bytes and the entries as places in
// them rather than copies, so a list of millions of lines costs little more
// than the file itself. Entries are numbered in depth-first order, which is
// the order of the file's lines; the parent -1 stands for the top level.
class CatalogTreeData {
public:
    // Throws EFOpenError when the file cannot be read.
    static CatalogTreeData Read(const std::filesystem::path& path);
    // The entries up to the first bad line, and that line's error.
    static CatalogTreeData Parse(std::string bytes);

    std::size_t EntryCount() const { return nodes_.size(); }
    // The entry's text as the list file's bytes.
    std::string_view Text(std::uint32_t entry) const
    {
        return std::string_view(bytes_).substr(nodes_[entry].offset, nodes_[entry].length);
    }
    std::int32_t Parent(std::uint32_t entry) const { return nodes_[entry].parent; }
    // Where the entry stands among its parent's children.
    std::uint32_t Row(std::uint32_t entry) const { return nodes_[entry].row; }
    std::uint32_t ChildCount(std::int32_t parent) const
    {
        return childStart_[Slot(parent) + 1] - childStart_[Slot(parent)];
    }
    // The entry number of the parent's child in `row`, which is below ChildCount.
    std::uint32_t Child(std::int32_t parent, std::uint32_t row) const
    {
        return children_[childStart_[Slot(parent)] + row];
    }
    // The error of the line the entries stop before.
    const std::optional<ETreeViewError>& Error() const { return error_; }

private:
    struct Node {
        std::size_t offset; // of the entry's text in bytes
        std::uint32_t length;
        std::int32_t parent; // entry number, -1 at the top level
        std::uint32_t row;   // among its parent's children
    };
    void LinkChildren();
    static std::size_t Slot(std::int32_t parent) { return std::size_t(parent + 1); }

    std::string bytes_;
    std::vector<Node> nodes_;
    // Children are kept grouped by parent: those of the parent in slot s
    // (0 for the top level, entry number + 1 otherwise) are
    // children_[childStart_[s]] up to children_[childStart_[s + 1]].
    std::vector<std::uint32_t> childStart_{0, 0};
    std::vector<std::uint32_t> children_;
    std::optional<ETreeViewError> error_;
};

} // namespace catalog
