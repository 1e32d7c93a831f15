// Items on the map and as icons, drawn on the real (software) renderer, and the item help
// lines of the mouseover box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/ability_engine.h"
#include "shell/draw_fixture.h"
#include "shell/item_draw.h"
#include "ui/glyph_recorder.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"

namespace {

using qtest::rgb;

constexpr int16_t kSheetTemplate = 60;  // picture 1600
constexpr int16_t kThing = 50;
// kGlowBrown is kGroundBrown with each channel times 1.8: 100 gives 180, 60 gives 108 and 20 gives
// 36. Change the two together.
const uint32_t kInvenBlue = rgb(0, 0, 200), kGroundBrown = rgb(100, 60, 20),
               kGlowBrown = rgb(180, 108, 36);

using qtest::g_glyphs;
using qtest::Glyph;
using qtest::record_glyph;

bool same_rect(const screen_rect& a, const screen_rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Each test starts from the same plain item, item_, and the two-colour sheet. Icons are checked by
// reading pixels of the shown frame, text by swapping g_glyph_blit for a recorder and comparing
// its glyphs with those of reference_text.
class ItemDraw : public qtest::TownWindow {
 protected:
  void SetUp() override {
    TownWindow::SetUp();
    for (auto& ch : g_chars) reset_char_record(ch);
    g_template_defs[kSheetTemplate].icon_width = 36;
    g_template_defs[kSheetTemplate].icon_height = 36;
    // Cell 0 (inventory icon) blue, cell 1 (ground icon) brown, white (transparent) gutters.
    write_sheet(1600, [](int x, int y) {
      // The gutters fall at x = 0, 37 and 74, so cell 0 covers x 1 to 36 and cell 1 covers 38 to
      // 73, each 36 wide to match the template's icon size.
      if (y < 1 || y > 36 || x % 37 == 0) return qtest::kWhite;
      return x < 37 ? kInvenBlue : x < 74 ? kGroundBrown : qtest::kWhite;
    });
    item_def& d = g_item_defs[kThing];
    std::snprintf(d.name, sizeof d.name, "Lantern");
    d.graphic = graphic_ref{};
    d.graphic.template_num = kSheetTemplate;
    d.which_icon_ground = 1;
    d.which_icon_inven = 0;
    d.variety = 9;
    d.value = 100;
    // With charges 0 in the definition the item's amount is not a charge count and no number is
    // printed; tests of the count raise this first.
    d.charges = 0;
    d.ability = -1;
    d.extra_description = -1;
    for (int i = 0; i < 4; ++i) d.stats_to_affect[i] = -1;
    reset_item(item_);
    item_.item_type = kThing;
    g_glyphs.clear();
    begin_mouseover(nullptr, nullptr, 0, 0);
    g_abil_in_use = 0;
    g_ui_state = kUiNone;
  }
  void TearDown() override {
    // g_glyph_blit is global and AtThePointerTheIconShowsItsAmount leaves the recorder in it, so
    // it is put back here before later tests draw text.
    g_glyph_blit = blit_glyph_from_sheet;
    TownWindow::TearDown();
  }
  // An item on the floor at world (x, y) whose screen box has its top left at (top, left).
  item_record on_floor(int32_t x, int32_t y, int16_t top, int16_t left) {
    item_record f = item_;
    f.pos.x = x;
    f.pos.y = y;
    f.pos.tile_x = x / 256;
    f.pos.tile_y = y / 256;
    f.pos.box = {y, x, y + 64, x + 64};
    f.pos.screen_box = {top, left, static_cast<int16_t>(top + 36), static_cast<int16_t>(left + 36)};
    return f;
  }
  // A party member standing on the item's square.
  static void stand_beside(const item_record& f) {
    char_record& ch = g_chars[0];
    ch.creature_type = 0;
    ch.health = 10;
    ch.pos.level = 0;
    ch.pos.x = f.pos.x;
    ch.pos.y = f.pos.y;
    ch.pos.tile_x = f.pos.tile_x;
    ch.pos.tile_y = f.pos.tile_y;
    ch.pos.box = f.pos.box;
  }
  // The glyphs an outlined count would put at (top, left): white up-left, white down-right,
  // dark yellow on the spot.
  static std::vector<Glyph> reference_text(const char* text, int16_t size, int top, int left) {
    // This throws away glyphs recorded so far, so callers must be done with their own results
    // before they ask for a reference.
    g_glyphs.clear();
    g_glyph_blit = record_glyph;
    const auto box = [&](int dy, int dx) {
      return screen_rect{static_cast<int16_t>(top + dy), static_cast<int16_t>(left + dx),
                         static_cast<int16_t>(top + dy + 16), static_cast<int16_t>(left + dx + 48)};
    };
    // The three passes come in the order the drawing code has to make them, because
    // expect_same_glyphs compares by index. The yellow pass goes last so that it lies over both
    // white ones.
    draw_text_in_rect(kTextOneLine, text, size, 31, 31, 31, box(-1, -1));
    draw_text_in_rect(kTextOneLine, text, size, 31, 31, 31, box(1, 1));
    draw_text_in_rect(kTextOneLine, text, size, 10, 10, 0, box(0, 0));
    // The real blitter goes back in, so a caller that wants to record must install record_glyph
    // after this returns.
    g_glyph_blit = blit_glyph_from_sheet;
    std::vector<Glyph> out = g_glyphs;
    g_glyphs.clear();
    EXPECT_FALSE(out.empty());
    return out;
  }
  static void expect_same_glyphs(const std::vector<Glyph>& got, const std::vector<Glyph>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(same_rect(got[i].dest, want[i].dest)) << i;
      EXPECT_EQ(got[i].r, want[i].r) << i;
      EXPECT_EQ(got[i].b, want[i].b) << i;
    }
  }
  // A 36 x 36 icon of the colour with its top left at (left, top), and nothing just beside it.
  static void expect_icon_at(const std::vector<uint32_t>& frame, int left, int top, uint32_t colour) {
    // Opposite corners inside and one pixel beyond all four sides pin both position and size: with
    // left 50, x 50 and 85 must be coloured and 49 and 86 must be 0. The frame must have been
    // cleared, and nothing else may touch the icon.
    EXPECT_EQ(at(frame, left, top), colour);
    EXPECT_EQ(at(frame, left + 35, top + 35), colour);
    EXPECT_EQ(at(frame, left - 1, top + 10), 0u);
    EXPECT_EQ(at(frame, left + 36, top + 10), 0u);
    EXPECT_EQ(at(frame, left + 10, top - 1), 0u);
    EXPECT_EQ(at(frame, left + 10, top + 36), 0u);
  }
  item_record item_;
};

TEST_F(ItemDraw, AFloorItemLeansAwayFromTheMiddleOfItsTile) {
  struct Case {
    int32_t x, y;   // world point: its quarter tile decides the lean
    int dx, dy;     // where the 36 x 36 ground icon lands against the screen box
  };
  // The two halves add up. Starting from (0, 4), the right half adds (-4, -4) and the lower half
  // adds (4, -4), so the right and lower quarter ends at (0, -4).
  const Case cases[] = {
      {0, 0, 0, 4},          // left and upper half
      {128, 0, -4, 0},       // right half
      {0, 128, 4, 0},        // lower half
      {192, 192, 0, -4},     // right and lower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    clear();
    draw_floor_item(on_floor(c.x, c.y, 40, 50));
    const auto frame = shown();
    const int left = 50 + c.dx, top = 40 + c.dy;
    expect_icon_at(frame, left, top, kGroundBrown);
  }
  EXPECT_EQ(g_draw_rotation, 0.0f);
  EXPECT_EQ(g_draw_alpha, 1.0f);
}

TEST_F(ItemDraw, HiddenItemsAndItemsOutdoorsAreNotDrawn) {
  item_record hidden = on_floor(0, 0, 40, 50);
  hidden.flags = kItemFlagHidden;
  // This draw comes before the mode changes, so the flag alone must stop it. Both draws aim at the
  // same spot, where a visible icon would cover (60, 60).
  draw_floor_item(hidden);
  g_game_mode = kModeOutdoors;
  draw_floor_item(on_floor(0, 0, 40, 50));
  const auto frame = shown();
  EXPECT_EQ(at(frame, 60, 60), 0u);
}

TEST_F(ItemDraw, ABouncingItemIsInsetAndTurned) {
  item_record f = on_floor(0, 0, 40, 50);  // lands at top 44, left 50
  f.flags = static_cast<uint16_t>(5 << kItemBounceShift);
  draw_floor_item(f);
  const auto frame = shown();
  EXPECT_EQ(at(frame, 50 + 18, 44 + 18), kGroundBrown) << "the middle is covered";
  EXPECT_EQ(at(frame, 51, 45), 0u) << "turned 40 degrees, the corner is bare";
  EXPECT_EQ(g_draw_rotation, 0.0f) << "draw settings are restored";
}

TEST_F(ItemDraw, AnItemWorthTakingGlowsWhenThePartyIsNear) {
  struct Case {
    const char* name;
    int16_t type;
    uint16_t flags;
    bool party_near;
    int16_t graphics_level;
    uint32_t colour;
  };
  const Case cases[] = {
      {"near", kThing, 0, true, 0, kGlowBrown},
      {"party far", kThing, 0, false, 0, kGroundBrown},
      {"common item", 60, 0, true, 0, kGroundBrown},
      {"someone's property", kThing, kItemFlagNotYours, true, 0, kGroundBrown},
      {"reduced graphics", kThing, 0, true, 1, kGroundBrown},
  };
  g_item_defs[60] = g_item_defs[kThing];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // stand_beside changes g_chars[0], which would otherwise keep the party near in the "party
    // far" case.
    for (auto& ch : g_chars) reset_char_record(ch);
    g_settings.graphics_level = c.graphics_level;
    item_record f = on_floor(0, 0, 40, 50);
    f.item_type = c.type;
    f.flags = c.flags;
    if (c.party_near) stand_beside(f);
    draw_floor_item(f);
    const auto frame = shown();
    // (60, 60) is inside the icon, which covers x 50 to 85 and y 44 to 79. The tolerance of 3
    // leaves room for rounding in the brightened colour.
    EXPECT_TRUE(qtest::near_colour(at(frame, 60, 60), c.colour, 3));
  }
}

