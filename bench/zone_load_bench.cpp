// Loading one town from the sample world's scenario file: the read alone, and the read with the
// set-up of its obstacle indexes and walk maps that entering it needs.
#include <benchmark/benchmark.h>

#include "sample_world.h"
#include "world/blockage.h"
#include "world/map_geometry.h"
#include "world/scenario_file.h"

namespace {

void BM_ReadTown(benchmark::State& state) {
  use_sample_world();
  for (auto _ : state) {
    read_scen_town(0, 20);
    benchmark::DoNotOptimize(g_town.levels[0].floor[0]);
  }
  if (g_quit_flag) state.SkipWithError("the scenario file could not be read");
}
BENCHMARK(BM_ReadTown)->Unit(benchmark::kMicrosecond);

void BM_ReadTownAndBuildBlockage(benchmark::State& state) {
  use_sample_world();
  for (auto _ : state) {
    read_scen_town(0, 20);
    clear_blockage();
    rebuild_town_blockage(kTownArea);
    benchmark::DoNotOptimize(g_blocked_map[0]);
  }
}
BENCHMARK(BM_ReadTownAndBuildBlockage)->Unit(benchmark::kMicrosecond);

}  // namespace
