// What the player does on the map itself: a click (or a target letter, or a walking key) on a
// creature talks, attacks, selects or ends a turn, on a map object uses it, on open ground walks,
// flies or aims the ability in hand. Also what lies under a screen point and under the pointer,
// the active character, the lists of targets by letter and the slot counts of the tick loops.
#include "shell/map_clicks.h"

#include <cstdio>

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/monster_ai.h"
#include "rules/move_commands.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "shell/camera.h"
#include "shell/frame_draw.h"
#include "shell/game_ticks.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "ui/party_window.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/items.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/visual_records.h"
#include "world/who.h"

// Turns a screen point, a lettered target or a held walking key into one action on the map.
// Targets travel as a single number: a character's slot, kWhoObjectBase plus an object's index, or
// -1 for nothing. find_target_at_point makes that number from a point, build_target_letters and
// who_blocks_step make it without the mouse, and act_at_map_spot picks the actor and branches on
// g_ui_state to carry the action out. The hit tests scan only up to the slot counts, so something
// placed above a count stays unclickable until update_slot_counts or reset_slot_counts runs.
location g_hover_tile = {-1, -1};
// The index is the letter (0 for a) and the value a target number as classify_who reads it; -1
// marks a letter without a target. build_target_letters fills it from the front without gaps.
int16_t g_target_letters[kTargetLetters] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// 0 means no walking key was held at the last check, so the next press steps at once. While the
// key stays held it counts up to kKeyRepeatDelay and then stays there.
int16_t g_key_walk_repeat = 0;
int16_t g_char_slot_count = kCharSlots;
int16_t g_object_slot_count = kMapObjects;
int16_t g_floor_item_slot_count = kFloorItems;
int16_t g_effect_slot_count = kEffects;

