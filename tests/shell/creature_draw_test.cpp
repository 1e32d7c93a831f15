// Creature drawing: the sprite cell for each animation state and facing, the health bar of
// combat, the fading in and out, and who is not drawn at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/combat_rounds.h"
#include "rules/movement_tick.h"
#include "shell/creature_draw.h"
#include "shell/scene_fixture.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/pictures.h"

namespace {

using qtest::rgb;

struct cell_case {
  const char* name;
  int16_t facing;
  int16_t multi;       // cr_multiple_facings
  int16_t invertible;  // tmp_invertible_lr
  int16_t type, pose, frame, count, direction;
  int16_t status;  // a status set to 1, -1 none
  bool walking;
  int16_t substep;
  sprite_cell expected;
};

// Frames per pose: 4, except the two-row poses (1, 3, 7) with 8.
const cell_case kCells[] = {
    {"IdleFacingNorth", 0, 1, 0, kAnimIdle, 0, 0, 1000, 0, -1, false, 0, {0, 0, 0, 0}},
    {"IdleRunsBack", 2, 1, 0, kAnimIdle, 0, 5, 1000, 0, -1, false, 0, {0, 2, 2, 0}},
    {"IdleFacing5", 5, 1, 0, kAnimIdle, 0, 1, 1000, 0, -1, false, 0, {0, 5, 1, 0}},
    {"InvertibleFacing5Mirrored", 5, 1, 1, kAnimIdle, 0, 0, 1000, 0, -1, false, 0, {0, 1, 0, 1}},
    {"InvertibleFacing7Mirrored", 7, 1, 1, kAnimIdle, 0, 0, 1000, 0, -1, false, 0, {0, 0, 0, 1}},
    {"SingleFacing", 6, 0, 0, kAnimIdle, 0, 0, 1000, 0, -1, false, 0, {0, 0, 0, 0}},
    {"AsleepHoldsColumn2", 3, 1, 0, kAnimIdle, 0, 1, 1000, 0, 37, false, 0, {0, 3, 2, 0}},
    {"WalkingFirstHalf", 2, 1, 0, kAnimIdle, 0, 0, 1000, 0, -1, true, 3, {1, 4, 3, 0}},
    {"WalkingSecondHalfNextRow", 2, 1, 0, kAnimIdle, 0, 0, 1000, 0, -1, true, 6, {1, 5, 2, 0}},
    {"WalkingFacing6NextSheet", 6, 1, 0, kAnimIdle, 0, 0, 1000, 0, -1, true, 1, {2, 4, 1, 0}},
    {"InvertibleWalkingStaysOnSheet", 6, 1, 1, kAnimIdle, 0, 0, 1000, 0, -1, true, 1, {1, 0, 1, 1}},
    {"AttackTwoRows", 1, 1, 0, kAnimAction, 3, 5, 6, 0, -1, false, 0, {3, 3, 1, 0}},
    {"AttackFacing4NextSheet", 4, 1, 0, kAnimAction, 3, 2, 6, 0, -1, false, 0, {4, 0, 2, 0}},
    {"HitForward", 0, 1, 0, kAnimHit, 6, 2, 3, 1, -1, false, 0, {6, 0, 2, 0}},
    {"HitBack", 0, 1, 0, kAnimHit, 6, 3, 3, 1, -1, false, 0, {6, 0, 2, 0}},
    {"HitBackEnd", 0, 1, 0, kAnimHit, 6, 5, 3, 1, -1, false, 0, {6, 0, 0, 0}},
    {"DeathFrame", 3, 1, 0, kAnimDeath, 5, 2, 4, 0, -1, false, 0, {5, 3, 2, 0}},
    {"Backward", 0, 1, 0, kAnimScripted, 2, 0, 4, 2, -1, false, 0, {2, 0, 3, 0}},
    {"AppearingColumn0", 0, 1, 0, kAnimAppear, 0, 9, 16, 0, -1, false, 0, {0, 0, 0, 0}},
    {"CountPastFrames", 0, 1, 0, kAnimScripted, 2, 6, 10, 0, -1, false, 0, {2, 0, 2, 0}},
};

class CreatureCell : public qtest::SceneWindow, public ::testing::WithParamInterface<cell_case> {};

TEST_P(CreatureCell, ByAnimationAndFacing) {
  const cell_case& c = GetParam();
  template_def& tmp = g_template_defs[qtest::kSceneCreatureTemplate];
  for (int16_t pose = 0; pose < 10; ++pose)
    tmp.num_icons[pose] = pose == 1 || pose == 3 || pose == 7 ? 8 : 4;
  tmp.invertible_lr = c.invertible;
  g_creature_defs[qtest::kSceneCreatureType].multiple_facings = c.multi;
  char_record& ch = place_creature(8, 10, 10);
  ch.facing = c.facing;
  ch.anim.type = c.type;
  ch.anim.pose = c.pose;
  ch.anim.frame = c.frame;
  ch.anim.count = c.count;
  ch.anim.direction = c.direction;
  if (c.status >= 0) ch.statuses[c.status] = 1;
  g_move_substep = c.substep;
  const sprite_cell got =
      char_sprite_cell(ch, qtest::kSceneCreatureTemplate, c.walking ? int16_t{1} : c.pose, c.walking);
  EXPECT_EQ(got.sheet, c.expected.sheet);
  EXPECT_EQ(got.row, c.expected.row);
  EXPECT_EQ(got.column, c.expected.column);
  EXPECT_EQ(got.mirror, c.expected.mirror);
}

INSTANTIATE_TEST_SUITE_P(States, CreatureCell, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<cell_case>& info) {
                           return std::string(info.param.name);
                         });

