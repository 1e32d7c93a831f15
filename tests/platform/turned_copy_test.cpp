// The software frame's turned, mirrored and scaled copies against SDL's software renderer:
// the same copy of the same picture onto the same frame must leave every pixel (alpha
// included) exactly as SDL leaves it, however far the copy reaches beyond the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw_workers.h"
#include "platform/platform.h"
#include "platform/sprite_blit.h"
#include "platform/turned_copy.h"
#include "platform/wide_loops.h"

namespace {

using kit::detail::BlitColour;
using kit::detail::CopyLoops;
using kit::detail::FrameView;
using kit::detail::SpritePixels;
using kit::detail::TransformedCopy;

// Wider than the frame's own copy's tiles of 64 x 64, so that a copy meets several.
constexpr int kFrameW = 140, kFrameH = 100;

struct FrameSize {
  int w = kFrameW, h = kFrameH;
};

const BlitColour kColours[] = {
    {255, 255, 255, 255, false}, {200, 100, 31, 255, false}, {255, 255, 255, 130, false},
    {90, 255, 0, 77, false},     {255, 255, 255, 255, true}, {128, 64, 250, 200, true},
};

uint32_t next() { return static_cast<uint32_t>(kit::rand_classic()); }
int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

// Clear, solid and partly see-through pixels in runs, so every kind meets every sampling;
// sparse: mostly clear, as a picture keyed round a small figure (whole stretches of the copy
// are then clear).
std::vector<uint32_t> random_picture(int w, int h, bool sparse = false) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  size_t i = 0;
  while (i < px.size()) {
    const int kind = sparse && below(10) != 0 ? 0 : below(3);
    for (int n = 1 + below(6); n > 0 && i < px.size(); --n, ++i) {
      const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + next() % 254;
      px[i] = alpha << 24 | ((next() << 9 ^ next()) & 0xFFFFFF);
    }
  }
  return px;
}

std::vector<uint32_t> random_frame(FrameSize size) {
  std::vector<uint32_t> px(static_cast<size_t>(size.w) * size.h);
  for (uint32_t& p : px) p = next() << 17 ^ next() << 2;
  return px;
}

std::string describe(const TransformedCopy& c, int pw, int ph, int colour) {
  char text[256];
  std::snprintf(text, sizeof text,
                "picture %dx%d, source (%d, %d, %d, %d), destination (%g, %g, %g, %g), angle %g, "
                "flip %d%d, smooth %d, colour %d",
                pw, ph, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh, c.angle, c.flip_x, c.flip_y,
                c.smooth, colour);
  return text;
}

