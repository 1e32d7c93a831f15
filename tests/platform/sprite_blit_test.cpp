// The software frame's own blitter against SDL's: for every blend and modulation the game
// uses, the same sprite copied onto the same frame must leave every pixel (alpha included)
// exactly as SDL_BlitSurface does, cut at each edge of the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "platform/sprite_blit.h"
#include "platform/wide_loops.h"

namespace {

using kit::detail::BlitColour;
using kit::detail::CopyLoops;
using kit::detail::FrameView;
using kit::detail::SpritePixels;

struct BlitCase {
  const char* name;
  BlitColour colour;
};

const BlitCase kCases[] = {
    {"Plain", {255, 255, 255, 255, false}},
    {"ColourModulated", {200, 100, 31, 255, false}},
    {"AlphaModulated", {255, 255, 255, 130, false}},
    {"ColourAndAlpha", {90, 255, 0, 77, false}},
    {"Additive", {255, 255, 255, 255, true}},
    {"AdditiveModulated", {128, 64, 250, 200, true}},
};

void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

// A sprite of clear, solid and partly see-through runs of random lengths and colours.
std::vector<uint32_t> random_sprite(int w, int h, uint32_t seed) {
  kit::srand_classic(seed);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  size_t i = 0;
  while (i < px.size()) {
    const int kind = kit::rand_classic() % 3;
    const size_t n = 1 + static_cast<size_t>(kit::rand_classic() % 12);
    for (size_t k = 0; k < n && i < px.size(); ++k, ++i) {
      const uint32_t colour = static_cast<uint32_t>(kit::rand_classic()) << 9 ^ static_cast<uint32_t>(kit::rand_classic());
      const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + kit::rand_classic() % 254;
      px[i] = alpha << 24 | (colour & 0xFFFFFF);
    }
  }
  return px;
}

std::vector<uint32_t> random_frame(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (uint32_t& p : px)
    p = static_cast<uint32_t>(kit::rand_classic()) << 17 ^ static_cast<uint32_t>(kit::rand_classic()) << 2;
  return px;
}

// SDL's own copy of the block (sx, sy, w, h) to (dx, dy) of the frame.
void sdl_blit(std::vector<uint32_t>& sprite, int sprite_w, int sprite_h, const SDL_Rect& from,
              std::vector<uint32_t>& frame, int frame_w, int frame_h, int dx, int dy,
              const BlitColour& c) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(sprite.data(), sprite_w, sprite_h, 32,
                                                        sprite_w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), frame_w, frame_h, 32,
                                                        frame_w * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(src, nullptr);
  ASSERT_NE(dst, nullptr);
  SDL_SetSurfaceBlendMode(src, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(src, c.r, c.g, c.b);
  SDL_SetSurfaceAlphaMod(src, c.a);
  SDL_Rect s = from, d{dx, dy, from.w, from.h};
  SDL_BlitSurface(src, &s, dst, &d);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// Each blend with each set of the blitter's loops (the wide ones only where the processor has
// them; elsewhere `widest` runs the baseline again), the widest left chosen afterwards.
class SpriteBlit : public ::testing::TestWithParam<std::tuple<BlitCase, CopyLoops>> {
 protected:
  void SetUp() override { kit::detail::use_copy_loops(std::get<1>(GetParam())); }
  void TearDown() override { kit::detail::use_copy_loops(CopyLoops::widest); }
  static BlitColour colour() { return std::get<0>(GetParam()).colour; }
};

TEST_P(SpriteBlit, WritesWhatSdlWrites) {
  constexpr int kSpriteW = 67, kSpriteH = 23, kFrameW = 50, kFrameH = 40;
  const BlitColour colour = SpriteBlit::colour();
  std::vector<uint32_t> pixels = random_sprite(kSpriteW, kSpriteH, 11);
  SpritePixels sprite;
  sprite.set(kSpriteW, kSpriteH, std::vector<uint32_t>(pixels));
  const SDL_Rect from{3, 2, 60, 19};
  // Inside, then over each edge and corner, then wholly outside.
  const int places[][2] = {{-5, -7}, {10, 5}, {-30, 10}, {20, 30}, {-2, 28}, {-100, 0}, {60, 60}};
  for (const auto& place : places) {
    std::vector<uint32_t> expected = random_frame(kFrameW, kFrameH);
    std::vector<uint32_t> got = expected;
    sdl_blit(pixels, kSpriteW, kSpriteH, from, expected, kFrameW, kFrameH, place[0], place[1], colour);
    kit::detail::blit_sprite(sprite, from.x, from.y, from.w, from.h,
                             FrameView{got.data(), kFrameW, kFrameH, kFrameW}, place[0], place[1],
                             colour);
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], expected[i]) << "at (" << i % kFrameW << ", " << i / kFrameW
                                     << ") with the copy at (" << place[0] << ", " << place[1] << ")";
  }
}

