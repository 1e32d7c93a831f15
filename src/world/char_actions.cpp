// Character actions: sprites and picture boxes, the action state and its animation, sight
// between characters and rectangles, facing, and the action points of a combat turn.
#include "world/char_actions.h"

#include <algorithm>

#include "rules/ability_engine.h"  // g_abil_slot_used
#include "rules/ability_launch.h"
#include "rules/damage.h"      // play_death_effect, kill_char
#include "rules/monster_ai.h"  // continue_attack
#include "world/anim_record.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory.h"  // weight and encumbrance
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/who.h"

namespace {

// Keeps a character's picture, animation, facing and action points in step with what it is doing.
// update_char_action is the centre: it advances the animation and, depending on the action state
// and the animation's type, launches an ability, continues an attack, plays a death or falls back
// to idle. The picture helpers choose a template and fit the screen box to it, the sight tests run
// lines between box centres, and the last functions grant and spend combat points, counted in
// thousandths.
constexpr int16_t kFirstFallbackTemplate = 275;  // party templates from here on show 150
constexpr int16_t kFallbackTemplate = 150;
constexpr int16_t kVarietyHandWeapon = 3;
constexpr int16_t kVarietyTwoHanded = 18;
constexpr int16_t kVarietyMissileWeapon = 19;
constexpr int32_t kRampLift = 15;
constexpr int16_t kDefaultLaunchFrame = 4;
constexpr int16_t kActRange = 4096;  // world units from the party beyond which actions lapse
constexpr int16_t kSightHeightGap = 8;
constexpr int16_t kDarkSightSquares = 2;
constexpr int16_t kActionPointItemKey = 201;
constexpr int16_t kExtraPointsAbility = 20;
constexpr int16_t kFatigueStatus = 27;

// Null for a number outside the table; callers then leave the character as it is.
const template_def* template_of(int16_t t) {
  return t >= 0 && t < kNumTemplateDefs ? &g_template_defs[t] : nullptr;
}

int32_t box_centre_x(const world_rect& b) { return (b.left + b.right) / 2; }
int32_t box_centre_y(const world_rect& b) { return (b.top + b.bottom) / 2; }

bool in_attack_order(const char_record& ch) {
  return ch.action_state == kActionWalkToAttack || ch.action_state == kActionWalkToAttack2 ||
         ch.action_state == kActionAttacking;
}

// Narrower than in_attack_order: a character already striking is left out, so update_char_action
// does not press its attack on again in the middle of the blow.
bool walking_to_attack(const char_record& ch) {
  return ch.action_state == kActionWalkToAttack || ch.action_state == kActionWalkToAttack2;
}

void start_idle(char_record& ch) { reset_anim(ch.anim); }

}  // namespace

// ---- Sprite and picture box ----------------------------------------------------------------

int16_t get_char_graphic(const char_record& ch) {
  const int16_t slot = char_record_slot(ch);
  int16_t t = ch.graphic.template_num;
  // Only party slots change their picture with their weapons; other characters show their own
  // template.
  if (slot >= kPartySlots) return t;
  // The fallback is applied before the weapon offset, so template 300 with a two-handed weapon
  // shows 153.
  if (t >= kFirstFallbackTemplate) t = kFallbackTemplate;
  if (!is_combat()) return t;
  // In this mode the hand weapon is ignored: the missile slot alone decides between the plain
  // picture and offset 4.
  if (ch.attack_mode != 0)
    return item_variety(ch.items[kMissileSlot]) == kVarietyMissileWeapon ? t + 4 : t;
  const int16_t weapon = item_variety(ch.items[0]);
  if (weapon == kVarietyTwoHanded) return static_cast<int16_t>(t + 3);
  if (weapon == kVarietyHandWeapon) return static_cast<int16_t>(t + 1);
  return t;
}

