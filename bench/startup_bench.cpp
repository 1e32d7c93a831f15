// Start-up of the DirectX program (software renderer) on the sample world, from its set-up of
// the game to the first title frame shown: the interface, title and font pictures loaded, the
// intro's first frame drawn (its spinner five times the window's width) and presented. Beside
// it, in the same run, decoding the same picture files alone (x_decode: how many such decodes
// the start-up costs) and loading them as pictures alone (load_ms). Processor time (the start-up's of the whole process, the draw workers' included; the decodes' of
// this thread); the window is opened once, before.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "ui/text_draw.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"

namespace {

namespace fs = std::filesystem;

// Everything the first start-up loaded and made, let go, so the next one starts from nothing.
void forget_start_up() {
  delete g_font_sheet;
  g_font_sheet = nullptr;
  delete g_shape_graphic;
  g_shape_graphic = nullptr;
  reset_run_state();  // the intro plays again: it plays once per run
  reset_session();
  reset_loaded_state();
  init_folders();
}

// The files of the pictures the start-up loaded.
std::vector<std::string> loaded_picture_files() {
  std::vector<std::string> files;
  for (int n = 0; n < kPictureSlots; ++n)
    if (g_picture_slots[n] != nullptr) files.push_back(find_pict_file(static_cast<int16_t>(n)));
  if (g_font_sheet != nullptr) files.push_back(find_pict_file(290));
  return files;
}

double decode_ms(const std::vector<std::string>& files) {
  double best = 1e9;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const double start = thread_cpu_ms();
    for (const std::string& file : files) {
      kit::Image image;
      kit::decode_image_file(file.c_str(), image);
      benchmark::DoNotOptimize(image.rgba.data());
    }
    best = std::min(best, thread_cpu_ms() - start);
  }
  return best;
}

// The same files loaded as pictures for drawing (decoded, keyed, made ready for the blitter),
// all kept until the last is loaded, as the start-up keeps them.
double load_ms(const std::vector<std::string>& files) {
  double best = 1e9;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::vector<kit::KGraphic> pictures(files.size());
    const double start = thread_cpu_ms();
    for (size_t i = 0; i < files.size(); ++i) pictures[i].load_file(files[i].c_str());
    best = std::min(best, thread_cpu_ms() - start);
  }
  return best;
}

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  const fs::path data = QUELLAN_SAMPLE_DATA_DIR;
  char home[64];
  std::snprintf(home, sizeof home, "/tmp/quellan_startup_bench_%d", static_cast<int>(getpid()));
  fs::create_directories(home);
  setenv("HOME", home, 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);
  fs::current_path(data.parent_path());
  g_deliverable = kDeliverableDirectX;
  if (!kit::init()) {
    state.SkipWithError("no video");
    return;
  }
  init_folders();
  load_settings();
  open_game_window();
  if (g_quit_flag) {
    state.SkipWithError("no window");
    return;
  }
  std::vector<std::string> files;
  double spent = 0;
  for (auto _ : state) {
    // The whole process: the first frame's spinner is drawn in bands by the draw workers too.
    const double start = process_cpu_ms();
    init_game();
    draw_frame();
    const double ms = process_cpu_ms() - start;
    spent += ms;
    state.SetIterationTime(ms / 1e3);
    state.PauseTiming();
    if (files.empty()) files = loaded_picture_files();
    forget_start_up();
    state.ResumeTiming();
  }
  const double per_start = spent / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double decoding = decode_ms(files);
  state.counters["pictures"] = static_cast<double>(files.size());
  state.counters["load_ms"] = load_ms(files);
  state.counters["decode_ms"] = decoding;
  state.counters["x_decode"] = per_start / decoding;
  kit::shutdown();
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace

BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseManualTime();