TEST_F(ItemDraw, PackItemsShowTheIconAndTheirCharges) {
  g_item_defs[kThing].charges = 5;
  const screen_rect cell{30, 60, 71, 101};
  struct Case {
    int16_t amount;
    const char* text;
    int shift;
  };
  // Each digit past the first moves the text 6 pixels left: "42" starts at 101 - 18 - 6 = 77 and
  // "120" at 71. Amount 0 prints an X in place of a number.
  for (const Case c : {Case{3, "3", 0}, Case{0, "X", 0}, Case{42, "42", 6}, Case{120, "120", 12}}) {
    SCOPED_TRACE(c.text);
    item_.amount = c.amount;
    const auto want = reference_text(c.text, 9, 71 - 14, 101 - 18 - c.shift);
    g_glyph_blit = record_glyph;
    draw_pack_item(item_, -1, 30, cell, kPackDrawPlain);
    g_glyph_blit = blit_glyph_from_sheet;
    expect_same_glyphs(g_glyphs, want);
    g_glyphs.clear();
  }
  // The icon is checked in a fresh frame. It lands 2 pixels in from the cell's corner, since 41 -
  // 36 leaves 5 and half of that rounds down to 2.
  clear();
  draw_pack_item(item_, -1, 30, cell, kPackDrawPlain);
  const auto frame = shown();
  expect_icon_at(frame, 62, 32, kInvenBlue);
}

