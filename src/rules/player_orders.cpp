// The orders a party member carries out on the map (use an object, talk to or use a pending
// ability on a character, attack a creature), each walking there first when out of reach and
// finished by the same call when the walk ends; who is under the player's control, who is
// hostile to the party, and how a creature and its companions turn on an attacker.
#include "rules/player_orders.h"

#include <cstdlib>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/monster_ai.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/char_actions.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/inventory.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/utilities.h"
#include "world/who.h"

namespace {

// Values of action_state. Each A/B pair is accepted alike wherever it is tested here. 12 marks an
// object order whose path is still being looked for, and becomes 5 once the walk has started.
constexpr int16_t kStateUseObjectA = 5;
constexpr int16_t kStateUseObjectB = 6;
constexpr int16_t kStateToCharA = 7;
constexpr int16_t kStateToCharB = 8;
constexpr int16_t kStateObjectPending = 12;
constexpr int16_t kStateTalk = 15;
constexpr int16_t kStateAbility = 16;
// Limits for the gap between two bounding boxes, except kPartyNearObject, which is compared with
// party_dist.
constexpr int32_t kObjectReach = 256;
constexpr int32_t kPartyNearObject = 320;
constexpr int32_t kAngerSpread = 2048;
// States to run in the target's own script, unrelated to the action_state values above.
constexpr int16_t kTalkState = 110;
constexpr int16_t kUseState = 100;

void drop_ability() {
  g_abil_in_use = 0;
  reset_abil_engine();
}

// Uses the object: boarding a free boat, its script, a push, or its contents. True when its
// script handled the use.
bool use_it(int16_t c, int16_t o) {
  // The first case that applies wins: a boat is boarded without asking its script, and a script
  // that accepts the use prevents both the push and the opening of the contents.
  map_object_record& obj = g_map_objects[o];
  if (object_is_boat(obj) && obj.memory_cells[0] == 0) {
    board_boat(o);
    return false;
  }
  if (run_object_script_state(o, kUseState)) return true;
  const int16_t type = obj.object_type;
  // The type indexes g_object_defs, so its range is tested first; a type outside the table falls
  // through to the contents.
  if (type >= 0 && type < kNumObjectDefs && g_object_defs[type].part_of_terrain == 2) {
    // The push is reckoned from the pusher's square, not necessarily from that of c, who stands in
    // only when the preferred slot is invalid.
    int16_t pusher = g_game_mode == kModeTown ? first_party_group_member() : g_cur_actor;
    if (!char_slot_ok(pusher)) pusher = c;
    push_object(obj, g_chars[pusher].pos.tile_x, g_chars[pusher].pos.tile_y);
    return false;
  }
  const int16_t viewer = g_game_mode == kModeTown && char_slot_ok(g_active_char) ? g_active_char : c;
  g_feedback.open_container(viewer, obj.pos.x, obj.pos.y);
  return false;
}

}  // namespace

bool is_player_controlled(int16_t c) {
  if (c < 0 || c >= kCharSlots || g_chars[c].creature_type < 0) return false;
  const char_record& ch = g_chars[c];
  const bool combat = is_combat();
  if (c < kPartySlots)
    return !combat || (ch.statuses[kStatusCharmed] <= 0 && ch.statuses[kStatusTerrified] <= 0);
  // Other creatures qualify by attitude: below 2 in combat, below 3 in town. Attitude 2 thus obeys
  // in town until a fight starts, and outdoors none does.
  if (combat) return ch.attitude < 2;
  return g_game_mode == kModeTown && ch.attitude < 3;
}

bool is_hostile_to_party(int16_t c) {
  if (c < 0 || c >= kCharSlots) return false;
  const char_record& ch = g_chars[c];
  const bool charmed = ch.statuses[kStatusCharmed] > 0;
  // Charm reverses the sides at both ends: attitude 3 is hostile only while charmed, 10 only while
  // not. 4 is not hostile either way, and 5 to 9 are hostile either way.
  if (ch.attitude == 4) return false;
  if (ch.attitude < 4 && !charmed) return false;
  if (ch.attitude >= 10 && charmed) return false;
  return true;
}

