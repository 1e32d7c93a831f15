// The path finder on a 64 x 64 town level: a 40-square walk around two walls.
#include <benchmark/benchmark.h>

#include "rules/path_finder.h"
#include "shell/frame_loop.h"
#include "world/blockage.h"
#include "world/game_state.h"

namespace {

void BM_Path40AroundWalls(benchmark::State& state) {
  clear_blockage();
  g_game_mode = kModeTown;
  for (int32_t y = 27; y <= 37; ++y) g_blocked_map[20 * kWalkMapSize + y] = 1;
  for (int32_t y = 29; y <= 39; ++y) g_blocked_map[36 * kWalkMapSize + y] = 1;
  for (auto _ : state) {
    bool found = find_path(10, 32, 50, 32);
    benchmark::DoNotOptimize(found);
  }
  if (!find_path(10, 32, 50, 32)) {
    state.SkipWithError("no path");
    return;
  }
  state.counters["points"] = g_path_len;
}
BENCHMARK(BM_Path40AroundWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
