// Collecting results into a pick list with AddUnique: every add looks the item up among those
// already listed. Run in a scratch folder: the work files go to the current folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "picklist/pick_list_dlg.h"
#include "project/program_folders.h"

namespace {

PickListItem Item(int32_t n) {
    PickListItem item{};
    std::snprintf(item.text, sizeof item.text, "Street %d", n % 5000);
    item.x = 1000000 + n;
    item.y = 2000000 - n;
    return item;
}

// n distinct items, each offered twice (as a search meets one street at both ends of a line).
void BM_AddUnique(benchmark::State& state) {
    InitStartDir();
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        CPickListDlg list;
        for (int32_t i = 0; i < n; ++i) {
            const PickListItem item = Item(i);
            list.AddUnique(&item);
            list.AddUnique(&item);
        }
        if (list.Count() != n) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_AddUnique)->Arg(1024)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);

// The same collection looked up by reading every listed item on each add, for comparison.
void BM_AddUniqueByScanning(benchmark::State& state) {
    InitStartDir();
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        CPickListDlg list;
        for (int32_t i = 0; i < n; ++i) {
            const PickListItem item = Item(i);
            for (int pass = 0; pass < 2; ++pass) {
                bool found = false;
                PickListItem listed{};
                for (int32_t k = 0; k < list.Count() && !found; ++k) {
                    list.ReadItem(k, &listed);
                    found = std::strcmp(listed.text, item.text) == 0 && listed.x == item.x &&
                            listed.y == item.y;
                }
                if (!found) list.Add(&item);
            }
        }
        if (list.Count() != n) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_AddUniqueByScanning)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
