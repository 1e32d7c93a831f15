// The whole frame of a 64 x 64 town with every square covered: the ground mosaic, a floor
// picture, wall layers in varied shapes and tall wall floors, at 1280 x 800, present included;
// then the busiest town scene on top of it (40 creatures, 20 map objects, 30 floor items, 10
// missiles and 50 effects on screen), drawn whole, plain (lit:0) and lit (lit:1: a tinted
// town light, so nearly every copy is colour-modulated), and with its instance list rebuilt alone.
// The busy frame also reports its draw calls, texture switches (source picture changes between
// consecutive copies, each one ends a batch of the OpenGL renderer) and covered pixels, and its
// time against a floor measured in the same run: the same pixel count written by plain memcpy
// rows (x_floor by the wall clock, x_floor_cpu by this thread's processor time); the label names
// the renderer that drew. process_cpu_ms adds the renderer's own threads; the empty frame gives
// what showing a frame costs with nothing drawn.
// The growing scenes (BM_GrowingScene) add to the busy scene 200, 400 and 570 floor items on the
// squares round the camera, then a field of terrain pieces (a forest of standing, blocking
// pictures) on a 16 x 16 block and, last, on every square in view, which fills the list to its
// cap: per scene the frame's time, the list's build with its depth sort, and the depth sort
// alone beside a standard stable sort of the same keys, on the list as it is built.
// QUELLAN_BENCH_RENDERER=opengl picks the OpenGL renderer, kept even where OpenGL runs on the
// processor (run it under a display, e.g. xvfb-run -a); anything else, or nothing, the software
// renderer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cpu_time.h"
#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/instance_list.h"
#include "shell/sprite_cache.h"
#include "shell/terrain_draw.h"
#include "support/busy_town.h"

namespace {

namespace fs = std::filesystem;
using busy_town::kFrameH;
using busy_town::kFrameW;

bool set_up(const fs::path& root) {
  const char* choice = std::getenv("QUELLAN_BENCH_RENDERER");
  const bool opengl = choice && std::strcmp(choice, "opengl") == 0;
  setenv("SDL_RENDER_VSYNC", "0", 1);  // measure drawing, not the display's refresh
  kit::keep_software_opengl(opengl);  // measure OpenGL even where it runs on the processor
  if (!kit::init() || !kit::window()->open(kFrameW, kFrameH, true, "Quellan 3 bench", !opengl))
    return false;
  fs::create_directories(root);
  fs::current_path(root);
  busy_town::set_up_town(root);
  return true;
}

void tear_down(const fs::path& root) {
  busy_town::tear_down_town();
  kit::shutdown();
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A fresh working folder for one benchmark.
fs::path bench_root(const char* kind) {
  char name[64];
  std::snprintf(name, sizeof name, "quellan_%s_bench_%d", kind, static_cast<int>(getpid()));
  return fs::temp_directory_path() / name;
}

// redraw: rebuild the pick buffer and wall shapes every frame, as after every camera move.
void run_frames(benchmark::State& state, bool redraw) {
  const fs::path root = bench_root("frame");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  draw_frame();  // loads the sheets
  kit::reset_draw_stats();
  draw_frame();
  const kit::DrawStats per_frame = kit::draw_stats();
  for (auto _ : state) {
    if (redraw) g_terrain_redraw = 1;
    draw_frame();
  }
  state.counters["sheets"] = g_sheet_count;
  state.counters["draw_calls"] = per_frame.draw_calls;
  state.counters["mpixels"] = static_cast<double>(per_frame.pixels) / 1e6;
  tear_down(root);
}

// The mean time of one iteration in milliseconds, also reported as a percentage of the 15 ms
// between two drawn frames.
double report_share(benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  if (state.iterations() == 0) return 0;
  const double ms = spent.count() / static_cast<double>(state.iterations());
  state.counters["pct_of_15ms"] = 100.0 * ms / 15.0;
  return ms;
}

// The machine's own limit for a frame, measured in the same run: the pixels the frame's copies
// covered, written by plain row copies (memcpy) from a sprite-sized source into a frame-sized
// buffer, as one memory-bound pass. Milliseconds per frame, the best of a few tries.
struct floor_time {
  double real_ms = 1e9, cpu_ms = 1e9;
};
floor_time floor_ms(uint64_t pixels) {
  static std::vector<uint32_t> frame(static_cast<size_t>(kFrameW) * kFrameH);
  static std::vector<uint32_t> sprite(static_cast<size_t>(kFrameW) * 64, 0x80406020u);
  floor_time best;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_ms();
    uint64_t left = pixels;
    size_t row = 0;
    while (left > 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kFrameW));
      std::memcpy(&frame[(row % kFrameH) * kFrameW], &sprite[(row % 64) * kFrameW], n * 4);
      left -= n;
      ++row;
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    best.real_ms = std::min(best.real_ms, spent.count());
    best.cpu_ms = std::min(best.cpu_ms, thread_cpu_ms() - cpu_start);
  }
  return best;
}