namespace {

// The refusal text in act_on_object calls this 5 points, so one point shown to the player is 200
// units here.
constexpr int16_t kUseObjectCost = 1000;
constexpr int16_t kEndTurnCost = 32000;
constexpr int16_t kTeleportNode = 174;
constexpr int32_t kTargetSpaceReach = 8;   // squares an aimed space may lie away
constexpr int32_t kLetterCreatureReach = 12;
constexpr int32_t kLetterObjectReach = 13;
constexpr int32_t kRecentreDistance = 5;   // squares from the camera before the view follows
constexpr int16_t kKeyRepeatDelay = 15;    // ticks a held walking key waits before it repeats
constexpr int32_t kClickBoxWidth = 38, kClickBoxHeight = 77;

// The warning's hint line is shown once a program run.
uint8_t g_end_turn_hint_shown = 0;

// The world box holds point (x, y): its top and left edges inside, bottom and right outside.
bool holds(const world_rect& r, int32_t x, int32_t y) {
  return point_in_int_rect(x, y, r.top, r.left, r.bottom, r.right);
}
bool party_slot(int16_t slot) { return slot >= 0 && slot < kPartySlots; }
bool char_slot(int16_t slot) { return slot >= 0 && slot < kCharSlots; }
bool outdoors() { return g_game_mode == kModeOutdoors; }
location box_centre(const world_rect& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

// The party sees the box (its centre's square decides).
bool party_sees(const world_rect& box) {
  // A square is 256 world units wide, so dividing the centre by 256 gives its square: a box from
  // 512 to 768 has its centre at 640, in square 2.
  const location c = box_centre(box);
  return party_can_see_box(box, c.x / 256, c.y / 256);
}

// The square at the object's centre is in view (which the town's darkness limits) and a party
// member sees the object.
bool object_in_view(const map_object_record& obj) {
  const location c = box_centre(obj.pos.box);
  return get_tile_visibility(c.x / 256, c.y / 256) != 0 && any_pc_sees_object(obj);
}

// A map object of this area on the party's level that a click may pick: usable, intact and seen
// (one that blocks sight must be seen by a party member itself).
bool object_pickable(const map_object_record& obj) {
  if (!object_ok(obj) || obj.destroyed != 0 || !object_is_usable(obj)) return false;
  if (!outdoors() && obj.pos.level != g_party.cur_level) return false;
  return object_is_opaque(obj) ? object_in_view(obj) : party_sees(obj.pos.box);
}

// A character a click in town may pick: on the party's level and in sight; party members not
// while the party sits in a boat.
bool town_char_pickable(int16_t slot) {
  if (!char_slot_ok(slot)) return false;
  const char_record& c = g_chars[slot];
  if (c.pos.level != g_party.cur_level) return false;
  if (party_slot(slot) && g_party.boat_in_use > 0) return false;
  return party_sees(c.pos.box);
}

// The object's click rectangle: its projected box widened to (box width / 64) x 15 pixels.
screen_rect object_click_box(const map_object_record& obj) {
  const screen_rect s = obj.pos.screen_box;
  // A box 256 units wide asks for 256 / 64 * 15 = 60 pixels; if it is drawn 40 wide, each side
  // grows by 10. The division comes first, so widths count in whole steps of 64 units. A box
  // already drawn wider keeps its size, and the height never changes.
  const int32_t width = (obj.pos.box.right - obj.pos.box.left) / 64 * 15;
  const int32_t grow = width > s.right - s.left ? (width - (s.right - s.left)) / 2 : 0;
  return {s.top, clamp_to_short(s.left - grow), s.bottom, clamp_to_short(s.right + grow)};
}

// The second pass: what is drawn at the screen point, the one reaching lowest on the screen.
int16_t find_drawn_target(int16_t x, int16_t y) {
  int16_t best = -1;
  int32_t best_bottom = -32768;
  const int16_t objects = g_object_slot_count < kMapObjects ? g_object_slot_count : kMapObjects;
  for (int16_t i = 0; i < objects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (!object_present(obj) || !object_pickable(obj)) continue;
    const screen_rect box = object_click_box(obj);
    // Only a strictly lower bottom edge replaces the best so far. On a tie the earlier candidate
    // stays, so an object beats a character with the same bottom edge because objects are scanned
    // first.
    if (!point_in_rect(x, y, box) || box.bottom <= best_bottom) continue;
    best = static_cast<int16_t>(kWhoObjectBase + i);
    best_bottom = box.bottom;
  }
  // Characters join this pass in town only; in combat they are found solely by their square in
  // find_target_at_point.
  if (g_game_mode == kModeTown) {
    const int16_t chars = g_char_slot_count < kCharSlots ? g_char_slot_count : kCharSlots;
    for (int16_t slot = 0; slot < chars; ++slot) {
      if (!town_char_pickable(slot)) continue;
      const screen_rect box = char_click_box(slot);
      if (!point_in_rect(x, y, box) || box.bottom <= best_bottom) continue;
      best = slot;
      best_bottom = box.bottom;
    }
  }
  return best;
}

void log_cannot_move() {
  add_log_message("Move: You can't move any more this combat round.", kLogRefusal);
  add_log_message("  (Press space bar to end your turn early.)", kLogRefusal);
}

// The actor may not move any more this combat round.
bool moved_out(int16_t actor) {
  return is_combat() && char_slot(actor) && g_chars[actor].quick_action > 0;
}

// The ability in hand moves its user (one of its steps is a teleport).
bool ability_teleports() {
  // An ability_used outside the definition table counts as no teleport instead of indexing past
  // the table.
  if (ability_used < 0 || ability_used >= kNumAbilityDefs) return false;
  for (const ability_node& node : g_ability_defs[ability_used].nodes)
    if (node.node_type == kTeleportNode) return true;
  return false;
}

// An aimed target space: refused with its line when out of sight, out of the zone, too far, or
// (for a teleport) out of the walk's reach or on another height.
void aim_at_space(int16_t actor, location tile, int32_t wx, int32_t wy) {
  const char_record& a = g_chars[actor];
  const location from = box_centre(a.pos.box);
  // The sight and path lines run to the middle of the square, so any point inside it gets the same
  // answer: square (3, 5) is tested at (896, 1408). The ability itself still receives the exact
  // point wx, wy.
  const int32_t cx = tile.x * 256 + 128, cy = tile.y * 256 + 128;
  const char* refusal = nullptr;
  // The first failing test supplies the only message. A refusal leaves g_ui_state as it was, so
  // the player can go straight on to pick another space.
  if (line_is_blocked(0, 0, 0, from.x, from.y, cx, cy)) {
    refusal = "You can't see this target spot.";
  } else if (!loc_in_zone_rect(tile.x, tile.y)) {
    refusal = "You need to select a target space in town.";
  } else if (euclid_dist(a.pos.tile_x, a.pos.tile_y, tile.x, tile.y) > kTargetSpaceReach) {
    refusal = "The target space is too far away.";
  } else if (ability_teleports()) {
    // The same line is tested again with 1 as the first argument, which asks for a clear path
    // where the earlier test asked for sight. Only abilities with a teleport step get here.
    if (line_is_blocked(1, 0, 0, from.x, from.y, cx, cy)) {
      refusal = "You can only teleport to spaces you have a clear path to.";
    } else if (get_height_at(a.pos.tile_x, a.pos.tile_y) != get_height_at(tile.x, tile.y)) {
      refusal = "You can only teleport to spaces on the same elevation.";
    }
  }
  if (refusal != nullptr) {
    add_log_message(refusal, kLogRefusal);
    return;
  }
  // The target must be stored before the action starts, since start_abil_action is given only the
  // actor.
  set_abil_target_loc(wx, wy);
  start_abil_action(actor);
  g_ui_state = kUiNone;
}

// A click on the current party member in combat: the first asks, the second ends its turn.
void end_turn_by_click(int16_t actor) {
  // g_end_turn_armed carries the first click over to the second. This function sets it but does
  // not clear it, so while it is set a click goes straight to ending the turn.
  if (!g_end_turn_armed) {
    add_log_message("Are you sure you want to end this character's turn? (Select again to end turn.)",
                    kLogNotice);
    g_end_turn_armed = 1;
    if (!g_end_turn_hint_shown) {
      add_log_message("  (You can turn off this warning in Game Options.)", kLogNotice);
      g_end_turn_hint_shown = 1;
    }
    return;
  }
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "%.20s waits.", g_chars[actor].name);
  add_log_message(line, kLogNotice);
  spend_action_points(g_chars[actor], kEndTurnCost);
}

void reselect_when_invalid() {
  // The 0 keeps the camera where it is; only the selection is repaired before an interaction.
  if (!char_slot_ok(g_active_char)) reselect_active_char(0);
}

// A click on a character in free play (or while a letter is awaited).
bool act_on_char(int16_t actor, int16_t who, location tile) {
  // The tests below run from most to least specific, and their order decides what a click means.
  // The result is false only when the actor has no movement left this round; every other refusal
  // counts as a handled click.
  if (g_party.boat_in_use > 0) {
    add_log_message("You have to get out of the boat first.", kLogRefusal);
    return true;
  }
  // This comes before the g_active_char tests because it can change the active character. It also
  // clears the mark that would make select_active_char refuse this member.
  reactivate_party_member(who);
  const bool combat = is_combat();
  const char_record& target = g_chars[who];
  if (combat && party_slot(who) && who != g_cur_actor && target.statuses[kStatusCharmed] == 0) {
    if (moved_out(actor)) {
      log_cannot_move();
      return false;
    }
    // There is no return after the move order, so the selection test below still runs for the
    // clicked member.
    order_move_to(1, tile.x, tile.y);
  }
  if (is_player_controlled(who) && who != g_active_char) {
    // The leader is selected first as a fallback: if select_active_char refuses the clicked
    // character, the leader stays active.
    select_leader_char();
    select_active_char(who, 1);
    return true;
  }
  if (g_game_mode == kModeTown && who == g_active_char) {
    add_log_message("You wait.", kLogNotice);
    run_town_turn();
    visible_move_in_progress();
    return true;
  }
  if (combat && who == g_cur_actor && party_slot(who)) {
    end_turn_by_click(who);
    return true;
  }
  if (is_hostile_to_party(who)) {
    if (combat) {
      // A hostile creature without a target of its own is turned on the attacker before the blow;
      // one that already has a target keeps it.
      if (target.foe_target < 0) anger_char_at(who, actor);
      g_ui_state = kUiNone;
      attack_char(actor, who);
    } else {
      // Outside combat the click only opens the fight. No attack is made with it.
      start_combat(true);
    }
    return true;
  }
  // Every friendly character still unhandled in combat is refused here, so the talk code below
  // runs only outside combat.
  if (combat) {
    add_log_message("Attack: You can't attack friendly townsfolk.", kLogRefusal);
    return true;
  }
  if (target.statuses[kStatusCharmed] > 0) {
    add_log_message("Talk: You can't talk to charmed characters.", kLogRefusal);
    return true;
  }
  reselect_when_invalid();
  interact_with_char(actor, who, 15);
  return true;
}

// A click on a usable map object in free play.
void act_on_object(int16_t actor, int16_t index) {
  if (is_combat()) {
    if (g_chars[actor].action_points < kUseObjectCost) {
      add_log_message("Use Object: You don't have enough action points (Need 5).", kLogRefusal);
      return;
    }
    // The points are spent before the object is used and are not given back when use_map_object
    // returns false. Only a true result marks the turn as passed.
    spend_action_points(g_chars[actor], kUseObjectCost);
  }
  reselect_when_invalid();
  if (use_map_object(actor, index)) g_turn_passed = 1;
}

// A click on nothing in free play: walk, or fly outdoors.
bool walk_to(location tile) {
  if (moved_out(g_cur_actor)) {
    log_cannot_move();
    return false;
  }
  const int16_t leader = first_active_pc();
  // Flying needs a leader who is standing still; while the leader is moving, the click becomes an
  // ordinary walk order even if the party can fly.
  if (outdoors() && sum_flying_status() > 0 && char_slot(leader) &&
      !char_is_moving(g_chars[leader])) {
    fly_party_to(tile.x, tile.y);
  } else {
    order_move_to(1, tile.x, tile.y);
  }
  return true;
}

// The square a walking key steps to from (x, y); unchanged when no walking key is held.
location keyed_step(location at) {
  location to = at;
  // Held arrows add up: from (10, 10), Up and Left together give (9, 9), while Up and Down cancel
  // out and leave the choice to the keypad. When the arrows are set to scroll the view they are
  // ignored here.
  if (g_settings.arrow_keys_scroll == 0) {
    if (g_arrow_held[kArrowUp]) --to.y;
    if (g_arrow_held[kArrowLeft]) --to.x;
    if (g_arrow_held[kArrowDown]) ++to.y;
    if (g_arrow_held[kArrowRight]) ++to.x;
  }
  if (to.x != at.x || to.y != at.y) return to;
  // Keypad 9, 7, 1, 3, 8, 4, 2, 6 in this order; g_keypad_held holds 1, 2, 3, 4, 6, 7, 8, 9.
  struct pad_step {
    int held;
    int32_t dx, dy;
  };
  // Keypad keys do not add up; the first held entry in this table wins. The index skips keypad 5,
  // so 7 means keypad 9. From (10, 10) keypad 9 gives (10, 9), the same as the Up arrow, while
  // keypad 8 gives the diagonal (9, 9).
  constexpr pad_step kPad[8] = {{7, 0, -1}, {5, -1, 0}, {0, 0, 1},  {2, 1, 0},
                                {6, -1, -1}, {3, -1, 1}, {1, 1, 1}, {4, 1, -1}};
  for (const pad_step& p : kPad)
    if (g_keypad_held[p.held]) return {at.x + p.dx, at.y + p.dy};
  return at;
}

// Who stands on the square a walking key steps to: the last creature there, else the last
// blocking intact map object; -1 none.
int16_t who_blocks_step(location tile) {
  const int32_t cx = tile.x * 256 + 128, cy = tile.y * 256 + 128;
  int16_t who = -1;
  // Neither loop stops at its first hit, which is why the last match counts. The whole tables are
  // scanned and sight is not tested, so an unseen creature still stands in the way.
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && holds(g_chars[slot].pos.box, cx, cy)) who = slot;
  if (who >= 0) return who;
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (obj.object_type >= 0 && obj.blocks != 0 && obj.destroyed == 0 && holds(obj.pos.box, cx, cy))
      who = static_cast<int16_t>(kWhoObjectBase + i);
  }
  return who;
}

}  // namespace