void set_char_draw_rect(char_record& ch) {
  if (!char_record_ok(ch)) return;
  const template_def* tmp = template_of(get_char_graphic(ch));
  if (tmp == nullptr) return;
  // The picture takes the template's size about the same centre.
  screen_rect& r = ch.pos.screen_box;
  const int16_t w = tmp->icon_width, h = tmp->icon_height;
  // Left and top move first, and right and bottom are then set from them. A box from 100 to 156
  // with a picture 40 wide becomes 108 to 148.
  r.left = static_cast<int16_t>(r.left + ((r.right - r.left) - w) / 2);
  r.top = static_cast<int16_t>(r.top + ((r.bottom - r.top) - h) / 2);
  r.right = static_cast<int16_t>(r.left + w);
  r.bottom = static_cast<int16_t>(r.top + h);
  shift_pos_record(ch.pos, 0, 0);

  int32_t dx = 0, dy = 0;
  // The template's sideways offset is mirrored: facings 0..3 shift the picture left, the others
  // right.
  if (tmp->horiz_offset > 0) dx = ch.facing >= 0 && ch.facing <= 3 ? -tmp->horiz_offset : tmp->horiz_offset;
  if (const creature_def* d = char_record_def(ch)) dy += d->icon_offset_y;
  if (g_game_mode != kModeOutdoors) {
    // Standing at the foot of a ramp, the figure is lifted onto it.
    const int32_t x = ch.pos.tile_x, y = ch.pos.tile_y;
    // The floor number is checked against the table before it is used as an index. The lift
    // applies where the square's height still equals its base height.
    const int16_t floor = get_floor_at(x, y);
    if (floor >= 0 && floor < kNumFloorDefs && g_floor_defs[floor].surface_type >= 0 &&
        get_height_at(x, y) == get_base_height_at(x, y))
      dy -= kRampLift;
  }
  r.left = static_cast<int16_t>(r.left + dx);
  r.right = static_cast<int16_t>(r.right + dx);
  r.top = static_cast<int16_t>(r.top + dy);
  r.bottom = static_cast<int16_t>(r.bottom + dy);
}

// ---- Action state and animation ------------------------------------------------------------

bool char_cannot_act(const char_record& ch) {
  if (!char_record_ok(ch) || ch.creature_type < 0 || ch.anim.type == kAnimDeath) return true;
  // A mark above 0 bars further action until start_turn_action_points sets it back to 0.
  return ch.acted_mark > 0;
}

void reset_char_action(char_record& ch) {
  ch.action_state = kActionIdle;
  start_idle(ch);
  // The hold is cleared as well, so the idle animation does not inherit a pause from the dropped
  // action.
  ch.anim.hold = 0;
}

void update_char_action(char_record& ch) {
  if (!char_record_ok(ch)) return;
  const int16_t slot = char_record_slot(ch);
  // A target that no longer exists is dropped first, so the steps below can take a number of 0 or
  // more as a living order.
  if (ch.foe_target >= 0 && !who_exists(ch.foe_target)) ch.foe_target = -1;
  // Far from the party, nothing is carried on (unless the creature acts at any distance).
  if (ch.act_at_distance == 0 && party_dist(ch.pos.x, ch.pos.y) > kActRange &&
      g_cutscene_mode == 0) {
    reset_char_action(ch);
    return;
  }
  // Remembered before the animation advances, so that a change of frame can be told from a frame
  // that is merely being held.
  const int16_t frame_before = ch.anim.frame;
  const bool finished = step_anim(ch.anim);
  const bool foe_exists = ch.foe_target >= 0;

  if (ch.anim.type == kAnimIdle) {
    // Death starts from the idle pose: a blow that takes health below 0 lets the running animation
    // finish first.
    if (ch.health < 0) {
      play_death_effect(slot);
      return;
    }
    if (!in_attack_order(ch)) return;
    if (foe_exists) {
      continue_attack(slot);
    } else {
      // The target is gone, so the attack order ends here.
      ch.action_state = kActionIdle;
    }
  }

  // The type is read anew because continue_attack may have started another animation just above.
  if (ch.anim.type == kAnimAction) {
    // The ability leaves the hand at its launch frame.
    int16_t launch_frame = kDefaultLaunchFrame;
    // Without a valid slot the default frame 4 is used. The range test protects the index into the
    // ability slots.
    if (g_abil_slot_used >= 0 && g_abil_slot_used < kCharAbilSlots)
      launch_frame = ch.abil_slots[g_abil_slot_used].step_of_launch;
    // Launching needs the frame to have just changed; otherwise an ability would go off again on
    // each update while its launch frame is shown.
    if (ch.anim.frame != frame_before && ch.anim.frame == launch_frame) launch_abil();
  }

  if (finished) {
    const int16_t type = ch.anim.type;
    if (type == kAnimDeath) {
      // The character is removed only when the death animation has run out, and nothing after this
      // may go on with it.
      kill_char(slot, 0);
      return;
    }
    if (type == kAnimAppear || type == kAnimScripted) {
      start_idle(ch);
      ch.action_state = kActionIdle;
    } else if (in_attack_order(ch) && ch.foe_target >= 0) {
      // An attacker with a target goes straight on to its next move instead of dropping to idle
      // between blows.
      continue_attack(slot);
    } else {
      // Any other finished animation (a flinch from a hit among them) goes back to idle; only
      // an attack pose also ends the action.
      if (type == kAnimAction || type == 4) ch.action_state = kActionIdle;
      start_idle(ch);
    }
  }

  // The approach is carried on at each update that gets this far, not just when an animation ends.
  if (walking_to_attack(ch) && ch.foe_target >= 0) continue_attack(slot);
}

