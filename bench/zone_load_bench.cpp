// Loading one town from the sample world's scenario file: the read alone, the read with the
// set-up of its obstacle indexes and walk maps that entering it needs, and the whole town entry
// with its items, 100 creature placements and preset objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "cpu_time.h"
#include "sample_world.h"
#include "script/script_hosts.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/map_geometry.h"
#include "world/scenario_file.h"
#include "world/town_setup.h"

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

constexpr int16_t kBenchTown = 20;
constexpr double kFrameMs = 15.0;

// The town's 100 creature placements, every one used: the town's own where it has them, the
// rest copies of its first creature spread over open squares with ids of their own.
void fill_placements(creature_spawn_record (&spawns)[kTownSpawns]) {
  const creature_spawn_record* model = nullptr;
  for (const creature_spawn_record& s : spawns)
    if (s.creature_type > 0 && model == nullptr) model = &s;
  creature_spawn_record base{};
  if (model != nullptr) base = *model;
  if (base.creature_type <= 0) base.creature_type = 1;
  base.hidden_group = base.waiting_group = base.appearance_condition = 0;
  base.creature_group = 0;
  for (int i = 0; i < kTownSpawns; ++i) {
    if (spawns[i].creature_type > 0) continue;
    spawns[i] = base;
    spawns[i].world_id = static_cast<int16_t>(17000 + i);
    spawns[i].x = (8 + (i % 10) * 5) * 256 + 64;
    spawns[i].y = (8 + (i / 10) * 5) * 256 + 64;
    spawns[i].level = 0;
  }
}

// Entering a town: the old zone's scripts freed, the town read, blockage and walk maps, then its
// items, creatures (96, each loading and starting its script) and objects. The
// frame_share_cpu counter is the mean CPU time of one entry as a share of one 15 ms frame,
// frame_share_wall the same by the wall clock.
void BM_EnterTownWithPlacements(benchmark::State& state) {
  use_sample_world();
  read_scen_town(0, kBenchTown);
  static creature_spawn_record spawns[kTownSpawns];
  std::memcpy(spawns, g_town.spawns, sizeof spawns);
  fill_placements(spawns);
  int placed = 0;
  double wall_ms = 0, cpu_ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = process_cpu_ms();
    // A real entry frees the scripts of the zone it leaves before it places anything.
    free_all_scripts();
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) reset_char_record(g_chars[slot]);
    for (item_record& item : g_floor_items) item.item_type = -1;
    for (int i = kVehicleSlots; i < kMapObjects; ++i) reset_map_object(g_map_objects[i]);
    g_party.cur_zone = kBenchTown;
    g_party.town_visited[kBenchTown] = 0;
    read_scen_town(0, kBenchTown);
    std::memcpy(g_town.spawns, spawns, sizeof spawns);
    clear_blockage();
    rebuild_town_blockage(kTownArea);
    populate_town(kBenchTown);
    cpu_ms += process_cpu_ms() - cpu_start;
    wall_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    placed = 0;
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) placed += g_chars[slot].creature_type >= 0;
  }
  state.counters["creatures"] = placed;
  const double entries = static_cast<double>(state.iterations());
  state.counters["frame_share_cpu"] = cpu_ms / entries / kFrameMs;
  state.counters["frame_share_wall"] = wall_ms / entries / kFrameMs;
}
BENCHMARK(BM_EnterTownWithPlacements)->Unit(benchmark::kMicrosecond);

}  // namespace
