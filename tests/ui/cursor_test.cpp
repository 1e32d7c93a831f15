/*
 * Checks which cursor cell is chosen for a situation and where that cell lands on the screen. A
 * table pairs a mode, a UI state and a target with the wanted cell; situation_of turns each row
 * into the input of cursor_cell_for. The drawing tests then use a picture whose cells differ in
 * colour, so a pixel read back tells both the cell and its position. They move the pointer by
 * injected motion and pump the window's events before anything reads the position. The last test
 * checks mouse_in_rect by itself.
 */
#include "ui/cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "shell/startup.h"
#include "ui/picture_window.h"
#include "world/game_state.h"
#include "world/items.h"

namespace {

using qtest::near_colour;
using qtest::rgb;

// What lies under the pointer. kSelf is the active character and kActor the combat's current
// actor; both are creatures like kFriend, told apart by one flag each.
enum Target { kNothing, kFriend, kFoe, kUsable, kUnusable, kSelf, kActor };

struct CursorCase {
  const char* name;
  int16_t mode;
  int16_t state;
  Target target;
  int16_t want;
  // Combat: the current actor is a party member (melee unless missile is set).
  bool actor = false;
  bool missile = false;
  // The one flag that starts out true, so rows that reach a later field by position have to spell
  // it out. It counts only for a kFoe target with actor set.
  bool foe_of_actor = true;
  bool busy = false;
  bool walkable = false;
  bool modal = false;
  bool no_pc = false;
};

// Fields not assigned here keep their value-initialised defaults. An actor is a party member in
// every row, because both flags come from c.actor.
cursor_situation situation_of(const CursorCase& c) {
  cursor_situation s{};
  s.game_mode = c.mode;
  s.ui_state = c.state;
  s.modal_screen_open = c.modal;
  s.no_active_pc = c.no_pc;
  s.has_actor = s.actor_is_party_member = c.actor;
  s.actor_uses_missile = c.missile;
  s.busy = c.busy;
  s.walkable = c.walkable;
  switch (c.target) {
    case kFriend:
      s.target_kind = 1;
      break;
    case kFoe:
      s.target_kind = 1;
      s.target_hostile = true;
      s.target_foe_of_leader = true;
      // Without an actor nobody can be its foe, so CombatHostileWithoutActor yields false here
      // although its foe_of_actor is left at true.
      s.target_foe_of_actor = c.actor && c.foe_of_actor;
      break;
    case kUsable:
    case kUnusable:
      s.target_kind = 2;
      s.target_usable = c.target == kUsable;
      break;
    case kSelf:
      s.target_kind = 1;
      s.target_is_active_char = true;
      break;
    case kActor:
      s.target_kind = 1;
      s.target_is_actor = true;
      break;
    case kNothing:
      break;
  }
  return s;
}

// The trailing flags are given in field order: CombatWalkHere's true, false, true, false, true are
// actor, missile, foe_of_actor, busy and walkable.
const CursorCase kCursorCases[] = {
    {"TitleScreen", kModeTitle, kUiNone, kFoe, kCursorPointer},
    {"NobodyActive", kModeTown, kUiNone, kFoe, kCursorPointer, false, false, true, false, false, false, true},
    // In a town outside combat: attack a hostile creature, the active character, use objects;
    // no walk cell.
    {"TownHostileCreature", kModeTown, kUiNone, kFoe, kCursorAttack},
    {"TownActiveCharacter", kModeTown, kUiNone, kSelf, kCursorSelf},
    {"TownUsableObject", kModeTown, kUiNone, kUsable, kCursorUse},
    {"TownUnusableObject", kModeTown, kUiNone, kUnusable, kCursorPointer},
    {"TownFriend", kModeTown, kUiNone, kFriend, kCursorUse},
    {"TownOpenGroundHasNoWalkCell", kModeTown, kUiNone, kNothing, kCursorPointer, false, false, true, false, true},
    {"OutdoorsHostileIsRefused", kModeOutdoors, kUiNone, kFoe, kCursorNoAttack},
    {"LetterPromptIsFreePlay", kModeTown, kUiAskLetter, kFoe, kCursorAttack},
    {"ModalScreenOpen", kModeTown, kUiTraining, kFoe, kCursorPointer, false, false, true, false, false, true},
    // Combat.
    {"CombatWalkHere", kModeCombat, kUiNone, kNothing, kCursorWalk, true, false, true, false, true},
    {"CombatBlockedGround", kModeCombat, kUiNone, kNothing, kCursorPointer, true},
    {"CombatBusyNoWalk", kModeCombat, kUiNone, kNothing, kCursorPointer, true, false, true, true, true},
    {"CombatCurrentActor", kModeCombat, kUiNone, kActor, kCursorSelf, true, false, true, false, true},
    {"CombatFoeMelee", kModeCombat, kUiNone, kFoe, kCursorAttack, true},
    {"CombatFoeMissile", kModeCombat, kUiNone, kFoe, kCursorMissile, true, true},
    {"CombatHostileButNoFoeOfActor", kModeCombat, kUiNone, kFoe, kCursorNoAttack, true, false, false},
    {"CombatHostileMissileRefused", kModeCombat, kUiNone, kFoe, kCursorNoMissile, true, true, false},
    {"CombatHostileWithoutActor", kModeCombat, kUiNone, kFoe, kCursorNoAttack},
    // Targeting states.
    {"FriendWantedFoeShown", kModeTown, kUiTargetFriend, kFoe, kCursorEnemy},
    {"FriendWantedFriendShown", kModeTown, kUiTargetFriend, kFriend, kCursorUse},
    {"FriendWantedNothing", kModeTown, kUiTargetFriend, kUsable, kCursorPointer},
    {"CreatureWantedInCombatAims", kModeCombat, kUiTargetCreature, kFriend, kCursorAim, true, true},
    {"CreatureWantedInTown", kModeTown, kUiTargetCreatureAlt, kFriend, kCursorAttack},
    {"CreatureWantedNothing", kModeCombat, kUiTargetCreature, kUsable, kCursorPointer, true},
    {"ObjectWantedUsable", kModeTown, 5, kUsable, kCursorUse},
    {"ObjectWantedCharacter", kModeTown, 5, kFriend, kCursorPointer},
    {"AimingASpace", kModeCombat, kUiTargetSpaceLetters, kNothing, kCursorUse, true},
    {"Inventory", kModeTown, kUiInventory, kFoe, kCursorPointer},
};

class CursorCell : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorCell, ByModeStateAndTarget) {
  EXPECT_EQ(cursor_cell_for(situation_of(GetParam())), GetParam().want);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Situations, CursorCell, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Picture 136's cells each in their own colour (cell k at x 37 k + 1).
uint32_t cell_colour(int k) { return rgb(static_cast<uint8_t>(20 * k + 10), 200, 0); }

class CursorDrawing : public qtest::PictureWindow {
 protected:
  void SetUp() override {
    PictureWindow::SetUp();
    // The picture is 408 by 38 pixels: 11 cells of 36 by 36 with one-pixel blue lines around and
    // between them. Column 37 is a line and column 38 starts cell 1, as 38 / 37 = 1.
    install_picture(136, 37 * 11 + 1, 38, [](int x, int y) {
      if (y < 1 || y > 36 || x % 37 == 0) return rgb(0, 0, 255);
      return cell_colour(x / 37);
    });
    // Title mode gives kCursorPointer, as in the TitleScreen row, so these tests depend on
    // position alone.
    g_game_mode = kModeTitle;
    g_ui_state = kUiNone;
    g_carried_item.item_type = -1;
  }
  static void point_at(int x, int y) {
    kit::inject_motion(x, y);
    for (int i = 0; i < 8; ++i) kit::window()->process_events(0);
  }
};

// With the pointer at 50, 40 the cell starts one pixel up and left, at 49, 39, and its last pixel
// is 49 + 35 = 84 across and 39 + 35 = 74 down. Drawing must also leave g_no_clip at 0.
TEST_F(CursorDrawing, ThePointerCellHangsFromThePointerAndStaysNear) {
  point_at(50, 40);
  draw_cursor();
  auto frame = shown();
  EXPECT_EQ(g_cursor_cell, kCursorPointer);
  EXPECT_TRUE(near_colour(at(frame, 49, 39), cell_colour(kCursorPointer)));
  EXPECT_TRUE(near_colour(at(frame, 84, 74), cell_colour(kCursorPointer)));
  EXPECT_EQ(at(frame, 48, 39), 0u);
  EXPECT_EQ(g_no_clip, 0);
  // Near the right and bottom edges it overhangs the window by at most 12 pixels.
  clear();
  // Unshifted, the cell would start at 154, 114. It is pulled back to 136, 96, so its far edges
  // fall at 172 and 132.
  point_at(155, 115);
  draw_cursor();
  frame = shown();
  EXPECT_TRUE(near_colour(at(frame, 136, 96), cell_colour(kCursorPointer)));
  EXPECT_EQ(at(frame, 135, 96), 0u);
}

TEST_F(CursorDrawing, TheGameAreaDoesNotClipThePointer) {
  // Rectangles are top, left, bottom, right, so the pixel checked at 6, 6 lies above and to the
  // left of this area.
  g_game_area_rect = {10, 20, 110, 140};
  point_at(5, 5);
  draw_cursor();
  EXPECT_TRUE(near_colour(at(shown(), 6, 6), cell_colour(kCursorPointer)));
}

class PointerTest : public qtest::DrawWindow {};

TEST_F(PointerTest, MouseInRectIsRelativeToTheOriginAndExcludesBottomAndRight) {
  kit::inject_motion(50, 40);
  for (int i = 0; i < 8; ++i) kit::window()->process_events(0);
  // The origin is given as down, then across. With origin 10, 20 the pointer at x 50, y 40 becomes
  // x 30, y 30, which is inside 30, 30, 31, 31 but outside a rectangle whose right edge is 30.
  struct Case {
    draw_origin origin;
    screen_rect rect;
    bool inside;
  } cases[] = {
      {{0, 0}, {40, 50, 41, 51}, true},    {{0, 0}, {30, 40, 40, 50}, false},
      {{10, 20}, {30, 30, 31, 31}, true},  {{10, 20}, {20, 20, 40, 30}, false},
      {{0, 0}, {0, 50, 100, 50}, false},  // empty: right equal to left
  };
  for (const Case& c : cases)
    EXPECT_EQ(mouse_in_rect(c.origin, c.rect), c.inside) << c.rect.top << "," << c.rect.left;
}

}  // namespace
