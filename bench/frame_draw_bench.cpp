// The whole frame of a 64 x 64 town with every square covered: the ground mosaic, a floor
// picture, wall layers in varied shapes and tall wall floors, at 1280 x 800, present included.
// QUELLAN_BENCH_RENDERER=opengl picks the OpenGL renderer (run it under a display, e.g.
// xvfb-run -a); anything else, or nothing, the software renderer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script/definitions.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/game_ticks.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/terrain_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrameW = 1280, kFrameH = 800;

// A picture of cells w x h with 1-pixel gutters: a shaded diamond (ground) or a block (tall)
// on white.
void write_sheet(const fs::path& folder, int number, int cell_w, int cell_h, bool tall) {
  kit::Image img;
  img.w = (cell_w + 1) * 9 + 1;
  img.h = (cell_h + 1) * 4 + 1;
  img.rgba.assign(static_cast<size_t>(img.w) * img.h * 4, 255);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const double dx = (x % (cell_w + 1) - 1) - (cell_w - 1) / 2.0;
      const double dy = (y % (cell_h + 1) - 1) - (cell_h - 1) / 2.0;
      const bool inside = tall ? std::fabs(dx) < cell_w / 2.0 - 1
                               : std::fabs(dx) / (cell_w / 2.0) + std::fabs(dy) / (cell_h / 2.0) <= 1;
      if (!inside) continue;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      p[0] = static_cast<uint8_t>(40 + (number * 7 + x) % 150);
      p[1] = static_cast<uint8_t>(60 + (y * 3) % 120);
      p[2] = static_cast<uint8_t>(30 + number % 90);
    }
  }
  std::vector<uint8_t> png;
  kit::encode_png(img, png);
  char name[32];
  std::snprintf(name, sizeof name, "G%d.png", number);
  const fs::path path = folder / name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

void set_template(int t, int w, int h, int all_in_one) {
  g_template_defs[t].icon_width = static_cast<int16_t>(w);
  g_template_defs[t].icon_height = static_cast<int16_t>(h);
  g_template_defs[t].all_in_one_sheet = static_cast<int16_t>(all_in_one);
}

// The town: floor 1 (ground) on most squares, floor 2 (a tall wall floor) on every fifth,
// wall layers 0 and 1 in overlapping blocks so that every shape class occurs.
void build_town() {
  init_town_record(g_town);
  town_level& level = g_town.levels[0];
  for (int x = 0; x < kTownSize; ++x) {
    for (int y = 0; y < kTownSize; ++y) {
      const int i = town_square_index(x, y);
      level.floor[i] = (x * 7 + y * 3) % 5 == 0 ? 2 : 1;
      level.height[i] = 0;
      level.terrain[i] = 0;
      uint8_t bits = 0;
      if ((x / 3 + y / 4) % 2 == 0) bits |= 1;
      if ((x / 5 + y / 2) % 3 == 0) bits |= 2;
      level.wall_bits[i] = bits;
    }
  }
  level.ground_style = 1;  // template 120
  level.wall_styles[0] = 3;  // template 127
  level.wall_styles[1] = 2;  // template 121
  g_town.usable_rect = {0, 0, 63, 63};
  g_floor_defs[1].graphic = graphic_ref{};
  g_floor_defs[1].graphic.template_num = 80;
  g_floor_defs[1].which_icon = 0;
  g_floor_defs[1].surface_type = -1;
  g_floor_defs[2].graphic = graphic_ref{};
  g_floor_defs[2].graphic.template_num = 90;
  g_floor_defs[2].which_icon = 1;
  g_floor_defs[2].surface_type = 0;
}

bool set_up(const fs::path& root) {
  const char* choice = std::getenv("QUELLAN_BENCH_RENDERER");
  const bool opengl = choice && std::strcmp(choice, "opengl") == 0;
  setenv("SDL_RENDER_VSYNC", "0", 1);  // measure drawing, not the display's refresh
  if (!kit::init() || !kit::window()->open(kFrameW, kFrameH, true, "Quellan 3 bench", !opengl))
    return false;
  const fs::path graphics = root / "Quellan 3 Files" / "Quellan 3 Graphics";
  fs::create_directories(graphics);
  fs::current_path(root);
  write_sheet(graphics, 1800, 64, 44, false);  // floors
  write_sheet(graphics, 1900, 64, 96, true);   // tall wall floors
  for (int n : {2200, 2210, 2270}) write_sheet(graphics, n, 64, 44, false);  // styles
  set_template(80, 64, 44, 0);
  set_template(90, 64, 96, 0);
  for (int t : {120, 121, 127}) set_template(t, 64, 44, 1);
  build_town();

  g_window_rect = {0, 0, kFrameH, kFrameW};
  g_game_area_rect = g_window_rect;
  static std::vector<uint8_t> pick(static_cast<size_t>(kFrameH / 2 + 1) * (kFrameW / 2 + 1) * 8 + 10);
  g_pick_buffer = pick.data();
  g_shape_graphic = new kit::KGraphic();
  init_window_slots();
  g_game_mode = kModeTown;
  g_ui_state = 0;
  g_party.cur_level = 0;
  g_settings.graphics_level = 0;
  clear_graphic_sheet_cache();
  flush_graphic_sheets();
  g_view_center = {kFrameW / 2, kFrameH / 2};
  center_view_on(32 * 256 + 128, 32 * 256 + 128);
  return true;
}

void tear_down(const fs::path& root) {
  clear_graphic_sheet_cache();
  delete g_shape_graphic;
  g_shape_graphic = nullptr;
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
  for (auto _ : state) {
    if (redraw) g_terrain_redraw = 1;
    draw_frame();
  }
  state.counters["sheets"] = g_sheet_count;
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

}  // namespace

BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownFrameAfterCameraMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TerrainPass)->Unit(benchmark::kMillisecond)->UseRealTime();
