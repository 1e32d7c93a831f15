// The party's sight on a 64 x 64 town: one full visibility rebuild for a party of four (the
// 250 ms sight block of the game ticks, after every step), one line-of-sight test, and the
// town light map rebuilt on entry. The sample world's market town is the real case; a town
// with a wall every few squares is the crowded one.
#include <benchmark/benchmark.h>

#include "sample_world.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"

namespace {

void place_member(int slot, int x, int y) {
  char_record& ch = g_chars[slot];
  init_char_record(ch);
  ch.creature_type = 0;
  ch.health = 10;
  ch.pos.level = g_party.cur_level;
  ch.pos.tile_x = x;
  ch.pos.tile_y = y;
  ch.pos.x = x * 256 + 64;
  ch.pos.y = y * 256 + 64;
  ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
}

void place_party(int x, int y) {
  place_member(0, x, y);
  place_member(1, x + 1, y);
  place_member(2, x, y + 1);
  place_member(3, x + 1, y + 1);
}

// Town 20 of the sample world, the market town, on level 0.
void load_town_20() {
  use_sample_world();
  init_trig_tables();
  read_scen_town(0, 20);
  g_game_mode = kModeTown;
  g_party.cur_level = 0;
  g_party.cur_zone = 20;
}

// The market town with the party in its middle.
void load_market_town() {
  load_town_20();
  clear_blockage();
  rebuild_town_blockage(kTownArea);
  place_party(32, 32);
}

// A made town: a short wall every fourth square in both directions, doorways between.
void load_walled_town() {
  load_town_20();
  constexpr int16_t kWall = 1;
  g_terrain_defs[kWall].block_rect1 = {0, 0, 256, 256};
  g_terrain_defs[kWall].blockage_type1 = kBlocksSight | kBlocksMove;
  town_level& level = g_town.levels[0];
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) {
      const int i = town_square_index(x, y);
      level.terrain[i] = (x % 4 == 0 && y % 4 != 2) || (y % 4 == 0 && x % 4 == 1) ? kWall : 0;
      level.floor[i] = 1;
    }
  }
  clear_blockage();
  rebuild_town_blockage(kTownArea);
  place_party(30, 30);
}

void rebuild_sight(benchmark::State& state) {
  for (auto _ : state) {
    g_visibility_center.x = 10000;
    benchmark::DoNotOptimize(update_visibility());
  }
  int in_view = 0, partly = 0;
  for (uint8_t v : g_visibility) (v == 2 ? in_view : partly) += v != 0;
  state.counters["in_view"] = in_view;
  state.counters["partly"] = partly;
}

void BM_VisibilityRebuildMarketTown(benchmark::State& state) {
  load_market_town();
  rebuild_sight(state);
}
BENCHMARK(BM_VisibilityRebuildMarketTown)->Unit(benchmark::kMicrosecond);

void BM_VisibilityRebuildWalledTown(benchmark::State& state) {
  load_walled_town();
  rebuild_sight(state);
}
BENCHMARK(BM_VisibilityRebuildWalledTown)->Unit(benchmark::kMicrosecond);

// One sight line of ten squares, diagonal: blocked by the crowded town's walls, clear in the
// market town.
void test_line(benchmark::State& state) {
  const int32_t x1 = 30 * 256 + 128, y1 = 30 * 256 + 128;
  const int32_t x2 = 38 * 256 + 128, y2 = 36 * 256 + 128;
  for (auto _ : state) benchmark::DoNotOptimize(line_is_blocked(0, 0, 0, x1, y1, x2, y2));
}

void BM_LineOfSightTestWalledTown(benchmark::State& state) {
  load_walled_town();
  test_line(state);
}
BENCHMARK(BM_LineOfSightTestWalledTown);

void BM_LineOfSightTestMarketTown(benchmark::State& state) {
  load_market_town();
  test_line(state);
}
BENCHMARK(BM_LineOfSightTestMarketTown);

void BM_TownLightFull(benchmark::State& state) {
  load_walled_town();
  g_town.levels[0].terrain[town_square_index(30, 31)] = 100;
  g_town.levels[0].terrain[town_square_index(10, 50)] = 131;
  for (auto _ : state) {
    update_town_light(0, 0, 64, 64);
    benchmark::DoNotOptimize(g_town_light[0]);
  }
}
BENCHMARK(BM_TownLightFull)->Unit(benchmark::kMicrosecond);

}  // namespace
