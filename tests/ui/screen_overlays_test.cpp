/*
 * Checks the text drawn over the game view: cutscene lines, the terrain caption, target letters
 * and the compass words. The first tests drive the text and fade state alone, without a window.
 * The Overlays tests set the game state, draw, and then read pixels back or inspect the glyphs
 * recorded through g_glyph_blit. All of it is global state, so what one test leaves behind can
 * reach the next.
 */
#include "ui/screen_overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/frame_draw.h"  // g_cutscene_mode
#include "shell/map_clicks.h"  // g_target_letters
#include "shell/startup.h"
#include "ui/glyph_recorder.h"
#include "ui/picture_window.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

TEST(CutsceneText, ALineFadesInAndOutOverSixteenSteps) {
  set_cutscene_text("The gate opens.", 0);
  EXPECT_EQ(g_cutscene_line_states[0], kCutsceneShown);
  set_cutscene_text_vis(0, kCutsceneFadingIn);
  EXPECT_EQ(g_cutscene_line_fades[0], 0);
  // Each step adds 2, so step 8 stands at 16 and step 16 reaches the full 32; only then does the
  // state change to shown. The fade-out mirrors this, with step 5 at 22 and the line hidden at 0.
  for (int step = 1; step <= 16; ++step) {
    step_cutscene_text_fades();
    EXPECT_EQ(g_cutscene_line_fades[0], 2 * step);
    EXPECT_EQ(g_cutscene_line_states[0], step < 16 ? kCutsceneFadingIn : kCutsceneShown) << step;
  }
  set_cutscene_text_vis(0, kCutsceneFadingOut);
  for (int step = 1; step <= 16; ++step) {
    step_cutscene_text_fades();
    EXPECT_EQ(g_cutscene_line_fades[0], 32 - 2 * step);
    EXPECT_EQ(g_cutscene_line_states[0], step < 16 ? kCutsceneFadingOut : kCutsceneHidden) << step;
  }
  // New text after the fade-out is shown but stays invisible until made visible.
  set_cutscene_text("And closes.", 0);
  EXPECT_EQ(g_cutscene_line_states[0], kCutsceneShown);
  EXPECT_EQ(g_cutscene_line_fades[0], 0);
  set_cutscene_text_vis(0, kCutsceneShown);
  EXPECT_EQ(g_cutscene_line_fades[0], 32);
  set_cutscene_text("", 0);
  EXPECT_EQ(g_cutscene_line_states[0], kCutsceneHidden);
}

TEST(CutsceneText, LinesOutsideTheThreeAreIgnored) {
  set_cutscene_text("x", 3);
  set_cutscene_text_vis(-1, kCutsceneShown);
  // Expects every line to be 0 on entry as well, so a test before it must not leave a line shown.
  for (int i = 0; i < kCutsceneLines; ++i) EXPECT_EQ(g_cutscene_line_states[i], 0);
}

TEST(TerrainString, OnlyANewTextShowsAgainFromTheStart) {
  set_terrain_string(3, "An old well.", 10, 12);
  EXPECT_EQ(g_terrain_string_shown, 0);
  // Pretends the caption is partly faded in. The same text at a new place keeps the 60 and only
  // updates radius and location.
  g_terrain_string_shown = 60;
  set_terrain_string(5, "An old well.", 11, 13);
  EXPECT_EQ(g_terrain_string_shown, 60);
  EXPECT_EQ(g_terrain_string_radius, 5);
  EXPECT_EQ(g_terrain_string_loc.x, 11);
  set_terrain_string(5, "A new well.", 11, 13);
  EXPECT_EQ(g_terrain_string_shown, 0);
  EXPECT_STREQ(g_terrain_string, "A new well.");
}

using qtest::g_glyphs;
using qtest::Glyph;
using qtest::record_glyph;

class Overlays : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    g_glyph_blit = record_glyph;
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    for (char_record& ch : g_chars) ch.creature_type = -1;
    // A party member standing on square (10, 10).
    char_record& leader = g_chars[0];
    leader.creature_type = 1;
    leader.health = 10;
    // Positions count 256 to a square, so 10 * 256 + 128 = 2688 is the middle of square 10.
    leader.pos.x = 10 * 256 + 128;
    leader.pos.y = 10 * 256 + 128;
    leader.pos.level = g_party.cur_level;
  }
  void TearDown() override {
    // The pointer is global; without this, later tests would go on recording glyphs.
    g_glyph_blit = blit_glyph_from_sheet;
    PictureWindow::TearDown();
  }
  // Runs from -190 to 350 across, which puts its middle at x 80, the column the pixel checks read.
  static constexpr screen_rect kBar = {110, -190, 300, 350};
};

