// The sprite-sheet cache (hits, purges, flushes, missing sheets) and the recolouring on load.
#include "shell/sprite_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "shell/settings.h"
#include "world/definition_records.h"
#include "world/game_state.h"

namespace {

using qtest::make_image;
using qtest::rgb;

struct RecolourCase {
  int16_t flags;
  uint32_t in, out;
};

TEST(Recolour, EachFlagOnOnePixel) {
  const RecolourCase cases[] = {
      {0x10, rgb(255, 254, 0), rgb(255, 177, 0)},    // darken; 255 stays
      {0x20, rgb(200, 100, 0), rgb(254, 140, 0)},    // brighten tops out at 254
      {0x20, rgb(255, 10, 0), rgb(255, 14, 0)},
      {0x40, rgb(255, 0, 100), rgb(0, 254, 154)},    // invert
      {0x80, rgb(100, 200, 40), rgb(135, 135, 135)}, // grey: g / 2 + b / 4 + r / 4
      {0x08, rgb(100, 200, 40), rgb(135, 135, 135)}, // 8 counts as grey
      {0x100, rgb(100, 100, 100), rgb(140, 100, 100)},
      {0x200, rgb(100, 100, 100), rgb(100, 140, 100)},
      {0x400, rgb(100, 100, 100), rgb(100, 100, 140)},
      {0x01, rgb(10, 20, 30), rgb(30, 20, 10)},
      {0x02, rgb(10, 20, 30), rgb(10, 30, 20)},
      {0x04, rgb(10, 20, 30), rgb(20, 10, 30)},
      {0x11, rgb(100, 50, 0), rgb(0, 35, 70)},       // darken first, then the swap
      {0x05, rgb(10, 20, 30), rgb(20, 30, 10)},      // swap 1 then swap 4
  };
  for (const RecolourCase& c : cases) {
    uint8_t r = static_cast<uint8_t>(c.in >> 16), g = static_cast<uint8_t>(c.in >> 8),
            b = static_cast<uint8_t>(c.in);
    recolour_pixel(r, g, b, c.flags);
    EXPECT_EQ(rgb(r, g, b), c.out) << "flags 0x" << std::hex << c.flags;
  }
}

TEST(Recolour, PureWhiteStaysUnderEveryFlag) {
  for (int flags = 1; flags < 0x800; ++flags) {
    uint8_t r = 255, g = 255, b = 255;
    recolour_pixel(r, g, b, static_cast<int16_t>(flags));
    ASSERT_EQ(rgb(r, g, b), rgb(255, 255, 255)) << flags;
  }
}

class SheetCacheTest : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    DrawWindow::SetUp();
    clear_graphic_sheet_cache();
    g_game_mode = kModeTown;
    g_settings.graphics_level = 0;
    for (int t = 90; t < 125; ++t) {
      g_template_defs[t].icon_width = 64;
      g_template_defs[t].icon_height = 44;
    }
  }
  void TearDown() override {
    clear_graphic_sheet_cache();
    DrawWindow::TearDown();
  }
  // Writes sheet picture template x 10 + sheet + 1000 as a 2 x 1 picture: white, then colour.
  void write_sheet(int16_t template_num, int16_t sheet, uint32_t colour = rgb(200, 100, 0)) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(
        make_image(2, 1, [&](int x, int) { return x == 0 ? rgb(255, 255, 255) : colour; }), png));
    const int n = sheet_picture_number(template_num, sheet);
    const char* folder = n < 2500 ? "Quellan 3 Graphics/G" : "Quellan 3 Graphics PC/G";
    write_data_file(folder + std::to_string(n) + ".png", std::string(png.begin(), png.end()));
  }
  static graphic_ref ref(int16_t template_num, int16_t sheet, int16_t coloradj = 0) {
    graphic_ref r{};
    r.template_num = template_num;
    r.sheet = sheet;
    r.coloradj = coloradj;
    r.appearadj = 3;
    return r;
  }
};

TEST_F(SheetCacheTest, SecondRequestHitsTheCache) {
  write_sheet(90, 0);
  graphic_ref a = ref(90, 0);
  const int16_t slot = get_graphic_sheet(a);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(g_sheet_cell_w[slot], 64);
  EXPECT_EQ(g_sheet_cell_h[slot], 44);
  const int16_t count = g_sheet_count;
  graphic_ref again = ref(90, 0);
  EXPECT_EQ(get_graphic_sheet(again), slot);
  EXPECT_EQ(g_sheet_count, count);
}

