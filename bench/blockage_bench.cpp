// The box test and the obstacle rebuilds on the sample world's 64 x 64 market town.
#include <benchmark/benchmark.h>

#include "sample_world.h"
#include "world/blockage.h"
#include "world/map_geometry.h"
#include "world/scenario_file.h"

namespace {

void load_market_town() {
  static bool done = false;
  if (done) return;
  done = true;
  use_sample_world();
  read_scen_town(0, 20);
  clear_blockage();
  rebuild_town_blockage(kTownArea);
}

world_rect central(int x, int y) { return {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192}; }

// One box test per square of the town (4096 tests an iteration).
void BM_BoxIsClearEverySquare(benchmark::State& state) {
  load_market_town();
  const auto creatures = static_cast<int16_t>(state.range(0));
  int blocked = 0;
  for (auto _ : state) {
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) blocked += !box_is_clear(nullptr, creatures, central(x, y));
  }
  benchmark::DoNotOptimize(blocked);
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_BoxIsClearEverySquare)->Arg(0)->Arg(1);

void BM_TownWalkMapsFull(benchmark::State& state) {
  load_market_town();
  for (auto _ : state) {
    rebuild_town_walk_maps(0, 0, 64, 64);
    benchmark::DoNotOptimize(g_edge_block_map[0]);
  }
}
BENCHMARK(BM_TownWalkMapsFull)->Unit(benchmark::kMicrosecond);

void BM_TownBlockageFull(benchmark::State& state) {
  load_market_town();
  for (auto _ : state) {
    rebuild_town_blockage(kTownArea);
    benchmark::DoNotOptimize(g_blocked_map[0]);
  }
}
BENCHMARK(BM_TownBlockageFull)->Unit(benchmark::kMicrosecond);

// A tick's dirty rectangle: one square marked, its cell rebuilt.
void BM_TownBlockageOneCell(benchmark::State& state) {
  load_market_town();
  for (auto _ : state) {
    mark_blockage_dirty(20 * 256, 20 * 256, 21 * 256, 21 * 256);
    update_dirty_blockage();
    benchmark::DoNotOptimize(g_blocked_map[0]);
  }
}
BENCHMARK(BM_TownBlockageOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
