// One town turn on a 64 x 64 town with 100 creatures: every creature's script runs, the hostile
// ones ("monster", which calls the monster decisions) hunt the party from out of its sight and
// walk after it, the others ("npc") stand about. The world is put back before each turn so that
// every measured turn is the same busy one. Besides Google Benchmark's own times, the counters
// give the process CPU time of a turn and its share of a 15 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cpu_time.h"
#include "rules/char_placement.h"
#include "sample_world.h"
#include "script/script_hosts.h"
#include "shell/game_ticks.h"
#include "shell/shell_feedback.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"

namespace {

constexpr int kCreatures = 100;
constexpr double kFrameUs = 15000.0;

// The creature type the hunters and villagers are made of: the first one the world defines
// after the party's own.
int16_t walking_type() {
  for (int16_t t = 1; t < kNumCreatureDefs; ++t)
    if (g_creature_defs[t].name[0] != 0 && std::strcmp(g_creature_defs[t].name, "Unused") != 0)
      return t;
  return 1;
}

// The town: open ground with a few walls to walk round, the party of four in the middle, and
// `hostiles` of the 100 creatures hunting it from all sides (the rest are villagers between).
// False when a creature could not be placed.
bool build_town(int hostiles) {
  use_sample_world();
  free_all_scripts();
  init_town_record(g_town);
  g_town.usable_rect = {0, 0, 63, 63};
  g_game_mode = kModeTown;
  g_party.cur_level = 0;
  g_party.boat_in_use = 0;
  for (char_record& ch : g_chars) init_char_record(ch);
  for (map_object_record& obj : g_map_objects) init_map_object(obj);
  clear_blockage();
  // Walls: two long ones across the hunters' way, with gaps.
  for (int32_t x : {20, 44}) {
    add_blockage_rect(true, true, world_rect{4 * 256, x * 256, 28 * 256, x * 256 + 32});
    add_blockage_rect(true, true, world_rect{36 * 256, x * 256, 60 * 256, x * 256 + 32});
  }
  // The party has been all over the town but sees nothing of it now (its sight is not part of
  // a turn), so the hunters walk rather than start a battle.
  std::memset(g_town_seen, 1, sizeof g_town_seen);
  std::memset(g_visibility, 0, sizeof g_visibility);

  for (int16_t slot = 0; slot < 4; ++slot) {
    if (create_char_at(30 + slot, 32, 0, slot, 0, 0, -1, 0) < 0) return false;
    g_chars[slot].health = g_chars[slot].max_health = 100;
  }
  const int16_t type = walking_type();
  for (int i = 0; i < kCreatures; ++i) {
    const bool hunter = i < hostiles;
    // Hunters on the rim of the square (17, 17)..(47, 47), within a script's reach of the
    // party (so every one runs every turn); villagers in rows between them and the party.
    const int side = i % 4, along = 1 + (i / 4) * 30 / 26;
    const int32_t rim[4][2] = {{17 + along, 17}, {47, 17 + along}, {47 - along, 47}, {17, 47 - along}};
    const int32_t x = hunter ? rim[side][0] : 24 + (i % 16);
    const int32_t y = hunter ? rim[side][1] : 24 + (i / 16) % 4 * 3 + (i / 16 >= 4 ? 14 : 0);
    const int16_t slot = static_cast<int16_t>(kPartySlots + i);
    if (create_char_at(x, y, type, slot, hunter ? 10 : 2, 0, -1, 0) < 0) return false;
    char_record& ch = g_chars[slot];
    ch.walk_speed = 4;
    ch.aggression = 100;
    ch.act_at_distance = 1;
    if (hunter) ch.foe_target = static_cast<int16_t>(i % 4);
    std::snprintf(ch.script_name, sizeof ch.script_name, "%s", hunter ? "monster" : "npc");
    create_char_ai(slot);
    if (g_char_scripts[slot] == nullptr) return false;
  }
  rebuild_town_blockage(kTownArea);
  return true;
}

void BM_TownTurn(benchmark::State& state) {
  const int hostiles = static_cast<int>(state.range(0));
  install_shell_feedback();  // the turn's sounds and effects cost what they cost in play
  if (!build_town(hostiles)) {
    state.SkipWithError("the town could not be built");
    return;
  }
  const std::vector<char_record> start(g_chars, g_chars + kCharSlots);
  double cpu_us = 0;
  int64_t turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(start.begin(), start.end(), g_chars);
    rebuild_town_blockage(kTownArea);
    g_party.step_count = 1;  // a turn on which every script near the party is due
    g_autosave_counter = 0;
    state.ResumeTiming();
    const double before = process_cpu_ms() * 1e3;
    run_town_turn();
    cpu_us += process_cpu_ms() * 1e3 - before;
    ++turns;
  }
  int walking = 0;
  for (int i = 0; i < kCreatures; ++i)
    if (g_chars[kPartySlots + i].path_index >= 0) ++walking;
  state.counters["walking"] = walking;
  state.counters["cpu_us_per_turn"] = turns ? cpu_us / static_cast<double>(turns) : 0;
  state.counters["frame_share_pct"] = turns ? cpu_us / static_cast<double>(turns) / kFrameUs * 100 : 0;
}
BENCHMARK(BM_TownTurn)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
