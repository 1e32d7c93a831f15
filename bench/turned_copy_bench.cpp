// One turned, scaled copy of a 512 x 512 picture (a soft-edged disc, smooth sampling, as the
// title intro's spinner) about the centre of a 1280 x 960 software frame, at zoom 1, 2 and 10
// (at 10 it covers the whole frame and reaches far beyond it), turned 30 degrees, against an
// unturned 1:1 copy of a window-sized picture measured in the same run, with the same
// modulation (x_unturned: how many such copies one turned copy costs) and plain (x_plain: an
// opaque picture copied row by row). Processor time of this thread; every iteration also
// clears the frame, which makes the renderer finish the copy, and the clear alone is taken
// off both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cpu_time.h"
#include "platform/platform.h"

namespace {

constexpr int kFrameW = 1280, kFrameH = 960;

kit::Image disc(int side) {
  kit::Image img;
  img.w = img.h = side;
  img.source_has_alpha = true;
  img.rgba.resize(static_cast<size_t>(side) * side * 4);
  const float r = side / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * side + x) * 4];
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      p[0] = static_cast<uint8_t>(x * 255 / side);
      p[1] = static_cast<uint8_t>(y * 255 / side);
      p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
      p[3] = static_cast<uint8_t>(std::clamp((r - d) * 16.0f, 0.0f, 255.0f));
    }
  }
  return img;
}

kit::Image window_sized() {
  kit::Image img;
  img.w = kFrameW;
  img.h = kFrameH;
  img.rgba.assign(static_cast<size_t>(kFrameW) * kFrameH * 4, 0);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = static_cast<uint8_t>(i / 4 % 200);
    img.rgba[i + 1] = static_cast<uint8_t>(i / 4 / kFrameW % 200);
    img.rgba[i + 2] = 90;
    img.rgba[i + 3] = 255;
  }
  return img;
}

bool open_frame() {
  setenv("SDL_RENDER_VSYNC", "0", 1);
  return kit::init() && kit::window()->open(kFrameW, kFrameH, true, "Quellan 3 bench", true);
}

// Processor milliseconds of one call of `draw` followed by a clear, less a clear alone: the
// best of `tries`.
template <class Draw>
double best_ms(int tries, Draw draw) {
  double best = 1e9, clear = 1e9;
  for (int i = 0; i < tries; ++i) {
    double start = thread_cpu_ms();
    kit::window()->set_view(0, 0, true);
    clear = std::min(clear, thread_cpu_ms() - start);
    start = thread_cpu_ms();
    draw();
    kit::window()->set_view(0, 0, true);
    best = std::min(best, thread_cpu_ms() - start);
  }
  return std::max(best - clear, 1e-6);
}

void BM_TurnedCopy(benchmark::State& state) {
  if (!open_frame()) {
    state.SkipWithError("no window");
    return;
  }
  {
    const float zoom = static_cast<float>(state.range(0));
    kit::KGraphic spinner, backdrop;
    if (!spinner.load_image(disc(512)) || !backdrop.load_image(window_sized())) {
      state.SkipWithError("no picture");
      return;
    }
    const auto turned = [&] {
      spinner.set_colour_mod(1, 1, 1, 0.6f);
      spinner.blit_rotozoom(0, 0, 512, 512, kFrameW / 2 - 256, kFrameH / 2 - 256, 30, zoom, 0.6f,
                            false, false);
    };
    const auto unturned = [&] {
      backdrop.set_colour_mod(1, 1, 1, 0.6f);
      backdrop.blit_modulated(0, 0, kFrameW, kFrameH, 0, 0, false, false);
    };
    const auto plain = [&] { backdrop.blit(0, 0, kFrameW, kFrameH, 0, 0, false, false); };
    const double unturned_ms = best_ms(10, unturned), plain_ms = best_ms(10, plain);
    double spent = 0;
    for (auto _ : state) {
      const double ms = best_ms(1, turned);
      spent += ms;
      state.SetIterationTime(ms / 1e3);
    }
    const double per_copy = spent / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["unturned_ms"] = unturned_ms;
    state.counters["x_unturned"] = per_copy / unturned_ms;
    state.counters["plain_ms"] = plain_ms;
    state.counters["x_plain"] = per_copy / plain_ms;
  }
  kit::shutdown();
}

}  // namespace

BENCHMARK(BM_TurnedCopy)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(2)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