// ---- What lies under a point ------------------------------------------------------------------

int16_t classify_who(int16_t who) {
  // Gives 1 for a character, 2 for a map object and 0 for anything else, including -1 and numbers
  // between the two ranges.
  if (who >= 0 && who < kCharSlots) return 1;
  if (who >= kWhoObjectBase && who < kWhoObjectBase + kMapObjects) return 2;
  return 0;
}

// The box stands on the projected bottom right corner of the character's world box and is at most
// 38 by 77 pixels, however large the drawing. With the foot at (400, 300) and a drawing 60 by 100,
// it spans 381 to 419 across and 223 to 300 down. An invalid slot gives an empty box.
screen_rect char_click_box(int16_t slot) {
  if (!char_slot(slot)) return {0, 0, 0, 0};
  const char_record& c = g_chars[slot];
  const screen_rect& s = c.pos.screen_box;
  const int32_t width = s.right - s.left < kClickBoxWidth ? s.right - s.left : kClickBoxWidth;
  const int32_t height = s.bottom - s.top < kClickBoxHeight ? s.bottom - s.top : kClickBoxHeight;
  location foot = world_to_screen(c.pos.box.right, c.pos.box.bottom, c.pos.tile_x, c.pos.tile_y);
  if (c.creature_type >= 0 && c.creature_type < kNumCreatureDefs)
    foot.y += g_creature_defs[c.creature_type].icon_offset_y;
  // The right side takes width - width / 2 so that an odd width keeps its last pixel: 37 becomes
  // 18 to the left and 19 to the right.
  return {clamp_to_short(foot.y - height), clamp_to_short(foot.x - width / 2), clamp_to_short(foot.y),
          clamp_to_short(foot.x + width - width / 2)};
}

