// Loading a large program list into the catalog tree.
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void LoadTree(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "tree_bench_list.txt";
    {
        // The stream closes at the end of this block, so the whole list is written out before the
        // first load.
        std::ofstream out(path, std::ios::binary);
        // Leading blanks cycle through 0, 1 and 2: i = 4 gives one blank before "Program 4".
        for (int i = 0; i < state.range(0); ++i)
            out << std::string(std::size_t(i % 3), ' ') << "Program " << i << "\r\n";
    }
    // Shared by the iterations, so each load after the first starts from an already loaded tree.
    controls::CatalogTreeView tree;
    for (auto _ : state)
        controls::LoadCatalogTree(&tree, path);
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(LoadTree)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