void play_char_animation(char_record& ch, int16_t n, int16_t direction, int32_t step_ms) {
  const template_def* tmp = template_of(get_char_graphic(ch));
  // The template's list of animations is indexed by n, so it must be 0..9; an animation without
  // frames is ignored and the current action goes on.
  if (tmp == nullptr || n < 0 || n >= 10) return;
  const int16_t frames = tmp->num_icons[n];
  if (frames <= 0) return;
  // This state lies outside the attack orders, so a scripted animation replaces an attack in
  // progress; update_char_action returns to idle when it ends.
  ch.action_state = kActionScriptAnim;
  start_anim(ch.anim, kAnimScripted, frames, n, direction, step_ms);
}

bool char_is_moving(const char_record& ch) { return ch.action_state >= 1 && ch.action_state <= 10; }

bool char_doing_action(const char_record& ch) {
  // Either one is enough: a flinch counts as doing something even while the action state is idle.
  return ch.action_state != kActionIdle || ch.anim.type != kAnimIdle;
}

// ---- Sight and facing ----------------------------------------------------------------------

bool char_can_see_rect(const char_record& ch, const world_rect& rect) {
  const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const int32_t tx = cx / 256, ty = cy / 256;
  // The cheap height test comes before the line test. A difference of 8 either way still allows
  // sight, 9 does not.
  const int32_t gap = get_height_at(ch.pos.tile_x, ch.pos.tile_y) - get_height_at(tx, ty);
  if (gap > kSightHeightGap || gap < -kSightHeightGap) return false;
  // With this flag set indoors, sight depends on how far the target lies from the party, whoever
  // is looking: 2 squares are visible, 3 are not.
  if (g_game_mode != kModeOutdoors && get_sdf(190, 4) != 0 &&
      party_tile_dist(tx, ty) > kDarkSightSquares)
    return false;
  return !line_is_blocked(0, 0, 0, box_centre_x(ch.pos.box), box_centre_y(ch.pos.box), cx, cy);
}

bool can_see_char(const char_record& viewer, int16_t target) {
  if (target < 0 || target >= kCharSlots) {
    add_log_message("Error: Character num out of range in can_see_char.", kLogRefusal);
    return false;
  }
  // An empty slot is an ordinary no, without the error line that an impossible number gets.
  if (!char_slot_ok(target)) return false;
  const char_record& seen = g_chars[target];
  // Coordinates are comparable only within one level, so this must precede the line test.
  if (viewer.pos.level != seen.pos.level) return false;
  return char_can_see_rect(viewer, seen.pos.box);
}

bool char_has_line_to(const char_record& ch, int32_t x, int32_t y) {
  // Tests the line alone, without the height and darkness limits of char_can_see_rect.
  return !line_is_blocked(0, 0, 0, box_centre_x(ch.pos.box), box_centre_y(ch.pos.box), x, y);
}