// Squares are tried before drawings: what stands on the pointed ground wins over a taller figure
// drawn across it, and find_drawn_target is asked only when the ground gives nothing. Within a
// pass on the ground the lowest slot or index wins, characters before objects.
int16_t find_target_at_point(int16_t x, int16_t y) {
  if (!point_in_rect(x, y, g_window_rect)) return -1;
  const location world = screen_to_world(x, y);
  if (world.x < 0) return -1;
  // Moves the point to the middle of its square, for example 700 to 2 * 256 + 128 = 640. Objects
  // and fighters are then matched by whole square, while characters in town are matched by the
  // exact point.
  const int32_t cx = world.x / 256 * 256 + 128, cy = world.y / 256 * 256 + 128;
  const int16_t chars = g_char_slot_count < kCharSlots ? g_char_slot_count : kCharSlots;
  if (g_game_mode == kModeTown) {
    for (int16_t slot = 0; slot < chars; ++slot)
      if (town_char_pickable(slot) && holds(g_chars[slot].pos.box, world.x, world.y)) return slot;
  } else if (!outdoors()) {
    for (int16_t slot = 0; slot < kCharSlots; ++slot) {
      const char_record& c = g_chars[slot];
      if (char_record_present(c) && holds(c.pos.box, cx, cy) && party_sees(c.pos.box)) return slot;
    }
  }
  // While a target space is aimed at, objects are ground like any other.
  if (g_ui_state == kUiTargetSpaceLetters) return -1;
  const int16_t objects = g_object_slot_count < kMapObjects ? g_object_slot_count : kMapObjects;
  for (int16_t i = 0; i < objects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (object_pickable(obj) && holds(obj.pos.box, cx, cy))
      return static_cast<int16_t>(kWhoObjectBase + i);
  }
  // Outdoors only objects on the pointed square count; neither characters nor drawn outlines are
  // tried.
  if (outdoors()) return -1;
  return find_drawn_target(x, y);
}

