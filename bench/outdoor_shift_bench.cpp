// A full shift of the outdoor window (three sections read from the scenario data file, six kept
// slots moved, the obstacle indexes and walk maps moved and rebuilt where the new sections
// change them) on the sample world, east and west and north and south, beside reading the three
// sections and a rebuild of the whole window's blockage, so their costs can be quoted as ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "script/definition_parser.h"
#include "shell/frame_loop.h"
#include "shell/shell_feedback.h"
#include "world/blockage.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace {

namespace fs = std::filesystem;

// Runs from the folder that holds the sample "Quellan 3 Files", with its definitions parsed and
// the party's window loaded around outdoor square (200, 250) (window origin section (3, 4)).
bool set_up_sample_world() {
  install_shell_feedback();  // the zone change's clean-ups cost what they cost in play
  static int ready = -1;
  if (ready >= 0) return ready == 1;
  const fs::path data(QUELLAN_SAMPLE_DATA_DIR);
  ready = 0;
  if (!fs::exists(data / kScenFileName)) return false;
  if (chdir(data.parent_path().c_str()) != 0) return false;
  init_folders();
  load_scen_data();
  g_game_mode = kModeOutdoors;
  load_outdoor_sections(200, 250);
  ready = g_quit_flag == 0 ? 1 : 0;
  return ready == 1;
}

world_rect window_area() {
  const int32_t left = g_party.outdoor_origin.x * kSectionSize * 256;
  const int32_t top = g_party.outdoor_origin.y * kSectionSize * 256;
  return {top, left, top + 144 * 256, left + 144 * 256};
}

// There and back: two full shifts per iteration, staying on the map. East and west move the
// window's columns, north and south its rows (each column's part on its own).
void BM_OutdoorWindowShift(benchmark::State& state, int16_t there, int16_t back) {
  if (!set_up_sample_world()) {
    state.SkipWithError("sample data folder not built");
    return;
  }
  for (auto _ : state) {
    shift_outdoor_world(there);
    shift_outdoor_world(back);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK_CAPTURE(BM_OutdoorWindowShift, east_west, 3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OutdoorWindowShift, north_south, 0, 2)->Unit(benchmark::kMicrosecond);

// The reads alone: one column of three sections.
void BM_ReadThreeSections(benchmark::State& state) {
  if (!set_up_sample_world()) {
    state.SkipWithError("sample data folder not built");
    return;
  }
  const location o = g_party.outdoor_origin;
  for (auto _ : state)
    for (int r = 0; r < 3; ++r) read_scen_section(o.x + 2, o.y + r, 2, r);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadThreeSections)->Unit(benchmark::kMicrosecond);

// The rebuild alone: obstacle indexes and walk maps of the whole window.
void BM_RebuildWindowBlockage(benchmark::State& state) {
  if (!set_up_sample_world()) {
    state.SkipWithError("sample data folder not built");
    return;
  }
  for (auto _ : state) {
    clear_blockage();
    rebuild_outdoor_blockage(window_area());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RebuildWindowBlockage)->Unit(benchmark::kMicrosecond);

}  // namespace