TEST_F(ItemDraw, ItemsWithoutChargesPrintNothing) {
  item_.amount = 7;  // a stack: its amount is not printed in the pack
  g_glyph_blit = record_glyph;
  draw_pack_item(item_, -1, 30, {30, 60, 71, 101}, kPackDrawPlain);
  EXPECT_TRUE(g_glyphs.empty());
}

TEST_F(ItemDraw, TheUseButtonShowsUsableItemsUnlessThePartyIsAfloat) {
  g_item_defs[kThing].ability = 5;
  g_ability_defs[5].abil_type = 10;
  g_item_defs[kThing].charges = 2;
  item_.amount = 2;
  const screen_rect cell{20, 60, 61, 101};
  // With the cell's corner at x 60, y 20 this is (67, 60). The icon ends at y 57, so only the
  // button can colour the pixel.
  const int bx = 60 - 2 + 9, by = 20 + 27 + 13;  // on the use button, below the icon
  draw_pack_item(item_, -1, 30, cell, kPackDrawPlain);
  auto frame = shown();
  const uint32_t marker = at(frame, bx, by);
  EXPECT_NE(marker, 0u);
  EXPECT_NE(marker, kInvenBlue);
  clear();
  g_party.boat_in_use = 1;
  draw_pack_item(item_, -1, 30, cell, kPackDrawPlain);
  frame = shown();
  EXPECT_EQ(at(frame, bx, by), 0u);
  g_party.boat_in_use = 0;
  clear();
  item_.amount = 0;  // no charges left
  draw_pack_item(item_, -1, 30, cell, kPackDrawPlain);
  frame = shown();
  EXPECT_EQ(at(frame, bx, by), 0u);
}