// Keeps g_hover_who and g_hover_tile in step by deriving both from the same shifted pointer
// position. In a cutscene only the target is cleared and the tile keeps its last value.
void update_hover_target() {
  if (g_cutscene_mode) {
    g_hover_who = -1;
    return;
  }
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  const int16_t x = clamp_to_short(px + 3), y = clamp_to_short(py + 3);
  g_hover_who = find_target_at_point(x, y);
  const location world = screen_to_world(x, y);
  g_hover_tile = world.x > 0 ? location{world.x / 256, world.y / 256} : location{-1, -1};
}

// ---- Acting at a spot -----------------------------------------------------------------------

bool act_at_map_spot(int16_t who, int16_t sx, int16_t sy, int32_t wx, int32_t wy) {
  // The result is false when nobody can act or the actor is out of moves, and true when the click
  // was used up, even by a refusal. The screen point sx, sy matters only when who is negative; wx,
  // wy must always be the world point, since the square comes from it.
  int16_t actor = first_active_pc();
  if (is_combat()) {
    actor = g_cur_actor;
    if (actor < 0) return false;
    // While a creature outside the party has its turn, the click is swallowed without effect.
    if (!party_slot(actor)) return true;
    select_active_char(actor, 0);
  }
  if (!char_slot(actor)) return false;
  if (who < 0) who = find_target_at_point(sx, sy);
  const location tile = {wx / 256, wy / 256};
  const int16_t kind = classify_who(who);

  if (kind != 0) {
    // A click on something falls through to talking, attacking or using only in the first three
    // states. The targeting states consume it, and an unsuitable target leaves the state unchanged
    // so the player can choose again.
    switch (g_ui_state) {
      case kUiNone:
      case kUiAskLetter:
      case kUiUseLetter:
        break;
      case kUiTargetFriend:
        if (kind == 1 && abil_can_target_this_char(who)) {
          g_chars[actor].friend_target = who;
          interact_with_char(actor, who, 16);
          g_ui_state = kUiNone;
        }
        return true;
      case kUiTargetCreature:
      case kUiTargetSpaceLetters:
        if (kind == 1 && abil_can_target_this_char(who)) {
          // Both the character's own target and the ability engine's target are set before
          // continue_attack, which receives only the actor.
          g_chars[actor].foe_target = who;
          set_abil_target_char(who);
          continue_attack(actor);
          g_ui_state = kUiNone;
        }
        return true;
      case kUiTargetSpace:
        add_log_message("You need to select an empty space to target this ability.", kLogRefusal);
        return true;
      default:
        return true;
    }
    if (kind == 1) return act_on_char(actor, who, tile);
    const int16_t index = static_cast<int16_t>(who - kWhoObjectBase);
    // An object that cannot be used still consumes the click; the party does not walk to it.
    if (object_is_usable(g_map_objects[index])) act_on_object(actor, index);
    return true;
  }

  switch (g_ui_state) {
    case kUiNone:
      return walk_to(tile);
    case kUiTargetFriend:
      add_log_message("Select a friendly character to cast this spell on (or hit Escape to cancel).",
                      kLogRefusal);
      return true;
    case kUiTargetCreature:
      add_log_message("Select a foe to cast this spell on (or hit Escape to cancel).", kLogRefusal);
      return true;
    case kUiTargetSpace:
      // The square must be clear only in combat, and only in this state; kUiTargetSpaceLetters
      // goes straight to the tests in aim_at_space.
      if (is_combat() && !loc_is_clear(tile.x, tile.y)) {
        add_log_message("You need to select an empty space to use this ability.", kLogRefusal);
        return true;
      }
      aim_at_space(actor, tile, wx, wy);
      return true;
    case kUiTargetSpaceLetters:
      aim_at_space(actor, tile, wx, wy);
      return true;
    default:
      // Any other state, such as waiting for a letter, is cancelled by a click on open ground, and
      // the same click then starts the walk.
      add_log_message("Action canceled.", kLogOrdinary);
      g_ui_state = kUiNone;
      return walk_to(tile);
  }
}