// Copies the block `from` of the sprite (whose pixels are `pixels`) to (dx, dy) of a random
// frame with SDL and with the blitter: the first pixel where they differ, or -1.
int first_difference(std::vector<uint32_t>& pixels, const SpritePixels& sprite,
                     const SDL_Rect& from, int frame_w, int frame_h, int dx, int dy,
                     const BlitColour& colour) {
  std::vector<uint32_t> expected = random_frame(frame_w, frame_h);
  std::vector<uint32_t> got = expected;
  sdl_blit(pixels, sprite.w, sprite.h, from, expected, frame_w, frame_h, dx, dy, colour);
  kit::detail::blit_sprite(sprite, from.x, from.y, from.w, from.h,
                           FrameView{got.data(), frame_w, frame_h, frame_w}, dx, dy, colour);
  const auto differ = std::mismatch(got.begin(), got.end(), expected.begin());
  return differ.first == got.end() ? -1 : static_cast<int>(differ.first - got.begin());
}

// Copies of one sprite in many blocks, each made once and then copied again from what the
// first copy kept: blocks that differ in a single coordinate, a single pixel, a row of one-pixel
// runs, wholly clear rows, each placed inside, flush with and cut by every edge and corner of
// the frame, and outside it.
TEST_P(SpriteBlit, EveryBlockOfOneSpriteWritesWhatSdlWrites) {
  constexpr int kSpriteW = 41, kSpriteH = 30, kFrameW = 30, kFrameH = 24;
  const BlitColour colour = SpriteBlit::colour();
  std::vector<uint32_t> pixels = random_sprite(kSpriteW, kSpriteH, 23);
  for (int y : {0, 7, 8, 29})
    for (int x = 0; x < kSpriteW; ++x) pixels[static_cast<size_t>(y) * kSpriteW + x] &= 0x00FFFFFFu;
  // Row 12: solid, partial and clear pixels in turn, each a run of one.
  for (int x = 0; x < kSpriteW; ++x) {
    uint32_t& px = pixels[static_cast<size_t>(12) * kSpriteW + x];
    px = (x % 3 == 0 ? 0xFFu : x % 3 == 1 ? 0x7Fu : 0u) << 24 | (px & 0xFFFFFFu);
  }
  SpritePixels sprite;
  sprite.set(kSpriteW, kSpriteH, std::vector<uint32_t>(pixels));
  const SDL_Rect blocks[] = {{0, 0, 41, 30}, {5, 3, 17, 11}, {5, 3, 17, 12}, {5, 4, 17, 11},
                             {6, 3, 17, 11}, {5, 3, 18, 11}, {20, 12, 1, 1}, {0, 12, 41, 1},
                             {3, 7, 10, 2},  {1, 6, 9, 4}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const SDL_Rect& from : blocks) {
      const int places[][2] = {{3, 2},
                               {0, 0},
                               {kFrameW - from.w, kFrameH - from.h},
                               {-from.w / 2 - 1, 5},
                               {kFrameW - from.w / 2, 5},
                               {4, -from.h / 2 - 1},
                               {4, kFrameH - from.h / 2},
                               {-3, -2},
                               {kFrameW - 2, kFrameH - 3},
                               {-from.w, 0},
                               {kFrameW, 0},
                               {0, -from.h},
                               {0, kFrameH}};
      for (const auto& place : places) {
        kit::srand_classic(static_cast<uint32_t>(place[0] * 31 + place[1]));
        const int at =
            first_difference(pixels, sprite, from, kFrameW, kFrameH, place[0], place[1], colour);
        ASSERT_EQ(at, -1) << "at (" << at % kFrameW << ", " << at / kFrameW << ") copying "
                          << from.w << " x " << from.h << " from (" << from.x << ", " << from.y
                          << ") to (" << place[0] << ", " << place[1] << "), pass " << pass;
      }
    }
  }
  // One plan a block, made at its first copy and used by every copy after it.
  EXPECT_EQ(sprite.plan_count(), std::size(blocks));
}

