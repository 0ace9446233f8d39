// The list-to-tree rule consumes every line up to the first error, and the
// tree it builds is consistent.
#include "catalog/cataloglist.h"
#include "catalog/textrules.h"

#include "fuzzcheck.h"

// The list and SplitLines cut the same bytes, so entry i is checked against line i and the two
// counts can be compared. A parse that stops on an error leaves at least one line without an
// entry.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes = AsText(data, size);
    const catalog::CatalogList list = catalog::ParseCatalogList(bytes);
    const auto lines = catalog::SplitLines(bytes);

    if (list.error)
        FUZZ_CHECK(list.entries.size() < lines.size());
    else
        FUZZ_CHECK(list.entries.size() == lines.size());

    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const catalog::CatalogEntry& entry = list.entries[i];
        FUZZ_CHECK(lines[i].ends_with(entry.text));
        FUZZ_CHECK(entry.text.find_first_of(" \t") != 0);
        if (entry.parent < 0) {
            FUZZ_CHECK(entry.depth == 0);
        } else {
            // A parent always stands earlier in the list, which rules out cycles.
            FUZZ_CHECK(std::size_t(entry.parent) < i);
            FUZZ_CHECK(entry.depth == list.entries[std::size_t(entry.parent)].depth + 1);
        }
        // Depth may fall by several levels at once but grows by one: after depth 2 comes 0 to 3.
        if (i > 0)
            FUZZ_CHECK(entry.depth <= list.entries[i - 1].depth + 1);
    }
    return 0;
}