TEST_F(Overlays, TheTerrainCaptionShowsNearItsSquareAndGoesForGoodWhenLeft) {
  set_terrain_string(3, "An old well.", 10, 12);  // two squares away
  draw_world_overlays(kBar);
  EXPECT_EQ(g_terrain_string_shown, 10);
  const auto frame = shown();
  // The caption's frame, white at 0.75 over its black backdrop, 4 pixels out from the text.
  EXPECT_TRUE(near_colour(at(frame, 80, 71), rgb(191, 191, 191), 4));
  EXPECT_TRUE(near_colour(at(frame, 80, 73), rgb(0, 0, 0), 2));
  // Each draw adds 10, so twelve more would make 130, but the count stops at 100.
  for (int i = 0; i < 12; ++i) draw_world_overlays(kBar);
  EXPECT_EQ(g_terrain_string_shown, 100);
  // The party is two squares away, outside a radius of 1. The next draw clears the text itself.
  set_terrain_string(1, "An old well.", 10, 12);  // now out of range
  draw_world_overlays(kBar);
  EXPECT_STREQ(g_terrain_string, "");
}

TEST_F(Overlays, ALongCaptionRisesFifteenPixelsPerFiftyCharacters) {
  set_terrain_string(3, "A stone marks the place where the old road once crossed the river.", 10, 12);
  draw_world_overlays(kBar);
  // The text has 66 characters, one full fifty, so the frame moves from 71 to 56.
  EXPECT_TRUE(near_colour(at(shown(), 80, 71 - 15), rgb(191, 191, 191), 4));
}

TEST_F(Overlays, NothingWhileAScreenIsOpenAndNoCaptionInACutscene) {
  set_terrain_string(3, "An old well.", 10, 12);
  g_ui_state = kUiInventory;
  draw_world_overlays(kBar);
  EXPECT_EQ(g_terrain_string_shown, 0);
  g_ui_state = kUiNone;
  g_cutscene_mode = 1;
  draw_world_overlays(kBar);
  EXPECT_EQ(g_terrain_string_shown, 0);
  // SetUp does not reset this flag, so it is cleared for the tests that follow.
  g_cutscene_mode = 0;
}

TEST_F(Overlays, TargetLettersOverTheCharactersAndObjectsOffered) {
  char_record& foe = g_chars[9];
  foe.creature_type = 2;
  foe.pos.screen_box = {40, 60, 80, 100};
  g_target_letters[0] = 9;
  g_target_letters[1] = 10;  // an empty slot: no letter
  g_ui_state = kUiAskLetter;
  draw_world_overlays(kBar);
  ASSERT_EQ(g_glyphs.size(), 5u);  // "a": four outline passes and the fill
  // The box spans 40 to 80, so its middle is 60; 10 above that is 50.
  EXPECT_EQ(g_glyphs[4].dest.top, 50 + 2);  // 10 pixels above the box's middle, 2 in
  g_glyphs.clear();
  g_ui_state = kUiNone;
  draw_world_overlays(kBar);
  EXPECT_TRUE(g_glyphs.empty());
  // Use by letter offers map objects.
  map_object_record& chest = g_map_objects[25];
  chest.object_type = 4;
  chest.pos.screen_box = {40, 60, 80, 100};
  // Objects are offered as 1000 plus their index, which makes 1025 the chest in g_map_objects[25].
  g_target_letters[0] = 1025;
  g_ui_state = kUiUseLetter;
  draw_world_overlays(kBar);
  EXPECT_EQ(g_glyphs.size(), 5u);
}

TEST_F(Overlays, TabShowsTheCompassWordsInWhite) {
  draw_tab_labels();
  // With no glyphs at all, the count below would compare 0 with 0 and pass.
  ASSERT_FALSE(g_glyphs.empty());
  int white = 0;
  for (const Glyph& glyph : g_glyphs) white += glyph.r == 31 && glyph.g == 31 && glyph.b == 31;
  EXPECT_EQ(white, static_cast<int>(g_glyphs.size()));
  EXPECT_EQ(g_glyphs.front().dest.left, 12 + 2);  // "West" at the top left
}

}  // namespace
