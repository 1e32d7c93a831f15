// Character actions: the sprite and picture box, the action state and its animation, sight
// between characters and rectangles, facing, and the action points of a combat turn.
#include "world/char_actions.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/ability_engine.h"
#include "rules/rules_world.h"
#include "shell/anim_state.h"
#include "shell/camera.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/sight.h"

namespace {

constexpr int16_t kWallTerrain = 40;  // blocks sight and movement over its whole square
constexpr int16_t kHandWeapon = 60;   // item varieties 3, 18 and 19
constexpr int16_t kTwoHanded = 61;
constexpr int16_t kBow = 62;
constexpr int16_t kAbil = 40;

// Prepares a world in which an action can be stepped by hand: the clock stands still at a fixed
// time, one terrain is a full wall, three items stand for the weapon kinds, and the creature
// definitions add nothing to action points or picture boxes. Tests place characters with put_char
// or member, change the few fields that matter and call the function under test directly.
class CharActions : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    g_cutscene_mode = 0;
    // The clock does not run by itself in these tests, so an animation advances when frame_due
    // makes its next frame due, not by elapsed time.
    g_now_ms = 100000;
    g_item_defs[kHandWeapon].variety = 3;
    g_item_defs[kTwoHanded].variety = 18;
    g_item_defs[kBow].variety = 19;
    g_terrain_defs[kWallTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWallTerrain].blockage_type1 = kBlocksSight | kBlocksMove;
    // Bonuses, abilities and offsets are cleared in the whole table, because the tests expect
    // exact totals such as 8000 points and would otherwise depend on the definitions.
    for (creature_def& d : g_creature_defs) {
      d.bonus_aps = 0;
      d.ability = -1;
      d.icon_offset_y = 0;
    }
  }
  static town_level& level() { return g_town.levels[0]; }
  // Walls take effect through blockage data built from the terrain, so a test has to call this
  // after it places or removes a wall. The rectangle spans 16384 / 256 = 64 squares each way.
  static void rebuild() { rebuild_town_blockage({0, 0, 16384, 16384}); }
  // A party member with no statistics that would add action points.
  static char_record& member(int16_t slot, int32_t x = 10, int32_t y = 10) {
    char_record& ch = put_char(slot, 0, x, y);
    for (int16_t i = 0; i < kCharStats; ++i) ch.stats_innate[i] = ch.stats_acquired[i] = 0;
    return ch;
  }
  // Ability kAbil for anyone, free; its one node holds the engine (define_held_ability).
  static void define_free_ability() {
    ability_def& def = define_held_ability(kAbil);
    def.abil_type = 4;
    def.energy_cost = 0;
    def.fatigue = 0;
    def.uses_weapon = 0;
  }
  // The animation's next frame falls due now.
  static void frame_due(char_record& ch) { ch.anim.next = g_now_ms; }
};

// ---- Sprite ----

struct GraphicCase {
  const char* name;
  int16_t slot;
  int16_t mode;
  int16_t template_num;
  int16_t attack_mode;
  int16_t weapon;   // item type in slot 0, -1 none
  int16_t missile;  // item type in slot 10, -1 none
  int16_t expected;
};

class CharGraphic : public CharActions, public ::testing::WithParamInterface<GraphicCase> {};

TEST_P(CharGraphic, ShowsTheWeaponInCombat) {
  const GraphicCase& c = GetParam();
  g_game_mode = c.mode;
  char_record& ch = put_char(c.slot, 0, 10, 10);
  ch.graphic.template_num = c.template_num;
  ch.attack_mode = c.attack_mode;
  if (c.weapon >= 0) ch.items[0] = make_item(c.weapon);
  if (c.missile >= 0) ch.items[10] = make_item(c.missile);
  EXPECT_EQ(get_char_graphic(ch), c.expected);
}