class CreatureDraw : public qtest::SceneWindow {
 protected:
  void SetUp() override {
    SceneWindow::SetUp();
    // Picture 133: the health bar frame and fill of friends (rows 1..4 and 6..9) and of foes
    // (rows 11..14 and 16..19).
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(qtest::make_image(200, 30,
                                                  [](int, int y) {
                                                    if (y >= 1 && y < 5) return kFriendFrame;
                                                    if (y >= 6 && y < 10) return kFriendFill;
                                                    if (y >= 11 && y < 15) return kFoeFrame;
                                                    if (y >= 16 && y < 20) return kFoeFill;
                                                    return qtest::kWhite;
                                                  }),
                                png));
    write_data_file("Quellan 3 Graphics Core/G133.png", std::string(png.begin(), png.end()));
    ASSERT_TRUE(load_pict(g_picture_slots[133], 133));
  }
  void TearDown() override {
    delete g_picture_slots[133];
    g_picture_slots[133] = nullptr;
    SceneWindow::TearDown();
  }
  // A creature whose sprite fills (30, 70)-(90, 90).
  static char_record& figure() {
    char_record& ch = place_creature(8, 10, 10);
    ch.pos.screen_box = {30, 70, 90, 90};
    return ch;
  }
  // The frame after drawing the creature.
  std::vector<uint32_t> drawn(int16_t kind) {
    clear();
    draw_char(8, kind);
    return shown();
  }
  static inline const uint32_t kFriendFrame = rgb(200, 200, 0), kFriendFill = rgb(0, 200, 0),
                               kFoeFrame = rgb(200, 0, 200), kFoeFill = rgb(200, 0, 0);
};

// The bar lies under the figure's centre; its fill is 1 + 27 x health / max pixels wide, at
// least 2 while the creature lives.
TEST_F(CreatureDraw, HealthBarFillsByHealth) {
  g_game_mode = kModeCombat;
  struct bar_case {
    int16_t health, max, attitude, fill;
  };
  const bar_case cases[] = {{9, 20, 10, 13}, {20, 20, 10, 28}, {1, 100, 0, 2}, {0, 20, 0, 1},
                            {-5, 20, 10, 1}, {30, 20, 0, 28}};
  for (const bar_case& c : cases) {
    char_record& ch = figure();
    ch.health = c.health;
    ch.max_health = c.max;
    ch.attitude = c.attitude;
    const std::vector<uint32_t> frame = drawn(kCharDrawHealthBar);
    const uint32_t fill = c.attitude > 9 ? kFoeFill : kFriendFill;
    const uint32_t rim = c.attitude > 9 ? kFoeFrame : kFriendFrame;
    // Centre (80, 60): the bar spans x 66..94 on rows 75..78.
    int filled = 0;
    for (int x = 66; x < 95; ++x) filled += qtest::near_colour(at(frame, x, 76), fill) ? 1 : 0;
    EXPECT_EQ(filled, c.fill) << c.health << "/" << c.max;
    EXPECT_TRUE(qtest::near_colour(at(frame, 94, 76), rim));  // the rim closes the bar
    // Kind 3 draws the bar alone.
    EXPECT_FALSE(qtest::near_colour(at(frame, 80, 40), qtest::kSceneBlue));
  }
  // Outside combat there is no bar.
  g_game_mode = kModeTown;
  figure();
  EXPECT_FALSE(qtest::near_colour(at(drawn(kCharDrawHealthBar), 70, 76), kFoeFill));
}

TEST_F(CreatureDraw, DrawsTheFigureInItsBox) {
  figure();
  const std::vector<uint32_t> frame = drawn(kCharDrawFull);
  EXPECT_TRUE(qtest::near_colour(at(frame, 80, 60), qtest::kSceneBlue));
  EXPECT_EQ(at(frame, 95, 60), rgb(0, 0, 0));
}

// A vanishing creature fades over 16 frames and is gone from frame 16 on, although its
// animation runs on to 45; an appearing one fades in.
TEST_F(CreatureDraw, VanishingAndAppearingFade) {
  char_record& ch = figure();
  ch.anim.type = kAnimVanish;
  ch.anim.frame = 16;
  EXPECT_EQ(at(drawn(kCharDrawFull), 80, 60), rgb(0, 0, 0));
  ch.anim.frame = 8;  // half faded
  const uint32_t half = at(drawn(kCharDrawFull), 80, 60);
  EXPECT_GT(half & 0xFF, 60u);
  EXPECT_LT(half & 0xFF, 140u);
  ch.anim.type = kAnimAppear;
  ch.anim.frame = 4;  // a quarter in
  const uint32_t quarter = at(drawn(kCharDrawFull), 80, 60);
  EXPECT_GT(quarter & 0xFF, 20u);
  EXPECT_LT(quarter & 0xFF, 80u);
}