// Argument 1: the lit form of the scene (a tinted town light, glowing objects with additive
// and tinted copies, effects with partly see-through rims).
void BM_BusyTownFrame(benchmark::State& state) {
  const fs::path root = bench_root("busy");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  busy_town::populate(root, state.range(0) != 0);
  draw_frame();  // loads the sheets
  kit::reset_draw_stats();
  draw_frame();
  const kit::DrawStats per_frame = kit::draw_stats();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_ms(), process_start = process_cpu_ms();
  for (auto _ : state) draw_frame();
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double frame_cpu_ms = (thread_cpu_ms() - cpu_start) / frames;
  state.counters["process_cpu_ms"] = (process_cpu_ms() - process_start) / frames;
  const double frame_ms = report_share(state, start);
  const floor_time floor = floor_ms(per_frame.pixels);
  state.counters["entries"] = g_instance_count;
  state.counters["draw_calls"] = per_frame.draw_calls;
  state.counters["tex_switches"] = per_frame.texture_switches;
  state.counters["mpixels"] = static_cast<double>(per_frame.pixels) / 1e6;
  state.counters["floor_ms"] = floor.real_ms;
  state.counters["x_floor"] = frame_ms / floor.real_ms;
  state.counters["x_floor_cpu"] = frame_cpu_ms / std::max(floor.cpu_ms, 1e-6);
  state.counters["cpu_pct_of_15ms"] = 100.0 * frame_cpu_ms / 15.0;
  state.SetLabel(kit::renderer_name());
  tear_down(root);
}

// The rebuild of the list with its sort, as the game ticks run it after a step of the world.
void BM_BusyTownInstanceList(benchmark::State& state) {
  const fs::path root = bench_root("busy_list");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  busy_town::populate(root);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) build_instance_list();
  report_share(state, start);
  state.counters["entries"] = g_instance_count;
  tear_down(root);
}

// An empty frame: cleared and shown, nothing drawn. What showing a frame costs on the renderer
// of the moment by itself (with OpenGL under Xvfb: Mesa's rasterising of the frame's one copy
// to the window, its swap and the X server taking the picture), beside the busy frame's cost.
void BM_EmptyFramePresent(benchmark::State& state) {
  const fs::path root = bench_root("empty");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_ms(), process_start = process_cpu_ms();
  for (auto _ : state) {
    kit::window()->set_view(0, 0, true);
    kit::window()->present();
  }
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double cpu_ms = (thread_cpu_ms() - cpu_start) / frames;
  state.counters["process_cpu_ms"] = (process_cpu_ms() - process_start) / frames;
  report_share(state, start);
  state.counters["cpu_pct_of_15ms"] = 100.0 * cpu_ms / 15.0;
  state.SetLabel(kit::renderer_name());
  tear_down(root);
}

void BM_TownFrame(benchmark::State& state) { run_frames(state, false); }
void BM_TownFrameAfterCameraMove(benchmark::State& state) { run_frames(state, true); }

// The terrain pass alone, without clearing and presenting the frame.
void BM_TerrainPass(benchmark::State& state) {
  const fs::path root = bench_root("terrain");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  draw_terrain();
  for (auto _ : state) draw_terrain();
  kit::window()->present();
  tear_down(root);
}