// In combat the weapon picks a sprite a few steps past the base template: 1 for a hand weapon, 3
// for a two-handed one, 4 for a bow. A party member's template 300 is first replaced by 150, so
// the bow row expects 150 + 4 = 154. The creature in slot 20 keeps 300 even with a weapon in
// combat.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharGraphic,
    ::testing::Values(
        GraphicCase{"HighTemplateFallsBack", 0, kModeTown, 300, 0, -1, -1, 150},
        GraphicCase{"BowInMissileModeInCombat", 0, kModeCombat, 300, 1, -1, kBow, 154},
        GraphicCase{"BowOutsideCombat", 0, kModeTown, 120, 1, -1, kBow, 120},
        GraphicCase{"MissileModeWithoutBow", 1, kModeCombat, 120, 1, kHandWeapon, -1, 120},
        GraphicCase{"TwoHandedInMelee", 2, kModeCombat, 120, 0, kTwoHanded, kBow, 123},
        GraphicCase{"HandWeaponInMelee", 3, kModeCombat, 120, 0, kHandWeapon, -1, 121},
        GraphicCase{"BowInTheHandInMelee", 3, kModeCombat, 120, 0, kBow, -1, 120},
        GraphicCase{"CreatureKeepsItsTemplate", 20, kModeCombat, 300, 0, kHandWeapon, -1, 300}),
    [](const ::testing::TestParamInfo<GraphicCase>& info) { return std::string(info.param.name); });

// ---- Picture box ----