// SDL's software renderer drawing the copy into a frame-sized surface, called as the platform
// calls it.
void sdl_copy(std::vector<uint32_t>& picture, int pw, int ph, const TransformedCopy& c,
              const BlitColour& colour, FrameSize size, std::vector<uint32_t>& frame) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), size.w, size.h, 32,
                                                           size.w * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
  ASSERT_NE(texture, nullptr);
  SDL_UpdateTexture(texture, nullptr, picture.data(), pw * 4);
  SDL_SetTextureScaleMode(texture, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, colour.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
  const SDL_FRect dst{c.dx, c.dy, c.dw, c.dh};
  const int flip = (c.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (c.flip_y ? SDL_FLIP_VERTICAL : 0);
  if (c.angle == 0.0 && flip == 0) {
    SDL_RenderCopyF(renderer, texture, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer, texture, &src, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Draws the copy both ways onto the same random frame; true when the frame's own copy drew it
// (it leaves scaled copies with nearest sampling wholly inside the frame to SDL) and every
// pixel agrees.
bool same_as_sdl(int pw, int ph, const TransformedCopy& c, int colour, bool sparse = false,
                 FrameSize size = {}) {
  std::vector<uint32_t> picture = random_picture(pw, ph, sparse);
  const std::vector<uint32_t> start = random_frame(size);
  std::vector<uint32_t> expected = start, drawn = start;
  sdl_copy(picture, pw, ph, c, kColours[colour], size, expected);
  SpritePixels sprite;
  sprite.set(pw, ph, std::vector<uint32_t>(picture));
  const FrameView frame{drawn.data(), size.w, size.h, size.w};
  if (!kit::detail::draw_transformed(sprite, c, frame, kColours[colour])) return false;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] != expected[i]) {
      const size_t w = static_cast<size_t>(size.w);
      ADD_FAILURE() << describe(c, pw, ph, colour) << ": pixel (" << i % w << ", "
                    << i / w << ") is " << std::hex << drawn[i] << ", SDL draws "
                    << expected[i];
      return false;
    }
  }
  return true;
}

// Each of the copy's sets of inner loops in turn (the wide ones only where the processor has
// them; elsewhere `widest` runs the baseline again), the widest left chosen afterwards.
class EveryLoops : public testing::TestWithParam<CopyLoops> {
 protected:
  void SetUp() override { kit::detail::use_copy_loops(GetParam()); }
  void TearDown() override { kit::detail::use_copy_loops(CopyLoops::widest); }
};

INSTANTIATE_TEST_SUITE_P(TurnedCopy, EveryLoops, testing::Values(CopyLoops::baseline, CopyLoops::widest),
                         [](const testing::TestParamInfo<CopyLoops>& info) {
                           return info.param == CopyLoops::baseline ? "Baseline" : "Widest";
                         });

TEST_P(EveryLoops, DrawsWhatSdlDrawsForEveryAngleMirrorSamplingAndBlend) {
  kit::srand_classic(54);
  const double angles[] = {0, 90, 180, 270, -90, 360, -720, 30, -45.5, 7, 123.25, -200};
  int drawn = 0;
  for (int i = 0; i < 1500; ++i) {
    const int pw = 1 + below(24), ph = 1 + below(24);
    TransformedCopy c;
    c.sx = below(pw);
    c.sy = below(ph);
    c.sw = 1 + below(pw - c.sx);
    c.sh = 1 + below(ph - c.sy);
    // Now and then the whole picture at its own size, which SDL turns without scaling first.
    const bool own_size = below(4) == 0;
    if (own_size) {
      c.sx = c.sy = 0;
      c.sw = pw;
      c.sh = ph;
    }
    c.dw = own_size ? static_cast<float>(pw) : 1 + below(160) + below(4) / 4.0f;
    c.dh = own_size ? static_cast<float>(ph) : 1 + below(160) + below(4) / 4.0f;
    c.dx = -80 + below(kFrameW + 60) + below(4) / 4.0f;
    c.dy = -80 + below(kFrameH + 60) + below(4) / 4.0f;
    c.angle = angles[below(12)];
    c.flip_x = below(3) == 0;
    c.flip_y = below(3) == 0;
    c.smooth = below(3) != 0;
    if (same_as_sdl(pw, ph, c, below(6), below(3) == 0)) ++drawn;
    if (HasFailure()) return;
  }
  // Most of them are drawn by the frame's own copy, not left to SDL.
  EXPECT_GT(drawn, 1200);
}

// The title's spinner in small: a picture zoomed far beyond the frame and turned, so that only
// a sliver of the copy lands in it; the frame's own copy makes only that sliver.
// A copy of a whole picture of sw x sh pixels onto a destination, turned and sampled as given.
struct Spread {
  float dx, dy, dw, dh;
  double angle;
  bool smooth;
  bool flip_x = false;
};
TransformedCopy spread_copy(const Spread& k, int sw, int sh) {
  TransformedCopy c;
  c.sw = sw;
  c.sh = sh;
  c.dx = k.dx;
  c.dy = k.dy;
  c.dw = k.dw;
  c.dh = k.dh;
  c.angle = k.angle;
  c.smooth = k.smooth;
  c.flip_x = k.flip_x;
  return c;
}

TEST_P(EveryLoops, CopyMostlyOutsideTheFrameDrawsWhatSdlDrawsInside) {
  const Spread cases[] = {
      {-300, -280, 640, 640, -30, true},  {-300, -280, 640, 640, -30, false},
      {-500, -500, 1000, 1000, 0, true},  {90, 60, 700, 500, -1, true},
      {-690, -10, 700, 64, -90, true},    {-250, -250, 560, 560, -359, true},
  };
  kit::srand_classic(7);
  for (const Spread& k : cases) {
    const TransformedCopy c = spread_copy(k, 32, 32);
    for (const bool sparse : {false, true})
      EXPECT_TRUE(same_as_sdl(32, 32, c, 2, sparse)) << describe(c, 32, 32, 2);
  }
}

// Copies over a large frame are drawn in bands side by side by the draw workers; with them or
// without, every pixel is SDL's, each band drawn once whichever thread draws it.
TEST_P(EveryLoops, LargeCopiesDrawnInPartsDrawWhatSdlDraws) {
  const Spread cases[] = {
      {-900, -800, 2000, 2000, 17, true},        // the spinner: far beyond the frame, turned
      {-900, -800, 2000, 2000, 17, false, true},  // unsmoothed, mirrored
      {40, 20, 400, 330, -30, true},             // turned, mostly inside
      {-60, -30, 560, 420, 0, true},             // scaled, past every edge
      {10, 5, 420, 310, 0, true},                // scaled, wholly inside
      {-20, 0, 520, 380, 90, true, true},        // a quarter turn, mirrored
  };
  const FrameSize large{480, 360};
  kit::srand_classic(55);
  struct WorkersBackOn {
    ~WorkersBackOn() { kit::detail::use_draw_workers(true); }
  } back_on;
  for (const bool workers : {true, false}) {
    kit::detail::use_draw_workers(workers);
    for (const Spread& k : cases) {
      const TransformedCopy c = spread_copy(k, 48, 40);
      EXPECT_TRUE(same_as_sdl(48, 40, c, 2, false, large)) << describe(c, 48, 40, 2) << ", workers " << workers;
    }
  }
}

}  // namespace