TEST_F(ItemDraw, TheSellViewMarksSellableItemsWithTheirPriceOrSell) {
  const screen_rect cell{20, 60, 61, 101};
  const int bx = 60 - 2 + 9, by = 20 + 27 + 13;
  struct Case {
    const char* name;
    int16_t value;
    uint16_t flags;
    const char* text;  // nullptr: no marker, no text
  };
  // A value of 100 shows as a price of 20, one fifth. The sell flag replaces the price with a
  // word, and a value of 10 gets neither marker nor text.
  const Case cases[] = {
      {"priced", 100, 0, "20"},
      {"marked to sell", 100, kItemFlagSell, "Sell"},
      {"worthless", 10, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_item_defs[kThing].value = c.value;
    item_.flags = c.flags;
    // The price goes near the cell's top left corner, at x 63, y 22, while charges go at the
    // bottom right.
    const auto want = c.text ? reference_text(c.text, 9, 20 + 2, 60 + 3) : std::vector<Glyph>{};
    clear();
    g_glyph_blit = record_glyph;
    draw_pack_item(item_, -1, 30, cell, kPackDrawSell);
    g_glyph_blit = blit_glyph_from_sheet;
    expect_same_glyphs(g_glyphs, want);
    // reference_text is not called for the worthless case, so its glyph list starts empty only
    // because of this line.
    g_glyphs.clear();
    const auto frame = shown();
    EXPECT_EQ(at(frame, bx, by) != 0u, c.text != nullptr);
  }
}

TEST_F(ItemDraw, ActionBarItemsSitFourPixelsInWithChargesAboveTheBottom) {
  g_item_defs[kThing].charges = 9;
  item_.amount = 4;
  const screen_rect button{60, 100, 104, 144};
  // The count starts 20 pixels above the bottom here, against 14 in the pack. The button is 44
  // pixels square, so (44 - 36) / 2 gives the icon's inset of 4.
  const auto want = reference_text("4", 9, 104 - 20, 144 - 18);
  g_glyph_blit = record_glyph;
  draw_action_bar_item(7, item_, -1, button);
  g_glyph_blit = blit_glyph_from_sheet;
  expect_same_glyphs(g_glyphs, want);
  clear();
  draw_action_bar_item(7, item_, -1, button);
  const auto frame = shown();
  expect_icon_at(frame, 104, 64, kInvenBlue);
}

TEST_F(ItemDraw, TheCarriedItemIsDrawnAtTheRectangle) {
  g_carried_item = item_;
  draw_held_item({50, 70, 86, 106});
  // The reset item stands for empty hands. The second draw shares the frame with the first, so
  // (10, 10) is chosen inside its rectangle and outside the first icon.
  reset_item(g_carried_item);
  draw_held_item({0, 0, 36, 36});  // nothing carried: nothing drawn
  const auto frame = shown();
  expect_icon_at(frame, 70, 50, kInvenBlue);
  EXPECT_EQ(at(frame, 10, 10), 0u);
}

TEST_F(ItemDraw, AtThePointerTheIconShowsItsAmount) {
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  g_item_defs[kThing].charges = 3;
  item_.amount = 0;  // a charged item with none left shows as one
  // With no cell given, the icon hangs from the pointer: 14 pixels up and left of it and 22 down
  // and right, which makes 36.
  const screen_rect box{static_cast<int16_t>(py - 14), static_cast<int16_t>(px - 14),
                        static_cast<int16_t>(py + 22), static_cast<int16_t>(px + 22)};
  const auto want = reference_text("1", 10, box.bottom - 14, box.right - 18);
  g_glyph_blit = record_glyph;
  draw_item_icon(item_, -1, nullptr, nullptr);
  expect_same_glyphs(g_glyphs, want);
}

TEST_F(ItemDraw, AnIconIsCentredInItsCell) {
  const screen_rect cell{20, 40, 61, 81};  // 41 x 41: the icon starts 2 px in
  draw_item_icon(item_, -1, &cell, nullptr);
  const auto frame = shown();
  expect_icon_at(frame, 42, 22, kInvenBlue);
}

// The whole window, so the help does not depend on where the pointer is.
constexpr screen_rect kEverywhere{-30000, -30000, 30000, 30000};

TEST_F(ItemDraw, NoItemHelpInTownOrCombatWhileAnAbilityIsInUse) {
  struct Case {
    int16_t mode;
    uint8_t in_use;
    bool shown;
  };
  const Case cases[] = {
      {kModeTown, 0, true},   {kModeTown, 1, false},  {kModeCombat, 1, false},
      {kModeCombat, 0, true}, {kModeOutdoors, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.in_use));
    g_game_mode = c.mode;
    g_abil_in_use = c.in_use;
    // Lines pile up between calls, so without a fresh start a case that shows help would make the
    // next one look shown too.
    begin_mouseover(nullptr, nullptr, 0, 0);
    add_item_help(item_, -1, kEverywhere);
    ASSERT_EQ(g_mouseover_last >= 0, c.shown);
    if (c.shown) {
      EXPECT_STREQ(g_mouseover_lines[0], "Lantern");
    }
  }
}