void walk_with_keys() {
  if (outdoors()) {
    // Outdoors this runs on each call, before any check whether a key is held. Elsewhere a running
    // ability blocks keyed walking instead.
    reset_abil_engine();
  } else if (g_abil_running) {
    return;
  }
  if (g_teleport_countdown > 0 || (is_combat() && game_is_busy()) || g_cutscene_mode) return;
  if (g_ui_state != kUiNone && g_ui_state != kUiTargetSpaceLetters) return;
  // One moving party member holds everything back, so a held key cannot give a new order before
  // the last step is finished.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot) && char_is_moving(g_chars[slot])) return;
  const int16_t walker = is_combat() ? g_cur_actor : first_active_pc();
  if (!char_slot(walker)) return;
  if (is_combat() && (!party_slot(walker) || g_chars[walker].action_points < 1000)) return;

  const char_record& w = g_chars[walker];
  const location at = {w.pos.tile_x, w.pos.tile_y};
  const location target = keyed_step(at);
  if (target.x == at.x && target.y == at.y) {
    g_key_walk_repeat = 0;
    return;
  }
  if (g_ui_state == kUiTargetSpaceLetters) {
    // While a space is being aimed at, the held key moves nobody but still uses up its delay. If
    // it is still held when aiming ends, the next step comes without a wait.
    if (g_key_walk_repeat < kKeyRepeatDelay) ++g_key_walk_repeat;
    return;
  }
  if (!can_cross_edge(at.x, at.y, target.x, target.y)) return;
  // The first call steps at once and sets the count to 1. The next 14 calls raise it to 15 without
  // a step, and from then on each call that gets this far steps. A step across a blocked edge
  // returns above and leaves the count alone.
  if (g_key_walk_repeat == 0) {
    g_key_walk_repeat = 1;
  } else if (g_key_walk_repeat < kKeyRepeatDelay) {
    ++g_key_walk_repeat;
    return;
  }
  const int32_t cx = target.x * 256 + 128, cy = target.y * 256 + 128;
  const int16_t who = who_blocks_step(target);
  if (who >= 0) {
    // Walking into something is treated as a click on it. The screen point can be 0, 0 because the
    // target is already known.
    act_at_map_spot(who, 0, 0, cx, cy);
    return;
  }
  if (moved_out(walker)) {
    log_cannot_move();
    return;
  }
  // More than 4 squares is the same limit as kRecentreDistance in select_active_char.
  if (chebyshev_dist(at.x, at.y, g_camera_tile.x, g_camera_tile.y) > 4) {
    const location c = box_centre(w.pos.box);
    center_view_on(c.x, c.y);
  }
  g_move_preview_target = -1;
  g_move_preview_tile.x = -1;
  g_move_preview_len = -1;
  order_move_to(1, target.x, target.y);
}