int16_t facing_of_direction(int16_t direction) {
  // The circle has 64 steps, and the double remainder brings negative directions into 0..63: -3
  // becomes 61, which is facing 7.
  const int16_t d = static_cast<int16_t>(((direction % 64) + 64) % 64);
  // Facing 7 straddles the wrap, taking 60..63 and 0..4. Odd facings cover nine steps and even
  // ones seven.
  if (d <= 4) return 7;
  if (d <= 11) return 0;
  if (d <= 20) return 1;
  if (d <= 27) return 2;
  if (d <= 36) return 3;
  if (d <= 43) return 4;
  if (d <= 52) return 5;
  if (d <= 59) return 6;
  return 7;
}

void face_char_toward(char_record& ch, int32_t x, int32_t y) {
  const world_rect& b = ch.pos.box;
  // A point within the character's own box gives no useful direction, so the facing is kept.
  if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return;
  if (!pos_in_area_rect(x, y)) return;
  if (x == ch.pos.x && y == ch.pos.y) return;
  const int32_t cx = box_centre_x(b), cy = box_centre_y(b);
  if (x == cx && y == cy) return;
  ch.facing = facing_of_direction(get_direction_index(cx, cy, x, y));
}

// ---- Action points -------------------------------------------------------------------------

void start_turn_action_points(char_record& ch) {
  if (!char_record_ok(ch)) return;
  // Leaves before the marks are reset, so an inactive character keeps them and has no points to
  // spend.
  if (ch.combat_inactive > 0) {
    ch.action_points = 0;
    return;
  }
  const int16_t slot = char_record_slot(ch);
  const bool party = char_record_in_party(ch);
  ch.acted_mark = 0;
  // Has to read the marker before it is cleared below. Only party members get the message and lose
  // the fatigue status here.
  if (party && ch.fatigue_marker > 0) {
    add_log_message("(A Battle Discipline wasn't used. Fatigue removed.)", kLogNotice);
    ch.statuses[kFatigueStatus] = 0;
  }
  ch.fatigue_marker = 0;
  ch.ai_calls = 0;

  const creature_def* d = char_record_def(ch);
  // One action point is 1000: the base of 8 is 8000, and creature and item bonuses add whole
  // points.
  int32_t sum = (8 + (d ? d->bonus_aps : 0)) * 1000 +
                1000 * equipped_item_bonus(kActionPointItemKey, ch, nullptr, 0);
  if (char_has_special_ability(ch, kExtraPointsAbility)) sum += 5000;
  // Each point of the stat gives a 10 in 100 chance of one more action point.
  for (int16_t i = get_char_stat(ch, kStatDefense, true); i > 0; --i)
    if (get_ran(1, 1, 100) <= 10) sum += 1000;
  // The points are counted in the record's 16-bit field: a sum that ran over shows as a large
  // negative number and is taken as the most a turn grants.
  int32_t ap = static_cast<int16_t>(sum);
  if (ap < -10000) ap = kMaxTurnActionPoints;
  ap = std::min<int32_t>(ap, kMaxTurnActionPoints);

  if (party && char_equipped_weight(ch) > char_carry_capacity(ch) && ap >= 1000) {
    const int16_t e = char_encumbrance(ch);
    // With 9000 points, encumbrance 3 leaves 6000. At 16 or more the result is 2000 outright, and
    // the next line keeps smaller loads from going below that too.
    ap = e < 16 ? ap - 1000 * e : 2000;
    ap = std::max<int32_t>(ap, 2000);
    g_feedback.add_floating_text(slot, "Encumbered.", 0);
  }
  // A small negative sum, as penalties can give, ends as no points.
  ch.action_points = static_cast<int16_t>(std::max<int32_t>(ap, 0));
  ch.quick_action = 0;
}

void spend_action_points(char_record& ch, int16_t amount) {
  if (!is_combat()) return;
  const int32_t left = ch.action_points - amount;
  // A remainder too small for a whole point is lost: 4500 less 4000 leaves 500, which becomes 0.
  ch.action_points = left < 1000 ? 0 : clamp_to_short(left);
}