// Nobody absent is drawn: a party member below 0 health, a creature outdoors, any party member
// while the party sits in a boat.
TEST_F(CreatureDraw, AbsentCharactersAreNotDrawn) {
  struct absent_case {
    int16_t slot;
    int16_t mode;
    int16_t health;
    int16_t boat;
  };
  const absent_case cases[] = {{0, kModeTown, -1, 0}, {8, kModeOutdoors, 10, 0}, {1, kModeTown, 10, 3}};
  for (const absent_case& c : cases) {
    for (char_record& ch : g_chars) init_char_record(ch);
    g_game_mode = c.mode;
    g_party.boat_in_use = c.boat;
    char_record& ch = place_creature(c.slot, 10, 10);
    ch.health = c.health;
    ch.pos.screen_box = {30, 70, 90, 90};
    clear();
    draw_char(c.slot, kCharDrawFull);
    EXPECT_EQ(at(shown(), 80, 60), rgb(0, 0, 0)) << "slot " << c.slot;
  }
}

// The highlight is an additive copy that brightens what lies under it.
TEST_F(CreatureDraw, HighlightAddsToTheFigure) {
  figure();
  clear();
  draw_char(8, kCharDrawFull);
  set_draw_tint(0, 0, 0);
  draw_char(8, kCharDrawHighlight);
  const uint32_t lit = at(shown(), 80, 60);
  EXPECT_GT(lit & 0xFF, 240u);
}

// A status colours the figure: a creature under status 36 loses its green and blue.
TEST_F(CreatureDraw, StatusTintsTheFigure) {
  g_template_defs[qtest::kSceneCreatureTemplate].num_icons[0] = 4;
  char_record& ch = figure();
  write_sheet(2400, [](int x, int y) { return solid_cells(x, y, 20, 60, rgb(200, 200, 200)); });
  clear_graphic_sheet_cache();
  const uint32_t plain = at(drawn(kCharDrawFull), 80, 60);
  ch.statuses[36] = 5;  // (-12, 0, 0)
  const uint32_t tinted = at(drawn(kCharDrawFull), 80, 60);
  EXPECT_LT((tinted >> 16) & 0xFF, ((plain >> 16) & 0xFF) - 50);
  EXPECT_EQ(tinted & 0xFF, plain & 0xFF);
}

// The standing figure of the conversation window: the idle cell (row 3, facing the viewer, for
// a creature with facings) centred in the figure box {96, 55, 156, 105} relative to the window,
// less the template's offset on its left; nobody absent is drawn.
TEST_F(CreatureDraw, StandingFigureInTheFigureBox) {
  // The idle sheet with four rows of cells: rows 0..2 blue, row 3 green.
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(qtest::make_image(600, 245,
                                                [](int x, int y) {
                                                  return SceneWindow::solid_cells(x, y, 20, 60,
                                                                                  y > 183 ? qtest::kSceneGreen : qtest::kSceneBlue);
                                                }),
                              png));
  write_data_file("Quellan 3 Graphics/G2400.png", std::string(png.begin(), png.end()));
  struct figure_case {
    int16_t multi;        // cr_multiple_facings
    int16_t offset;       // tmp_horiz_offset
    uint32_t colour;
    int16_t left, right;  // the figure's columns in the frame (window at left 20, top -60)
  };
  const figure_case cases[] = {{0, 0, qtest::kSceneBlue, 90, 110},
                               {1, 0, qtest::kSceneGreen, 90, 110},
                               {1, 4, qtest::kSceneGreen, 92, 108}};
  for (const figure_case& c : cases) {
    g_creature_defs[qtest::kSceneCreatureType].multiple_facings = c.multi;
    g_template_defs[qtest::kSceneCreatureTemplate].horiz_offset = c.offset;
    place_creature(8, 10, 10);
    clear();
    draw_char_figure(8, {-60, 20, 60, 180});
    const std::vector<uint32_t> frame = shown();
    SCOPED_TRACE(testing::Message() << "facings " << c.multi << ", offset " << c.offset);
    EXPECT_TRUE(qtest::near_colour(at(frame, c.left, 36), c.colour));
    EXPECT_TRUE(qtest::near_colour(at(frame, c.right - 1, 95), c.colour));
    EXPECT_EQ(at(frame, c.left - 1, 60), rgb(0, 0, 0));
    EXPECT_EQ(at(frame, c.right, 60), rgb(0, 0, 0));
    EXPECT_EQ(at(frame, 100, 35), rgb(0, 0, 0));
    EXPECT_EQ(at(frame, 100, 96), rgb(0, 0, 0));
  }
  g_chars[8].creature_type = -1;
  clear();
  draw_char_figure(8, {-60, 20, 60, 180});
  EXPECT_EQ(at(shown(), 100, 60), rgb(0, 0, 0));
}

}  // namespace