TEST_F(SheetCacheTest, ColourVariantGetsItsOwnSlotUnlessGraphicsAreReduced) {
  write_sheet(90, 0);
  graphic_ref plain = ref(90, 0), bright = ref(90, 0, 0x20);
  const int16_t a = get_graphic_sheet(plain);
  const int16_t b = get_graphic_sheet(bright);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);

  clear_graphic_sheet_cache();
  g_settings.graphics_level = 1;
  graphic_ref plain2 = ref(90, 0), bright2 = ref(90, 0, 0x20);
  EXPECT_EQ(get_graphic_sheet(plain2), get_graphic_sheet(bright2));
  EXPECT_EQ(bright2.coloradj, 0);  // the request itself is changed
  EXPECT_EQ(bright2.appearadj, 0);
}

TEST_F(SheetCacheTest, RecolouredSheetIsDrawnRecolouredWithItsWhiteTransparent) {
  write_sheet(90, 0);
  graphic_ref bright = ref(90, 0, 0x20);
  const int16_t slot = get_graphic_sheet(bright);
  ASSERT_GE(slot, 0);
  g_no_clip = 1;
  draw_graphic(g_sheet_graphics[slot], {0, 0, 1, 2}, {5, 5, 6, 7}, 0, 0, 0);
  const auto frame = shown();
  EXPECT_EQ(at(frame, 5, 5), 0u);                  // white is the key
  EXPECT_EQ(at(frame, 6, 5), rgb(254, 140, 0));    // brightened
}

TEST_F(SheetCacheTest, MissingSheetFlushesAndGivesNoSlot) {
  flush_graphic_sheets();  // as on entering the first zone
  write_sheet(90, 0);
  write_sheet(91, 0);
  graphic_ref a = ref(90, 0), b = ref(91, 0), missing = ref(92, 0);
  ASSERT_GE(get_graphic_sheet(a), 0);
  ASSERT_GE(get_graphic_sheet(b), 0);
  EXPECT_EQ(get_graphic_sheet(missing), -1);
  EXPECT_EQ(g_sheet_count, kFixedSheets);  // everything but the fixed sheets went
  EXPECT_EQ(find_graphic_sheet(a), -1);
  EXPECT_GE(get_graphic_sheet(a), 0);  // asked again, it loads again
}

TEST_F(SheetCacheTest, PurgeReleasesUnusedSheetsAndMovesTheLastIntoTheGap) {
  flush_graphic_sheets();
  for (int16_t t = 90; t < 93; ++t) write_sheet(t, 0);
  graphic_ref a = ref(90, 0), b = ref(91, 0), c = ref(92, 0);
  ASSERT_EQ(get_graphic_sheet(a), 7);
  ASSERT_EQ(get_graphic_sheet(b), 8);
  ASSERT_EQ(get_graphic_sheet(c), 9);
  purge_graphic_sheets();  // all three were found since: all stay
  EXPECT_EQ(g_sheet_count, 10);
  EXPECT_EQ(find_graphic_sheet(c), 9);
  purge_graphic_sheets();  // only c was found since the last purge
  EXPECT_EQ(g_sheet_count, 8);
  EXPECT_EQ(find_graphic_sheet(c), 7);  // moved into the first gap
  EXPECT_EQ(find_graphic_sheet(a), -1);
  EXPECT_EQ(find_graphic_sheet(b), -1);
}

TEST_F(SheetCacheTest, CrowdedCachePurgesInPlayAndRefusesOnTheTitleScreen) {
  flush_graphic_sheets();
  for (int16_t t = 100; t < 140; ++t)
    for (int16_t s = 0; s < 10; ++s) write_sheet(t, s);
  int16_t t = 100, s = 0;
  auto next = [&] {
    graphic_ref r = ref(t, s);
    if (++s == 10) {
      s = 0;
      ++t;
    }
    return r;
  };
  while (g_sheet_count < 245) {
    graphic_ref r = next();
    ASSERT_TRUE(load_graphic_sheet(r, 64, 44));  // loaded, never found: unused
  }
  graphic_ref more = next();
  EXPECT_GE(get_graphic_sheet(more), 0);
  // The purge came first. A sheet moved into a gap is not looked at again in that pass, so
  // of the 238 unused sheets 119 wait for the next purge; then the new one.
  EXPECT_EQ(g_sheet_count, kFixedSheets + 119 + 1);

  g_game_mode = kModeTitle;
  while (g_sheet_count < kSheetSlots) {
    graphic_ref r = next();
    ASSERT_TRUE(load_graphic_sheet(r, 64, 44));
  }
  graphic_ref refused = next();
  EXPECT_FALSE(load_graphic_sheet(refused, 64, 44));
  EXPECT_EQ(g_sheet_count, kSheetSlots);
}

}  // namespace