TEST_F(CharActions, PictureBoxTakesTheTemplateSizeAndItsOffsets) {
  constexpr int16_t kTemplate = 30;
  template_def& tmp = g_template_defs[kTemplate];
  tmp.icon_width = 40;
  tmp.icon_height = 60;
  tmp.horiz_offset = 0;
  char_record& orc = put_char(20, 1, 10, 10);
  orc.graphic.template_num = kTemplate;
  set_char_draw_rect(orc);
  // The reference box is taken with horizontal offset 0, so the facing that put_char chose has no
  // influence on it. The cases below are measured as shifts from this box.
  const screen_rect plain = orc.pos.screen_box;
  EXPECT_EQ(plain.right - plain.left, 40);
  EXPECT_EQ(plain.bottom - plain.top, 60);

  struct Case {
    const char* name;
    int16_t horiz_offset, facing, icon_offset_y;
    bool ramp;
    int dx, dy;
  };
  const Case cases[] = {
      {"FacingWestShiftsLeft", 6, 2, 0, false, -6, 0},
      {"FacingEastShiftsRight", 6, 5, 0, false, 6, 0},
      {"CreatureOffsetMovesDown", 0, 0, 9, false, 0, 9},
      {"FootOfARampLifts", 0, 0, 0, true, 0, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes the offset, the facing, the creature offset and the floor anew, so nothing
    // carries over from the case before.
    tmp.horiz_offset = c.horiz_offset;
    orc.facing = c.facing;
    g_creature_defs[1].icon_offset_y = c.icon_offset_y;
    constexpr int16_t kRamp = 12;
    g_floor_defs[kRamp].surface_type = c.ramp ? 1 : -1;
    level().floor[town_square_index(10, 10)] = c.ramp ? kRamp : 0;
    set_char_draw_rect(orc);
    EXPECT_EQ(orc.pos.screen_box.left - plain.left, c.dx);
    EXPECT_EQ(orc.pos.screen_box.top - plain.top, c.dy);
    EXPECT_EQ(orc.pos.screen_box.right - orc.pos.screen_box.left, 40);
  }
}

// ---- Action state and animation ----

TEST_F(CharActions, FarFromThePartyAnAttackOrderLapsesExceptInACutscene) {
  member(0, 10, 10);
  char_record& orc = put_char(20, 1, 10, 10, 10);
  orc.foe_target = 0;
  // 4097 units east of the party member's position.
  init_pos_record(orc.pos, g_chars[0].pos.x + 4097, g_chars[0].pos.y, 128, 128, 40, 60);
  orc.action_state = kActionAttacking;
  start_anim(orc.anim, kAnimAction, 8, 3, 0, 100);

  // The cutscene is tried first because the same order must still be standing when the flag is
  // cleared; the second call then ends it.
  g_cutscene_mode = 1;
  update_char_action(orc);
  EXPECT_EQ(orc.action_state, kActionAttacking) << "a cutscene keeps everyone acting";

  g_cutscene_mode = 0;
  update_char_action(orc);
  EXPECT_EQ(orc.action_state, kActionIdle);
  EXPECT_EQ(orc.anim.type, kAnimIdle);

  orc.action_state = kActionAttacking;
  // With this flag the distance no longer matters, although the orc has not moved and no cutscene
  // runs.
  orc.act_at_distance = 1;
  update_char_action(orc);
  EXPECT_EQ(orc.action_state, kActionAttacking) << "acts at any distance";
}

TEST_F(CharActions, TheAbilityIsLaunchedOnceAtItsLaunchFrame) {
  define_free_ability();
  char_record& archer = member(0);
  // The launch frame is read from the slot named by g_abil_slot_used, so the two must refer to the
  // same slot, here 1.
  archer.abil_slots[1].step_of_launch = 7;
  reset_abil_engine();
  set_abil_user(0);
  ability_used = kAbil;
  g_abil_slot_used = 1;
  g_abil_in_use = 1;
  start_anim(archer.anim, kAnimAction, 10, 3, 0, 100);
  // The animation is placed one frame before the launch, so a single due frame reaches it.
  archer.anim.frame = 6;

  frame_due(archer);
  update_char_action(archer);
  ASSERT_EQ(archer.anim.frame, 7);
  EXPECT_EQ(g_abil_running, 1) << "launched as the frame became 7";

  // Clearing the flag makes a second launch visible. The first update below stays on frame 7 and
  // the next moves to frame 8; neither may set the flag again.
  g_abil_running = 0;
  update_char_action(archer);  // no new frame yet
  frame_due(archer);
  update_char_action(archer);  // frame 8
  EXPECT_EQ(g_abil_running, 0) << "not launched again";
}

TEST_F(CharActions, TheDefaultLaunchFrameIsFour) {
  define_free_ability();
  char_record& mage = member(0);
  reset_abil_engine();
  set_abil_user(0);
  ability_used = kAbil;
  g_abil_in_use = 1;
  start_anim(mage.anim, kAnimAction, 10, 3, 0, 100);
  // This test sets no launch frame of its own, so the step from frame 3 to 4 must launch.
  mage.anim.frame = 3;
  frame_due(mage);
  update_char_action(mage);
  EXPECT_EQ(g_abil_running, 1);
}

TEST_F(CharActions, AFinishedScriptAnimationReturnsToIdle) {
  constexpr int16_t kTemplate = 31;
  // num_icons is indexed by pose: pose 4 has two frames and pose 5 has none. Asking for pose 5
  // must leave the orc idle, since there is nothing to show.
  g_template_defs[kTemplate].num_icons[4] = 2;
  g_template_defs[kTemplate].num_icons[5] = 0;
  char_record& orc = put_char(20, 1, 10, 10);
  orc.graphic.template_num = kTemplate;
  play_char_animation(orc, 5, 0, 50);
  EXPECT_EQ(orc.action_state, kActionIdle) << "a pose without frames is not played";
  play_char_animation(orc, 4, 0, 50);
  EXPECT_EQ(orc.action_state, kActionScriptAnim);
  EXPECT_EQ(orc.anim.type, kAnimScripted);
  EXPECT_EQ(orc.anim.pose, 4);
  EXPECT_TRUE(char_doing_action(orc));
  // Three due frames are enough to run through the two frames of the pose and end it.
  for (int i = 0; i < 3; ++i) {
    frame_due(orc);
    update_char_action(orc);
  }
  EXPECT_EQ(orc.action_state, kActionIdle);
  EXPECT_EQ(orc.anim.type, kAnimIdle);
  EXPECT_FALSE(char_doing_action(orc));
}

TEST_F(CharActions, AnAttackWithoutAFoeEndsWhenItsPoseIsDone) {
  member(0);
  char_record& orc = put_char(20, 1, 11, 10, 10);
  // The order names an empty slot, so no blow can land. The pose still plays its two frames, after
  // which both the target and the order are cleared.
  orc.foe_target = 21;  // no one stands in slot 21
  orc.action_state = kActionAttacking;
  start_anim(orc.anim, kAnimAction, 2, 3, 0, 50);
  for (int i = 0; i < 2; ++i) {
    frame_due(orc);
    update_char_action(orc);
  }
  EXPECT_EQ(orc.foe_target, -1);
  EXPECT_EQ(orc.action_state, kActionIdle);
  EXPECT_EQ(orc.anim.type, kAnimIdle);
}

// A character struck while it had no attack order flinches once and stands idle again; were the
// flinch to go on, combat would wait for it for ever.
TEST_F(CharActions, AFinishedHitAnimationReturnsToIdle) {
  member(0);
  char_record& beetle = put_char(20, 1, 11, 10, 10);
  start_anim(beetle.anim, kAnimHit, 2, 6, kAnimForwardBack, 64);
  // Played forward and back, two frames last for four steps. The check at the top of the loop
  // demands that the flinch is still running before each step, so it may end neither early nor
  // late.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(beetle.anim.type, kAnimHit) << "still flinching at frame " << beetle.anim.frame;
    frame_due(beetle);
    update_char_action(beetle);
  }
  EXPECT_EQ(beetle.anim.type, kAnimIdle);
  EXPECT_EQ(beetle.action_state, kActionIdle);
  EXPECT_FALSE(char_doing_action(beetle));
}

