// The software frame's translucent fills against SDL's software renderer: the same fill on the
// same frame must leave every pixel (alpha included) as SDL leaves it, however the rectangle
// lies against the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_fill.h"
#include "platform/platform.h"

namespace {

using kit::detail::FrameView;

constexpr int kFrameW = 37, kFrameH = 23;  // rows of an odd length, so that fills end off the fours

uint32_t next() { return static_cast<uint32_t>(kit::rand_classic()); }

struct Fill {
  float x, y, w, h;
  uint8_t r, g, b, a;
};

void sdl_fill(const Fill& f, std::vector<uint32_t>& frame) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), kFrameW, kFrameH, 32,
                                                           kFrameW * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, f.r, f.g, f.b, f.a);
  const SDL_FRect rect{f.x, f.y, f.w, f.h};
  SDL_RenderFillRectF(renderer, &rect);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(FrameFill, BlendsWhatSdlBlendsWhereverTheRectangleLies) {
  kit::srand_classic(31);
  // Whole, fractional and negative corners and sizes, inside, across each edge and outside;
  // thin rectangles SDL widens to a pixel.
  const float corners[] = {0, 3, 4.75f, -2.5f, -40, 20, 36.5f, 50};
  const float sizes[] = {37, 1, 0.5f, 6.25f, 60, 13, 0.25f};
  const uint8_t alphas[] = {0, 1, 77, 128, 254, 255};
  for (int i = 0; i < 600; ++i) {
    Fill f{corners[next() % 8], corners[next() % 8], sizes[next() % 7], sizes[next() % 7],
           static_cast<uint8_t>(next()), static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
           alphas[next() % 6]};
    std::vector<uint32_t> expected(static_cast<size_t>(kFrameW) * kFrameH);
    for (uint32_t& p : expected) p = next() << 17 ^ next() << 2 ^ next();
    std::vector<uint32_t> drawn = expected;
    sdl_fill(f, expected);
    ASSERT_TRUE(kit::detail::fill_blended(FrameView{drawn.data(), kFrameW, kFrameH, kFrameW}, f.x, f.y, f.w,
                                          f.h, f.r, f.g, f.b, f.a));
    for (size_t p = 0; p < drawn.size(); ++p) {
      ASSERT_EQ(drawn[p], expected[p])
          << "fill (" << f.x << ", " << f.y << ", " << f.w << ", " << f.h << ") colour " << int{f.r} << ", "
          << int{f.g} << ", " << int{f.b} << ", alpha " << int{f.a} << ": pixel (" << p % kFrameW << ", "
          << p / kFrameW << ")";
    }
  }
}

}  // namespace