INSTANTIATE_TEST_SUITE_P(Blends, SpriteBlit,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(CopyLoops::baseline, CopyLoops::widest)),
                         [](const ::testing::TestParamInfo<std::tuple<BlitCase, CopyLoops>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == CopyLoops::baseline ? "Baseline" : "Widest");
                         });

// Runs longer than a run can count are split, and a copy starting inside a run takes its rest.
TEST(SpritePixels, LongRunsAreSplitAndCopiedWhole) {
  constexpr int kW = 40000;
  std::vector<uint32_t> row(kW, 0xFF102030u);
  for (int x = 30000; x < kW; ++x) row[x] = 0x00FFFFFFu;
  SpritePixels sprite;
  sprite.set(kW, 1, std::vector<uint32_t>(row));
  // Counted from the row's right: the last kMaxRun solid pixels are one run, the rest another.
  EXPECT_EQ(sprite.runs[30000 - SpritePixels::kMaxRun], kit::detail::kRunSolid << 14 | SpritePixels::kMaxRun);
  EXPECT_EQ(sprite.runs[0], kit::detail::kRunSolid << 14 | (30000 - SpritePixels::kMaxRun));
  EXPECT_EQ(sprite.runs[29999], kit::detail::kRunSolid << 14 | 1);
  EXPECT_EQ(sprite.runs[30000] >> 14, kit::detail::kRunClear);
  std::vector<uint32_t> frame(kW - 5, 0xFF000000u);
  kit::detail::blit_sprite(sprite, 5, 0, kW - 5, 1, FrameView{frame.data(), kW - 5, 1, kW - 5}, 0, 0,
                           BlitColour{});
  for (int x = 0; x < kW - 5; ++x)
    ASSERT_EQ(frame[x], x + 5 < 30000 ? 0xFF102030u : 0xFF000000u) << "at " << x;
}

// New pixels in a sprite already copied from: the next copy of the same block shows them.
TEST(SpritePixels, ACopyAfterNewPixelsShowsTheNewPixels) {
  constexpr int kW = 20, kH = 9;
  const SDL_Rect from{2, 1, 15, 7};
  SpritePixels sprite;
  std::vector<uint32_t> frame(kW * kH, 0xFF000000u);
  sprite.set(kW, kH, random_sprite(kW, kH, 3));
  kit::detail::blit_sprite(sprite, from.x, from.y, from.w, from.h,
                           FrameView{frame.data(), kW, kH, kW}, 0, 0, BlitColour{});
  std::vector<uint32_t> pixels = random_sprite(kW, kH, 4);
  sprite.set(kW, kH, std::vector<uint32_t>(pixels));
  std::vector<uint32_t> expected(kW * kH, 0xFF000000u), got = expected;
  sdl_blit(pixels, kW, kH, from, expected, kW, kH, 1, 1, BlitColour{});
  kit::detail::blit_sprite(sprite, from.x, from.y, from.w, from.h,
                           FrameView{got.data(), kW, kH, kW}, 1, 1, BlitColour{});
  EXPECT_EQ(got, expected);
}

// A sprite copied in more blocks than it keeps plans for starts over, and every copy, of a
// forgotten block too, still writes what SDL writes.
TEST(SpritePixels, CopiesInMoreBlocksThanItKeepsStayRight) {
  constexpr int kW = 40, kH = 40;
  static_assert(kW * kH > SpritePixels::kMaxPlans, "more one-pixel blocks than plans kept");
  std::vector<uint32_t> pixels = random_sprite(kW, kH, 9);
  SpritePixels sprite;
  sprite.set(kW, kH, std::vector<uint32_t>(pixels));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint32_t> expected = random_frame(kW, kH), got = expected;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Each pixel to its mirror place, so a plan taken for the wrong block shows.
        const SDL_Rect from{x, y, 1, 1};
        sdl_blit(pixels, kW, kH, from, expected, kW, kH, kW - 1 - x, kH - 1 - y, BlitColour{});
        kit::detail::blit_sprite(sprite, x, y, 1, 1, FrameView{got.data(), kW, kH, kW}, kW - 1 - x,
                                 kH - 1 - y, BlitColour{});
      }
    }
    ASSERT_EQ(got, expected) << "pass " << pass;
    EXPECT_LE(sprite.plan_count(), SpritePixels::kMaxPlans);
  }
}

}  // namespace