TEST_F(CharActions, AnIdleCreatureBelowZeroHealthStartsToDie) {
  member(0);
  constexpr int16_t kTemplate = 32;
  // Pose 5 is the one a death plays. With three frames it needs the three due frames of the loop
  // below before the record is freed.
  g_template_defs[kTemplate].num_icons[5] = 3;
  char_record& orc = put_char(20, 1, 11, 10, 10);
  orc.graphic.template_num = kTemplate;
  orc.health = -5;
  update_char_action(orc);
  EXPECT_EQ(orc.anim.type, kAnimDeath);
  EXPECT_TRUE(char_cannot_act(orc)) << "a dying character cannot act";
  for (int i = 0; i < 3; ++i) {
    frame_due(orc);
    update_char_action(orc);
  }
  // A negative creature_type marks an empty slot, so this reads the slot itself to see that the
  // orc is gone.
  EXPECT_LT(g_chars[20].creature_type, 0) << "removed once the dying pose has played";
}

TEST_F(CharActions, WhoCannotAct) {
  char_record& ch = member(0);
  EXPECT_FALSE(char_cannot_act(ch));
  ch.acted_mark = 1;
  EXPECT_TRUE(char_cannot_act(ch));
  // The mark is cleared before the health drops, so that each reason is tested on its own.
  ch.acted_mark = 0;
  ch.health = -1;
  EXPECT_TRUE(char_cannot_act(ch)) << "an unconscious party member";
  EXPECT_TRUE(char_cannot_act(g_chars[30])) << "an empty slot";
}

// ---- Sight ----

TEST_F(CharActions, SightBetweenCharactersFollowsWallsHeightsLevelsAndDarkness) {
  char_record& hero = member(0, 10, 10);
  put_char(20, 1, 15, 10, 10);
  EXPECT_TRUE(can_see_char(hero, 20));

  level().terrain[town_square_index(12, 10)] = kWallTerrain;
  rebuild();
  EXPECT_FALSE(can_see_char(hero, 20)) << "a wall between";
  EXPECT_FALSE(char_has_line_to(hero, 15 * 256 + 128, 10 * 256 + 128));
  // The wall stands east of the hero; the line to the south, along column 10, stays open.
  EXPECT_TRUE(char_has_line_to(hero, 10 * 256 + 128, 14 * 256 + 128));
  // The wall has to go before heights are tried, or it would hide the orc whatever its height.
  level().terrain[town_square_index(12, 10)] = 0;
  rebuild();

  level().height[town_square_index(15, 10)] = level().height[town_square_index(10, 10)] + 9;
  EXPECT_FALSE(can_see_char(hero, 20)) << "nine levels up";
  level().height[town_square_index(15, 10)] = level().height[town_square_index(10, 10)] + 8;
  EXPECT_TRUE(can_see_char(hero, 20)) << "eight levels up";

  store_sdf(190, 4, 1);  // darkness
  EXPECT_FALSE(can_see_char(hero, 20)) << "five squares off in the dark";
  put_char(21, 1, 12, 10, 10);
  EXPECT_TRUE(can_see_char(hero, 21)) << "two squares off in the dark";
  // Light is restored first, so that the level alone hides the orc in the next check.
  store_sdf(190, 4, 0);

  g_chars[20].pos.level = 1;
  EXPECT_FALSE(can_see_char(hero, 20)) << "another level";
  EXPECT_FALSE(can_see_char(hero, 40)) << "an empty slot";
  // The empty slot 40 is a valid number and gives a plain no; slot 130 is outside the table and
  // also logs an error. Checking the log between the two calls shows which one wrote it.
  EXPECT_FALSE(logged("Error: Character num out of range in can_see_char."));
  EXPECT_FALSE(can_see_char(hero, 130));
  EXPECT_EQ(logged_kind("Error: Character num out of range in can_see_char."), kLogRefusal);
}