// ---- Targets by letter ------------------------------------------------------------------------

void build_target_letters(int16_t kind) {
  // Clearing comes first, so outdoors, without a viewer or for a kind other than 0 and 1 the list
  // ends up empty. Letters follow slot order, not distance, and targets beyond the twenty-sixth
  // get none.
  for (int16_t& who : g_target_letters) who = -1;
  if (outdoors()) return;
  int16_t viewer = first_active_pc();
  if (is_combat() && party_slot(g_cur_actor)) {
    const char_record& c = g_chars[g_cur_actor];
    // In combat the reach is measured from the party member whose turn it is, unless that record
    // is empty or its health is below zero; then the first active member is used.
    if (c.health >= 0 && c.creature_type >= 0) viewer = g_cur_actor;
  }
  if (!char_slot(viewer)) return;
  const location at = {g_chars[viewer].pos.tile_x, g_chars[viewer].pos.tile_y};
  int n = 0;
  if (kind == 0) {
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots && n < kTargetLetters; ++slot) {
      const char_record& c = g_chars[slot];
      if (!char_slot_used(slot) || c.pos.level != g_party.cur_level) continue;
      if (chebyshev_dist(at.x, at.y, c.pos.tile_x, c.pos.tile_y) > kLetterCreatureReach) continue;
      if (box_is_visible(0, c.pos.box)) g_target_letters[n++] = slot;
    }
  } else if (kind == 1) {
    for (int16_t i = 0; i < kMapObjects && n < kTargetLetters; ++i) {
      const map_object_record& obj = g_map_objects[i];
      if (!object_present(obj) || !object_is_usable(obj) || obj.destroyed != 0) continue;
      // This limit excludes its own value, whereas the creature limit above includes 12. The two
      // kinds also use different distance functions.
      if (fast_dist(at.x, at.y, obj.pos.tile_x, obj.pos.tile_y) >= kLetterObjectReach) continue;
      if (object_in_view(obj)) g_target_letters[n++] = static_cast<int16_t>(kWhoObjectBase + i);
    }
  }
}

// ---- The active character ---------------------------------------------------------------------

