// One turned, scaled copy of a 512 x 512 picture (a soft-edged disc, smooth sampling, as the
// title intro's spinner) about the centre of a 1280 x 960 software frame, at zoom 1, 2 and 10
// (at 10 it covers the whole frame and reaches far beyond it), turned 30 degrees, against an
// unturned 1:1 copy of a window-sized picture measured in the same run, with the same
// modulation (x_unturned: how many such copies one turned copy costs) and plain (x_plain: an
// opaque picture copied row by row). Processor time of the whole process (a large copy is drawn
// in bands by the draw workers as well as this thread: x_unturned counts all their work), and
// beside it the time that passes (x_unturned_wall); every iteration also clears the frame, which
// makes the renderer finish the copy, and the clear alone is taken off both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Cost {
  double cpu = 1e9, wall = 1e9;  // processor and passing milliseconds
};

// The milliseconds of one call of `draw` followed by a clear, less a clear alone: the best of
// `tries`.
template <class Draw>
Cost best_ms(int tries, Draw draw) {
  Cost best, clear;
  const auto timed = [](Cost& least, auto&& what) {
    const double cpu = process_cpu_ms(), wall = wall_ms();
    what();
    least.cpu = std::min(least.cpu, process_cpu_ms() - cpu);
    least.wall = std::min(least.wall, wall_ms() - wall);
  };
  const auto clear_frame = [] { kit::window()->set_view(0, 0, true); };
  for (int i = 0; i < tries; ++i) {
    timed(clear, clear_frame);
    timed(best, [&] {
      draw();
      clear_frame();
    });
  }
  return {std::max(best.cpu - clear.cpu, 1e-6), std::max(best.wall - clear.wall, 1e-6)};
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
    const Cost unturned_ms = best_ms(10, unturned), plain_ms = best_ms(10, plain);
    Cost spent{0, 0};
    for (auto _ : state) {
      const Cost ms = best_ms(1, turned);
      spent.cpu += ms.cpu;
      spent.wall += ms.wall;
      state.SetIterationTime(ms.cpu / 1e3);
    }
    const double copies = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double per_copy = spent.cpu / copies;
    state.counters["unturned_ms"] = unturned_ms.cpu;
    state.counters["x_unturned"] = per_copy / unturned_ms.cpu;
    state.counters["plain_ms"] = plain_ms.cpu;
    state.counters["x_plain"] = per_copy / plain_ms.cpu;
    state.counters["wall_ms"] = spent.wall / copies;
    state.counters["x_unturned_wall"] = spent.wall / copies / unturned_ms.wall;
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
