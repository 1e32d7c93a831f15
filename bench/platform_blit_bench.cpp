// Frame composition cost on the real renderer: 2,000 colour-modulated 64 x 44 sprites into a
// 1280 x 800 frame, present included. QUELLAN_BENCH_RENDERER=opengl picks the OpenGL renderer
// (run it under a display, e.g. xvfb-run); anything else, or nothing, the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int kFrameW = 1280, kFrameH = 800;
constexpr int kSpriteW = 64, kSpriteH = 44;
constexpr int kSprites = 2000;

// An 8 x 4 sheet of sprites: shaded cells with a keyed (white) border, as the game's sheets are.
kit::Image make_sheet() {
  kit::Image img;
  img.w = kSpriteW * 8;
  img.h = kSpriteH * 4;
  img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      int cx = x % kSpriteW, cy = y % kSpriteH;
      bool border = cx < 4 || cy < 4 || cx >= kSpriteW - 4 || cy >= kSpriteH - 4;
      p[0] = border ? 255 : static_cast<uint8_t>(x * 3);
      p[1] = border ? 255 : static_cast<uint8_t>(y * 5);
      p[2] = border ? 255 : static_cast<uint8_t>((x + y) * 2);
      p[3] = 255;
    }
  }
  return img;
}

void BM_ModulatedSpritesFrame(benchmark::State& state) {
  const char* choice = std::getenv("QUELLAN_BENCH_RENDERER");
  const bool opengl = choice && std::strcmp(choice, "opengl") == 0;
  setenv("SDL_RENDER_VSYNC", "0", 1);  // measure drawing, not the display's refresh
  if (!kit::init() || !kit::window()->open(kFrameW, kFrameH, true, "Quellan 3 bench", !opengl)) {
    state.SkipWithError("no window");
    return;
  }
  {
    kit::KGraphic sheet;
    if (!sheet.load_image(make_sheet())) {
      state.SkipWithError("no sheet");
      return;
    }
    // Fixed pseudo-random placements, cells and tints, the same every frame.
    struct Sprite {
      int cell_x, cell_y;
      float x, y, r, g, b, a;
    };
    std::vector<Sprite> sprites(kSprites);
    kit::srand_classic(7);
    for (auto& s : sprites) {
      s.cell_x = kit::rand_classic() % 8 * kSpriteW;
      s.cell_y = kit::rand_classic() % 4 * kSpriteH;
      s.x = static_cast<float>(kit::rand_classic() % (kFrameW - kSpriteW));
      s.y = static_cast<float>(kit::rand_classic() % (kFrameH - kSpriteH));
      s.r = 0.5f + (kit::rand_classic() % 50) / 100.0f;
      s.g = 0.5f + (kit::rand_classic() % 50) / 100.0f;
      s.b = 0.5f + (kit::rand_classic() % 50) / 100.0f;
      s.a = 0.6f + (kit::rand_classic() % 40) / 100.0f;
    }
    for (auto _ : state) {
      kit::window()->set_view(0, 0, true);
      for (const auto& s : sprites) {
        sheet.set_colour_mod(s.r, s.g, s.b, s.a);
        sheet.blit_modulated(s.cell_x, s.cell_y, s.cell_x + kSpriteW, s.cell_y + kSpriteH, s.x, s.y, false, false);
      }
      kit::window()->present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(opengl ? "opengl" : "software");
  }
  kit::shutdown();
}
BENCHMARK(BM_ModulatedSpritesFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