// The help opens above its item in a column wide enough for its lines: a two-line help is two
// rows high, no line wrapped into a narrow column.
TEST_F(ItemDraw, TheItemHelpBoxIsAColumnItsLinesFitIn) {
  g_game_mode = kModeTown;
  g_item_defs[kThing].weight = 125;
  add_item_help(item_, -1, kEverywhere);
  ASSERT_EQ(g_mouseover_last, 1);  // "Lantern", "Value: 100. Weight: 12.5 lbs."
  EXPECT_EQ(g_mouseover_side, kMouseoverAbove);
  int16_t h = 0, w = 0;
  measure_mouseover(h, w);
  EXPECT_GE(w, 200);
  // The same lines in a box far wider than they are.
  const std::string first = g_mouseover_lines[0], second = g_mouseover_lines[1];
  // The lines were copied first because this call starts the same global buffer again. With so
  // much room neither line wraps, so equal heights mean the item's own box wrapped none either.
  begin_mouseover(nullptr, nullptr, 0, 1000);
  add_mouseover_line(first.c_str());
  add_mouseover_line(second.c_str());
  int16_t unwrapped = 0, wide = 0;
  measure_mouseover(unwrapped, wide);
  EXPECT_EQ(h, unwrapped);
}

TEST_F(ItemDraw, TheAbilityLineOfTheHelpFollowsTheItemKind) {
  g_item_defs[kThing].ability = 5;
  std::snprintf(g_ability_defs[5].name, sizeof g_ability_defs[5].name, "Glow");
  add_item_help(item_, -1, kEverywhere);
  bool found = false;
  for (int i = 0; i <= g_mouseover_last; ++i) found |= std::string(g_mouseover_lines[i]) == "Ability: Glow";
  EXPECT_TRUE(found);
}

TEST_F(ItemDraw, HelpLinesDescribeTheItem) {
  init_message_log();
  item_def& d = g_item_defs[kThing];
  d.variety = 2;
  d.value = 60;
  d.weight = 125;
  d.protection = 8;
  d.usable_each_day = 0;
  // The stat lines follow slot order. The -5 in slot 0 leads to the hit penalty, with "Encumbers
  // mages." straight after it, and the +3 in slot 1 comes next.
  d.stats_to_affect[0] = 202;
  d.stats_addition[0] = -5;
  d.stats_to_affect[1] = 211;
  d.stats_addition[1] = 3;
  item_.flags = kItemFlagBlessed | kItemFlagNotYours;
  build_item_help(item_, true, 0, -1);
  const std::string expected[] = {
      "Lantern",
      "Value: 60. Weight: 12.5 lbs.",
      "Is blessed!",
      "Armor: +14%",
      "-5% to hit chance.",
      "Encumbers mages.",
      "+3% chance to evade attacks.",
      "This is not your property. You can't take it when a friendly character can see you.",
  };
  ASSERT_EQ(g_mouseover_last + 1, static_cast<int>(std::size(expected)));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(g_mouseover_lines[i], expected[i]) << i;
  // The box holds 32 lines; more are refused with a message.
  for (int i = 0; i < 5; ++i) build_item_help(item_, true, 0, -1);
  // build_item_help adds to the lines already there. Each call brings 8, so six calls would need
  // 48; the first three repeats fill the 32 and the last two are refused.
  EXPECT_EQ(g_mouseover_last + 1, kMouseoverLines);
  bool logged = false;
  for (int i = 0; i < kLogLines; ++i)
    logged |= std::string(g_log_lines[i]) == "Too many lines in mouseover text.";
  EXPECT_TRUE(logged);
}

}  // namespace
