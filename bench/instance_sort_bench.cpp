// The depth sort of the drawing list on lists shaped like a busy town view (terrain pieces, floor
// items and creatures on the tiles round the camera, listed in the order the list is built), at
// 150, 550, 720 and 1,300 entries (the list's capacity). Beside it: the sort as the rule reads,
// which starts its scan again after every swap (the cost before), and a standard stable sort of
// the same keys (what a sort of this size can cost at least).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "shell/instance_list.h"
#include "support/restarting_sort.h"

namespace {

std::vector<instance_entry> town_view(int n) {
  std::mt19937 rng(7);
  std::vector<instance_entry> list;
  const int32_t kinds[] = {kInstanceTerrain, kInstanceFloorItem, kInstanceChar, kInstanceObject};
  for (int i = 0; i < n; ++i) {
    const int32_t kind = kinds[i * 4 / n];  // built kind by kind, as the list is
    const int32_t x = 20 + static_cast<int32_t>(rng() % 29), y = 20 + static_cast<int32_t>(rng() % 29);
    const int32_t layer = kind == kInstanceFloorItem ? 10 + static_cast<int32_t>(rng() % 40) : 49;
    const int32_t code = kind == kInstanceTerrain ? kind + x * 1000 + y : kind + i % 100;
    const int32_t top = y * 256 + static_cast<int32_t>(rng() % 128);
    const int32_t left = x * 256 + static_cast<int32_t>(rng() % 128);
    list.push_back({code, x * 100000 + y * 100 + layer, {top, left, top + 128, left + 128}});
  }
  return list;
}

template <int32_t (*Sort)(int16_t)>
void run_sort(benchmark::State& state) {
  const auto n = static_cast<int16_t>(state.range(0));
  const std::vector<instance_entry> list = town_view(n);
  int32_t swaps = 0;
  for (auto _ : state) {
    std::copy(list.begin(), list.end(), g_instances);
    swaps = Sort(n);
    benchmark::DoNotOptimize(g_instances[0]);
  }
  state.counters["swaps"] = swaps;
}

void BM_DepthSort(benchmark::State& state) { run_sort<sort_instances>(state); }
void BM_RestartingSort(benchmark::State& state) { run_sort<qtest::restarting_sort>(state); }

void BM_StableSortOfTheKeys(benchmark::State& state) {
  const auto n = static_cast<int16_t>(state.range(0));
  const std::vector<instance_entry> list = town_view(n);
  for (auto _ : state) {
    std::copy(list.begin(), list.end(), g_instances);
    std::stable_sort(g_instances, g_instances + n, [](const instance_entry& a, const instance_entry& b) {
      return static_cast<uint32_t>(a.key) < static_cast<uint32_t>(b.key);
    });
    benchmark::DoNotOptimize(g_instances[0]);
  }
}

BENCHMARK(BM_DepthSort)->Arg(150)->Arg(550)->Arg(720)->Arg(1300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestartingSort)->Arg(150)->Arg(550)->Arg(720)->Arg(1300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSortOfTheKeys)->Arg(150)->Arg(550)->Arg(720)->Arg(1300)->Unit(benchmark::kMicrosecond);

}  // namespace