// Turns the creature on the aggressor, then recurses into companions that share its former
// attitude, have no foe yet, and are near and in sight. Distance is measured from the creature
// just angered, so anger can pass along a chain well beyond kAngerSpread from the first one.
void anger_char_at(int16_t creature, int16_t aggressor) {
  if (aggressor < 0 || aggressor >= kCharSlots || creature < kPartySlots ||
      creature >= kCharSlots)
    return;
  char_record& ch = g_chars[creature];
  // Kept because the next line may overwrite it: companions are matched on the old attitude. With
  // 3 turning into 10, the others still at 3 are the ones to rouse.
  const int16_t before = ch.attitude;
  if (g_chars[aggressor].attitude < 4 && before < 4) ch.attitude = 10;
  ch.friend_target = -1;
  // Must be set before the loop below. A creature with a foe is skipped there, which stops two
  // companions from angering each other without end.
  ch.foe_target = aggressor;
  add_threat(creature, aggressor, static_cast<int16_t>(5 + get_ran(1, 0, 7)));
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    if (slot == creature || !char_slot_present(slot)) continue;
    const char_record& other = g_chars[slot];
    if (other.attitude != before || other.foe_target >= 0) continue;
    if (world_rect_gap(ch.pos.box, other.pos.box) > kAngerSpread) continue;
    if (!char_can_see_rect(ch, other.pos.box)) continue;
    anger_char_at(slot, aggressor);
  }
}

// Drops the path and returns the action_state from before the stop. The state is cleared only for
// a moving character; another state stays for the caller to replace.
int16_t stop_char_action(int16_t c) {
  if (c < 0 || c >= kCharSlots) return 0;
  char_record& ch = g_chars[c];
  const int16_t previous = ch.action_state;
  ch.path_index = -1;
  reset_anim(ch.anim);
  if (char_is_moving(ch)) ch.action_state = 0;
  return previous;
}

// Called once to give the order and again as the walk proceeds; action_state together with
// friend_target tells the two apart. False covers a walk started or still under way as well as a
// failure, so it doesn't mean the order was refused.
bool use_map_object(int16_t c, int16_t o) {
  if (c < 0 || c >= kCharSlots || g_chars[c].health < 0 || !object_index_ok(o)) return false;
  char_record& ch = g_chars[c];
  if (g_party.boat_in_use > 0) {
    if (g_party.boat_in_use == o)
      leave_boat();
    else
      add_log_message("Use Object: You can't use this when you're in a boat.", kLogRefusal);
    return true;
  }
  const map_object_record& obj = g_map_objects[o];
  const int32_t gap = world_rect_gap(obj.pos.box, ch.pos.box);
  // The target must match too: a character walking to one object and ordered to another starts
  // afresh.
  const bool arriving =
      (ch.action_state == kStateUseObjectA || ch.action_state == kStateUseObjectB ||
       ch.action_state == kStateObjectPending) &&
      ch.friend_target == kWhoObjectBase + o;
  if (arriving && ch.path_index >= 0) return false;
  // The object may have been destroyed during the walk; then nothing is used, but the order still
  // ends and the turn passes. A walk that ended out of reach falls through and is tried again as a
  // new order.
  if (arriving && gap < kObjectReach) {
    if (!obj.destroyed && use_it(c, o)) g_feedback.reselect_active_char(0);
    ch.action_state = 0;
    g_turn_passed = 1;
    return true;
  }
  stop_char_action(c);
  ch.friend_target = static_cast<int16_t>(kWhoObjectBase + o);
  // In town it is enough that the party is near the object, even when this character is not.
  if (gap >= kObjectReach &&
      !(g_game_mode == kModeTown && party_dist(obj.pos.x, obj.pos.y) < kPartyNearObject)) {
    ch.action_state = kStateObjectPending;
    if (move_next_to_target(static_cast<int16_t>(kWhoObjectBase + o), c, 0)) {
      ch.action_state = kStateUseObjectA;
      return false;
    }
    ch.action_state = 0;
    ch.friend_target = -1;
    add_log_message("Use Object: You can't get there.", kLogRefusal);
    if (ch.health > 0) reset_anim(ch.anim);
    return false;
  }
  use_it(c, o);
  ch.action_state = 0;
  return true;
}