// The busy scene grown: `items` more floor items spread over the 25 x 25 squares round the
// camera's square and, with `field` above 0, a terrain piece on every square of the field x field
// block round it.
void grow_scene(const fs::path& root, int items, int field) {
  constexpr int16_t kTreeTemplate = 149, kTree = 100;  // sheet 2490
  busy_town::write_sheet(busy_town::graphics_folder(root), 2490, 64, 96, true);
  busy_town::set_template(kTreeTemplate, 64, 96, 0);
  terrain_def& tree = g_terrain_defs[kTree];
  tree.graphic = graphic_ref{};
  tree.graphic.template_num = kTreeTemplate;
  tree.first_icon = 0;
  tree.blockage_type1 = 1;
  tree.block_rect1 = {96, 96, 160, 160};
  for (int i = 0; i < items; ++i) {
    item_record& item = g_floor_items[30 + i];
    reset_item(item);
    item.item_type = 1;
    item.pos.level = 0;
    const int x = 20 + i % 25, y = 20 + i / 25 % 25;
    init_pos_record(item.pos, x * 256 + 40 + i * 37 % 170, y * 256 + 40 + i * 53 % 170, 64, 64, 36, 36);
  }
  town_level& level = g_town.levels[0];
  for (int x = 32 - field / 2; x < 32 - field / 2 + field; ++x)
    for (int y = 32 - field / 2; y < 32 - field / 2 + field; ++y)
      if (x >= 0 && y >= 0 && x < kTownSize && y < kTownSize) level.terrain[town_square_index(x, y)] = kTree;
  build_instance_list();
}

// The list in the order it is built (kind by kind, each in slot order, terrain by column), from
// the sorted one.
std::vector<instance_entry> as_built() {
  std::vector<instance_entry> list(g_instances, g_instances + g_instance_count);
  const auto rank = [](int32_t code) {
    if (code >= kInstanceTerrain) return 2;
    if (code >= kInstanceGroup) return 4;
    if (code >= kInstanceEffect) return 6;
    if (code >= kInstanceSpotEffect) return 7;
    if (code >= kInstanceFloorItem) return 1;
    if (code >= kInstanceObject) return 0;
    if (code >= kInstanceMissile) return 5;
    return 3;
  };
  std::sort(list.begin(), list.end(), [&](const instance_entry& a, const instance_entry& b) {
    return std::pair(rank(a.code), a.code) < std::pair(rank(b.code), b.code);
  });
  return list;
}

// The best processor time of `tries` calls of `run`, in microseconds, with `before` done first
// (outside the time) every time.
template <class Before, class Run>
double best_us(int tries, Before before, Run run) {
  double best = 1e12;
  for (int i = 0; i < tries; ++i) {
    before();
    const double start = thread_cpu_ms();
    run();
    best = std::min(best, (thread_cpu_ms() - start) * 1e3);
  }
  return best;
}

// Arguments: the floor items added, the side of the terrain field.
void BM_GrowingScene(benchmark::State& state) {
  const fs::path root = bench_root("growing");
  if (!set_up(root)) {
    state.SkipWithError("no window");
    return;
  }
  busy_town::populate(root);
  grow_scene(root, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  draw_frame();  // loads the sheets
  const double cpu_start = thread_cpu_ms();
  for (auto _ : state) draw_frame();
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["frame_cpu_ms"] = (thread_cpu_ms() - cpu_start) / frames;
  const auto nothing = [] {};
  state.counters["build_us"] = best_us(20, nothing, [] { build_instance_list(); });
  const std::vector<instance_entry> built = as_built();
  const auto n = static_cast<int16_t>(built.size());
  const auto lay_out = [&] { std::copy(built.begin(), built.end(), g_instances); };
  int32_t swaps = 0;
  state.counters["sort_us"] = best_us(20, lay_out, [&] { swaps = sort_instances(n); });
  state.counters["stable_sort_us"] = best_us(20, lay_out, [&] {
    std::stable_sort(g_instances, g_instances + n, [](const instance_entry& a, const instance_entry& b) {
      return static_cast<uint32_t>(a.key) < static_cast<uint32_t>(b.key);
    });
  });
  state.counters["entries"] = n;
  state.counters["swaps"] = swaps;
  state.SetLabel(kit::renderer_name());
  // The later benchmarks meet the busy scene as it was (the town is built again with them).
  for (int i = 30; i < kFloorItems; ++i) reset_item(g_floor_items[i]);
  tear_down(root);
}

}  // namespace

BENCHMARK(BM_GrowingScene)
    ->ArgNames({"items", "field"})
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({570, 0})
    ->Args({570, 16})
    ->Args({570, 41})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownFrameAfterCameraMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TerrainPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyTownFrame)
    ->ArgName("lit")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EmptyFramePresent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyTownInstanceList)->Unit(benchmark::kMicrosecond)->UseRealTime();