TEST_F(CharActions, RectanglesAreSeenByTheirCentre) {
  char_record& hero = member(0, 10, 10);
  level().terrain[town_square_index(10, 13)] = kWallTerrain;
  rebuild();
  // A rectangle from square (9, 14) to (11, 15): its centre lies behind the wall.
  const world_rect behind = {14 * 256, 9 * 256, 16 * 256, 12 * 256};
  EXPECT_FALSE(char_can_see_rect(hero, behind));
  // A rectangle south-east of the hero, short of the wall: its centre is in sight.
  const world_rect beside = {11 * 256, 11 * 256, 13 * 256, 14 * 256};
  EXPECT_TRUE(char_can_see_rect(hero, beside));
}

// ---- Facing ----

TEST_F(CharActions, FacingFollowsTheDirectionOfThePoint) {
  char_record& ch = member(0, 10, 10);
  const int32_t cx = (ch.pos.box.left + ch.pos.box.right) / 2;
  const int32_t cy = (ch.pos.box.top + ch.pos.box.bottom) / 2;
  struct Case {
    const char* name;
    int32_t dx, dy;
    int16_t facing;
  };
  // Facings run from 0 in the north-west counter-clockwise through west, south and east to 7 in
  // the north.
  const Case cases[] = {
      {"North", 0, -500, 7},     {"NorthWest", -500, -500, 0}, {"West", -500, 0, 1},
      {"SouthWest", -500, 500, 2}, {"South", 0, 500, 3},       {"SouthEast", 500, 500, 4},
      {"East", 500, 0, 5},       {"NorthEast", 500, -500, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An impossible facing is set first, so a call that changed nothing would fail the check.
    ch.facing = -1;
    face_char_toward(ch, cx + c.dx, cy + c.dy);
    EXPECT_EQ(ch.facing, c.facing);
  }
  ch.facing = 2;
  // These three points give no usable direction, so the facing set just before must survive them.
  face_char_toward(ch, cx + 10, cy + 10);  // inside its own box
  face_char_toward(ch, ch.pos.x, ch.pos.y);
  face_char_toward(ch, -300, cy);  // outside the town
  EXPECT_EQ(ch.facing, 2);
}

// ---- Action points ----

TEST_F(CharActions, ATurnGrantsEightPointsAndItsBonuses) {
  char_record& orc = put_char(20, 1, 10, 10, 10);
  // Statistics are zeroed because statistic 13 can add points at random, which would spoil the
  // exact totals.
  for (int16_t i = 0; i < kCharStats; ++i) orc.stats_innate[i] = orc.stats_acquired[i] = 0;
  orc.acted_mark = 1;
  orc.quick_action = 1;
  start_turn_action_points(orc);
  // Points are stored in thousandths: 8000 is eight points. The next case adds 2 from the
  // definition and 5 from the ability, 15 in all.
  EXPECT_EQ(orc.action_points, 8000);
  EXPECT_EQ(orc.acted_mark, 0);
  EXPECT_EQ(orc.quick_action, 0);

  g_creature_defs[1].bonus_aps = 2;
  g_creature_defs[1].ability = 20;  // five points more
  start_turn_action_points(orc);
  EXPECT_EQ(orc.action_points, 15000);

  // The sum must be limited to 30000 before it is stored; kept in 16 bits, 53000 would wrap to a
  // negative number.
  g_creature_defs[1].bonus_aps = 40;  // 53000 runs over the record's 16 bits
  start_turn_action_points(orc);
  EXPECT_EQ(orc.action_points, 30000);
  g_creature_defs[1].bonus_aps = 23;  // 31000: at most 30000
  start_turn_action_points(orc);
  EXPECT_EQ(orc.action_points, 30000);

  orc.combat_inactive = 1;
  orc.acted_mark = 1;
  start_turn_action_points(orc);
  EXPECT_EQ(orc.action_points, 0);
  EXPECT_EQ(orc.acted_mark, 1) << "an inactive character is left as it is";
}

TEST_F(CharActions, EachPointOfStatisticThirteenMayAddAPoint) {
  char_record& ch = member(0);
  // With 20 points, even a turn in which each one succeeds gives 28000, below the limit of 30000,
  // so the limit does not distort the average.
  ch.stats_innate[kStatDefense] = 20;
  int32_t extra = 0;
  constexpr int kTurns = 400;
  for (int i = 0; i < kTurns; ++i) {
    start_turn_action_points(ch);
    ASSERT_GE(ch.action_points, 8000);
    ASSERT_EQ(ch.action_points % 1000, 0);
    extra += ch.action_points - 8000;
  }
  // One chance in ten per point: two extra points a turn on average.
  EXPECT_GT(extra, kTurns * 1500);
  EXPECT_LT(extra, kTurns * 2500);
}

TEST_F(CharActions, AnEncumberedMemberLosesAPointPerLevelButKeepsTwo) {
  constexpr int16_t kArmour = 63;  // worn in slot 1; its weight alone decides
  g_item_defs[kArmour].variety = 1;
  // -1 means that the armour changes no statistic; otherwise it could alter what the member
  // carries.
  for (int16_t& stat : g_item_defs[kArmour].stats_to_affect) stat = -1;
  char_record& ch = member(0);  // Strength 0: carries 300 (tenths of a pound)
  const struct {
    int16_t weight, points;
  } cases[] = {{300, 8000}, {400, 5000}, {1300, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    g_item_defs[kArmour].weight = c.weight;
    ch.items[1] = make_item(kArmour);
    start_turn_action_points(ch);
    EXPECT_EQ(ch.action_points, c.points);
  }
  // A creature carries what it likes.
  char_record& orc = put_char(20, 1, 12, 10, 10);
  for (int16_t i = 0; i < kCharStats; ++i) orc.stats_innate[i] = orc.stats_acquired[i] = 0;
  // The definition still has the weight 1300 of the last case, which left the member two points.
  orc.items[1] = make_item(kArmour);
  start_turn_action_points(orc);
  EXPECT_EQ(orc.action_points, 8000);
}

TEST_F(CharActions, AnUnusedDisciplineLosesItsFatigue) {
  char_record& ch = member(1);
  ch.fatigue_marker = 1;
  // Status 27 holds the fatigue that the marker refers to. At the next turn both are cleared, and
  // the counter ai_calls starts again from 0.
  ch.statuses[27] = 12;
  ch.ai_calls = 3;
  start_turn_action_points(ch);
  EXPECT_EQ(logged_kind("(A Battle Discipline wasn't used. Fatigue removed.)"), kLogNotice);
  EXPECT_EQ(ch.statuses[27], 0);
  EXPECT_EQ(ch.fatigue_marker, 0);
  EXPECT_EQ(ch.ai_calls, 0);
}

TEST_F(CharActions, SpendingLeavesNothingBelowOnePointAndOnlyInCombat) {
  char_record& ch = member(0);
  ch.action_points = 2000;
  spend_action_points(ch, 1500);
  EXPECT_EQ(ch.action_points, 2000) << "outside combat nothing is spent";
  g_game_mode = kModeCombat;
  spend_action_points(ch, 1000);
  // Exactly one point left is kept. In the next case 500 would remain, less than a point, and it
  // is dropped to 0.
  EXPECT_EQ(ch.action_points, 1000);
  ch.action_points = 2000;
  spend_action_points(ch, 1500);
  EXPECT_EQ(ch.action_points, 0);
}

}  // namespace