// Returns true only when a walk has been started. An order carried out at once, one finished on
// arrival and a refusal all give false.
bool interact_with_char(int16_t c, int16_t t, int16_t order) {
  if (!char_slot_ok(t) || c < 0 || c >= kCharSlots || g_chars[c].health < 0) return false;
  if (order != kStateTalk && order != kStateAbility) return false;
  char_record& ch = g_chars[c];
  const char_record& target = g_chars[t];
  bool ability;
  // On the way the pending ability decides, not the order argument. Outdoors that ability is
  // dropped first.
  if (char_is_moving(ch)) {
    if (g_game_mode == kModeOutdoors) drop_ability();
    ability = g_abil_in_use != 0;
  } else {
    ability = order == kStateAbility;
  }
  // Reach by case: a party member reaches 1600 to a creature of attitude 10 or more, 3904 to a
  // milder one, and 3904 + 2304 = 6208 to a fellow member whose attitude is below 10. Other
  // creatures keep 1600.
  int32_t reach = 1600;
  if (c < kPartySlots) {
    const int32_t friendly = target.attitude < 10 ? 2304 : 0;
    if (t < kPartySlots)
      reach = 3904 + friendly;
    else if (friendly)
      reach = 3904;
  }
  int32_t gap = world_rect_gap(ch.pos.box, target.pos.box);
  const int16_t state = ch.action_state;
  if ((state == kStateToCharA || state == kStateToCharB || state == kStateTalk ||
       state == kStateAbility) &&
      ch.friend_target == t) {
    if (state == kStateToCharA || state == kStateToCharB) {
      // Still too far: the walk goes on untouched. Once within reach it is cut short and the state
      // changes to the one that the next test carries out.
      if (gap > reach) return false;
      ch.path_index = -1;
      ch.action_state = ability ? kStateAbility : kStateTalk;
    }
    if (gap <= reach) {
      if (ch.action_state == kStateTalk) {
        // The target's attitude is looked at again, since it may have turned during the walk; talk
        // then ends without running its script.
        if (target.attitude < 10) run_char_script_state(t, kTalkState);
        reset_char_action(ch);
      } else {
        set_abil_target_char(t);
        start_abil_action(c);
      }
      return false;
    }
  }
  stop_char_action(c);
  ch.friend_target = t;
  ch.action_state = order;
  gap = world_rect_gap(ch.pos.box, target.pos.box);
  if (gap > reach) {
    bool started;
    // Talk first tries for a place near the target's square, and walks right up to the target only
    // if that fails.
    if (order == kStateTalk)
      started = move_char_near_loc(c, 1, target.pos.tile_x, target.pos.tile_y) ||
                move_next_to_target(t, c, 0);
    else
      started = approach_to_use_abil(ability_used < 0 ? 0 : ability_used, c, t);
    if (started) return true;
    ch.friend_target = -1;
    reset_char_action(ch);
    drop_ability();
    return false;
  }
  if (order == kStateTalk) {
    run_char_script_state(t, kTalkState);
    reset_char_action(ch);
  } else {
    set_abil_target_char(t);
    start_abil_action(c);
  }
  return false;
}

// Each refusal must come before continue_attack, which is reached with the user, slot, ability and
// target set. Too few action points (under 1000) or an action in progress end the call without a
// message.
void attack_char(int16_t c, int16_t t) {
  if (c < 0 || c >= kCharSlots || !char_slot_present(t)) return;
  char_record& ch = g_chars[c];
  const char_record& target = g_chars[t];
  if (ch.creature_type < 0 || ch.health < 0 || target.health < 0 || ch.action_points < 1000)
    return;
  if (!is_player_controlled(c)) {
    add_log_message("Attack: This character is not currently under your control.", kLogRefusal);
    return;
  }
  if (char_doing_action(ch)) return;
  if (g_abil_in_use) drop_ability();
  stop_char_action(c);
  ch.foe_target = t;
  // Any nonzero attack mode counts as missile, so mode is also a valid choice between the two
  // attack slots.
  const int16_t mode = ch.attack_mode == 0 ? 0 : 1;
  const bool next_to = chebyshev_dist(ch.pos.tile_x, ch.pos.tile_y, target.pos.tile_x,
                                      target.pos.tile_y) == 1;
  if (c < kPartySlots) {
    if (mode == 0 && ch.items[kWeaponSlot].item_type < 0) {
      add_log_message("Attack: You need to have a weapon equipped to attack this foe.",
                      kLogRefusal);
      return;
    }
    if (mode == 1 && ch.items[kMissileSlot].item_type < 0) {
      add_log_message("Attack: You need to have a missile weapon equipped to attack this foe.",
                      kLogRefusal);
      return;
    }
  }
  const int16_t ability = get_abil_slot_ability(mode, c);
  if (ability < 0) {
    add_log_message("Attack: You need to have a weapon equipped to attack this foe.", kLogRefusal);
    return;
  }
  // Heights matter only for melee between neighbours, diagonals included: 2 against 3 can be
  // struck, 2 against 4 cannot.
  if (mode == 0 && next_to &&
      std::abs(get_height_at(ch.pos.tile_x, ch.pos.tile_y) -
               get_height_at(target.pos.tile_x, target.pos.tile_y)) > 1) {
    add_log_message("Attack: You can't reach this foe with your melee attack.", kLogRefusal);
    return;
  }
  // The engine is cleared before the new attack's user, slot, ability and target are entered. From
  // here on a refusal has to call drop_ability, because the in-use flag is already up.
  reset_abil_engine();
  g_abil_in_use = 1;
  set_abil_user(c);
  if (mode == 1 && next_to && ability < kNumAbilityDefs && g_ability_defs[ability].abil_type == 2) {
    add_log_message(
        "You can't use this missile against a foe who is next to you. Switch to a melee weapon.",
        kLogRefusal);
    drop_ability();
    return;
  }
  g_abil_slot_used = mode;
  ability_used = ability;
  set_abil_target_char(t);
  if (t >= kFirstCreatureSlot) anger_char_at(t, g_cur_actor);
  continue_attack(c);
}