bool select_active_char(int16_t slot, int16_t recentre) {
  // Returns whether the slot is active afterwards. A slot that is already active succeeds without
  // further checks and without moving the camera.
  if (!char_slot(slot)) return false;
  if (slot == g_active_char) {
    if (party_slot(slot)) follow_selected_char();
    return true;
  }
  if (!is_player_controlled(slot)) return false;
  const char_record& c = g_chars[slot];
  // A member with this mark cannot be selected until reactivate_party_member clears it.
  if (party_slot(slot) && c.acted_mark >= 1) return false;
  g_active_char = slot;
  // The request to recentre counts only in town with no modal screen open, and only when the
  // member is at least 5 squares from the camera.
  if (g_game_mode == kModeTown && party_slot(slot) && !is_modal_screen_open() && recentre &&
      chebyshev_dist(c.pos.tile_x, c.pos.tile_y, g_camera_tile.x, g_camera_tile.y) >=
          kRecentreDistance) {
    const location centre = box_centre(c.pos.box);
    center_view_on(centre.x, centre.y);
  }
  if (party_slot(slot)) follow_selected_char();
  return true;
}

void select_leader_char() { select_active_char(first_active_pc(), 1); }

void revalidate_active_char() {
  // If there is no active member to fall back on, select_active_char refuses the negative slot and
  // the old selection stays.
  if (char_slot(g_active_char) && char_cannot_act(g_chars[g_active_char]))
    select_active_char(first_active_pc(), 0);
  if (!is_player_controlled(g_active_char)) select_active_char(first_active_pc(), 0);
}

void reselect_active_char(int16_t follow) {
  const int16_t leader = first_active_pc();
  if (leader < 0) return;
  // The leader is made active before the combat actor is tried, so a refused actor still leaves a
  // valid selection.
  select_active_char(leader, 0);
  int16_t chosen = leader;
  if (is_combat()) {
    chosen = char_slot_ok(g_cur_actor) ? g_cur_actor : leader;
    select_active_char(chosen, 0);
  }
  if (follow) center_view_on_pc(chosen);
}

void reactivate_party_member(int16_t slot) {
  if (!party_slot(slot)) return;
  char_record& c = g_chars[slot];
  if (c.acted_mark != 0) {
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "%.20s is active again.", c.name);
    add_log_message(line, kLogOrdinary);
    c.acted_mark = 0;
  }
  // This runs for any party slot, even when no mark was set, so callers can rely on the active
  // character having been checked again.
  revalidate_active_char();
}

// ---- Slot counts --------------------------------------------------------------------------------

void reset_slot_counts() {
  // Full counts are the cautious setting: loops visit empty slots too, but miss nothing.
  g_char_slot_count = kCharSlots;
  g_object_slot_count = kMapObjects;
  g_floor_item_slot_count = kFloorItems;
  g_effect_slot_count = kEffects;
}

void update_slot_counts() {
  // Each count is the highest used index plus one, not the number in use: with slots 0, 3 and 7
  // filled it is 8, so loops must still skip gaps. Outdoors only the party and vehicle slots are
  // considered.
  const int16_t chars = outdoors() ? kPartySlots : kCharSlots;
  g_char_slot_count = 0;
  for (int16_t slot = 0; slot < chars; ++slot)
    if (char_slot_ok(slot)) g_char_slot_count = static_cast<int16_t>(slot + 1);
  const int16_t objects = outdoors() ? kVehicleSlots : kMapObjects;
  g_object_slot_count = 0;
  for (int16_t i = 0; i < objects; ++i)
    if (object_ok(g_map_objects[i])) g_object_slot_count = static_cast<int16_t>(i + 1);
  g_floor_item_slot_count = 0;
  for (int16_t i = 0; i < kFloorItems; ++i)
    if (g_floor_items[i].item_type >= 0) g_floor_item_slot_count = static_cast<int16_t>(i + 1);
  g_effect_slot_count = 0;
  for (int16_t i = 0; i < kEffects; ++i)
    if (g_effects[i].kind >= 0) g_effect_slot_count = static_cast<int16_t>(i + 1);
}

KEEP_SESSION_STATE(g_end_turn_hint_shown, g_char_slot_count, g_effect_slot_count,
                   g_floor_item_slot_count, g_hover_tile, g_key_walk_repeat, g_object_slot_count,
                   g_target_letters);
