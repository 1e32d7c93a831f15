// The built-in functions. Each family dispatches by number through a constexpr table (at the end
// of this file), one entry per function: the handler and where the function may be called. The
// handlers get the calling script, the line and the arguments; the few refusals they make go
// through call_error, which logs the family's message and flags the script.
#include "script/builtins.h"

#include <algorithm>
#include <string_view>

#include "encounters/party_actions.h"
#include "rules/ability_nodes.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/damage.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/function_tables.h"
#include "script/interpreter.h"
#include "script/keyword_tables.h"
#include "script/script_object.h"
#include "shell/camera.h"
#include "ui/message_log.h"
#include "ui/screens.h"
#include "world/calendar.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/who.h"

namespace {

// ---- The call and its refusals ----

struct builtin_call {
  // A reference to the caller's own script, so an error flag set while handling the call is seen
  // by whoever runs that script.
  script_object& script;
  int16_t line;
  // The script's arguments in order. A family with fewer than three leaves the rest at 0.
  int16_t a, b, c;
  // The text stops just before the line number, which script_error appends together with the full
  // stop.
  const char* family_error;  // the family's " Error: Function call error (...) in line "
};

using builtin_handler = int16_t (*)(builtin_call&);

// Where a function may be called, and how a call elsewhere is refused.
enum class scope : uint8_t {
  anywhere,
  creature_or_object,  // elsewhere the creature/object-only message and 0
  creature_only,       // elsewhere the creature-only message and 0
  town_scripts,        // elsewhere the family's call error and -1
  dialogue_scripts,
  object_scripts,
  // Admits the same scripts as creature_only. Only the refusal differs: the family's call error
  // and -1 here, the creature-only message and 0 there.
  creature_scripts,
  not_town_scripts,
};

// One row of a dispatch table. The row's index is the function number. An empty name marks a
// number without a name, and a null handler a number that cannot be called.
struct builtin_entry {
  std::string_view name;  // the same as the name table's entry of this number
  builtin_handler handler;
  scope where;
};

// "<script><text><line>." with kind 0, and the script flagged.
void script_error(script_object& s, const char* text, int16_t line) {
  add_log_message_num(s.name, text, "", "", line, ".");
  // The flag is what tells a failed call from a good one, since the values returned on refusal, 0
  // and -1, are also ordinary answers of many functions.
  s.error = 1;
}

// Returns -1 so that a handler can refuse in one statement, return call_error(call), after which
// it does no more work.
int16_t call_error(builtin_call& call) {
  script_error(call.script, call.family_error, call.line);
  return -1;
}

// Answers only whether this kind of script may call. How a refusal is worded and which value it
// gives is settled in dispatch, so a new scope needs a case here and perhaps a branch there.
bool allowed(scope where, int16_t kind) {
  switch (where) {
    case scope::anywhere:
      return true;
    case scope::creature_or_object:
      return kind == kScriptCreature || kind == kScriptObject;
    case scope::creature_only:
    case scope::creature_scripts:
      return kind == kScriptCreature;
    case scope::town_scripts:
      return kind == kScriptTown;
    case scope::dialogue_scripts:
      return kind == kScriptDialogue;
    case scope::object_scripts:
      return kind == kScriptObject;
    case scope::not_town_scripts:
      return kind != kScriptTown;
  }
  // Reached only by a value outside the enum, which is refused.
  return false;
}

// The common path of all four families: check the number, then the handler, then the scope, and
// only then run the handler. The table size comes from the array type, so the bound follows the
// table.
template <size_t N>
int16_t dispatch(const builtin_entry (&table)[N], int16_t number, builtin_call& call) {
  // The order of the tests matters, because the table may be indexed only after both bounds have
  // held. Trinary number 1, middle_num, passes the bounds but has no handler and ends as a call
  // error.
  if (number < 0 || number >= static_cast<int16_t>(N) || table[number].handler == nullptr)
    return call_error(call);
  const builtin_entry& entry = table[number];
  // Two scopes have their own message and answer 0, which a script can read as a plain no. The
  // remaining ones fall through to the family's error and -1.
  if (!allowed(entry.where, call.script.kind)) {
    if (entry.where == scope::creature_or_object) {
      script_error(call.script, " Error: Creature/object-only function in line ", call.line);
      return 0;
    }
    if (entry.where == scope::creature_only) {
      script_error(call.script, " Error: Creature-only function in line ", call.line);
      return 0;
    }
    return call_error(call);
  }
  return entry.handler(call);
}

// ---- Who the arguments name ----

constexpr int16_t kMe = -1;
// Who arguments from 30000 up name groups: 30000 is group 0 and 30005 is group 5. Character ids
// must stay below this value to be reachable.
constexpr int16_t kGroupBase = 30000;

bool is_creature_script(const builtin_call& call) { return call.script.kind == kScriptCreature; }

// The character slot a who argument names: -1 the script's owner, else the character with that
// world id; -1 when there is none.
int16_t who_slot(const builtin_call& call, int16_t who) {
  // The owner number is taken as a character slot and must pass char_slot_ok, so an owner that
  // fails that test counts as nobody.
  if (who == kMe) return char_slot_ok(call.script.owner) ? call.script.owner : -1;
  return find_char_by_id(who);
}

// The map-object slot an object argument names: -1 the script's owner, else the object with
// that id; -1 when there is none.
int16_t object_slot(const builtin_call& call, int16_t id) {
  if (id == kMe) {
    const int16_t owner = call.script.owner;
    // A map object counts as existing when its object_type is not negative. An owner whose slot is
    // empty therefore gives -1, like an unknown id.
    return owner >= 0 && owner < kMapObjects && g_map_objects[owner].object_type >= 0 ? owner
                                                                                     : -1;
  }
  // Object ids are unsigned, while script values are signed, so the cast turns -2 into 65534. The
  // value -1 never gets here, as it means the script's owner.
  return find_object_by_id(static_cast<uint16_t>(id));
}

// Runs fn(slot) for who, or for each present member of group who - 30000; the last result, or
// none_found when nobody was named.
template <typename Fn>
int16_t for_who_or_group(const builtin_call& call, int16_t who, int16_t none_found, Fn fn) {
  // Below 30000 at most one character is meant, and the callback runs once or not at all.
  if (who < kGroupBase) {
    const int16_t slot = who_slot(call, who);
    return slot < 0 ? none_found : fn(slot);
  }
  // Each present member is acted on, but only the last one's answer survives: if three members
  // answer 0, 0 and 1, the script gets 1. Handlers that start walks rely on the callback running
  // for all of them.
  int16_t result = none_found;
  const int16_t group = static_cast<int16_t>(who - kGroupBase);
  for (int16_t member = 0; member < kGroupMembers; ++member) {
    const int16_t slot = get_group_member(group, member);
    // Member places that hold nobody are skipped and leave the previous answer standing.
    if (slot >= 0) result = fn(slot);
  }
  return result;
}

// A field of the character who names, or missing when there is none.
template <typename Field>
int16_t char_field(const builtin_call& call, int16_t who, int16_t missing, Field field) {
  // The fallback is passed in because it differs by function: 0 for health, 1 for level, -1 for a
  // group.
  const int16_t slot = who_slot(call, who);
  return slot < 0 ? missing : field(g_chars[slot]);
}

// The map object the script's owner number names (the owner of an object script; other kinds
// read the object of that index), or null.
map_object_record* owner_object(const builtin_call& call) {
  const int16_t owner = call.script.owner;
  return owner >= 0 && owner < kMapObjects ? &g_map_objects[owner] : nullptr;
}

// The script's owner: the creature of a creature script, else the map object of its owner
// number. Its tile, world position and box.
const pos_record* my_pos(const builtin_call& call) {
  const int16_t owner = call.script.owner;
  // A creature script never falls back to a map object here. If its owner number is out of range
  // the answer is null, and callers must test for that.
  if (is_creature_script(call))
    return owner >= 0 && owner < kCharSlots ? &g_chars[owner].pos : nullptr;
  const map_object_record* obj = owner_object(call);
  return obj ? &obj->pos : nullptr;
}

char_record* my_char(const builtin_call& call) {
  const int16_t owner = call.script.owner;
  // Null for every script that is not a creature's. Several functions use this as their test: a
  // record means creature, null means try the map object.
  return is_creature_script(call) && owner >= 0 && owner < kCharSlots ? &g_chars[owner] : nullptr;
}

int16_t world_id_of(int16_t slot) {
  // Accepts -1 as well, so the slot a search returns can be passed in without a check and becomes
  // the script's -1 for nobody.
  return slot >= 0 && slot < kCharSlots ? g_chars[slot].world_id : -1;
}

// Straight-line distance in tiles between two characters' tiles, or a tile.
int16_t tile_dist(const pos_record& a, int32_t x, int32_t y) {
  // Distances are computed from tile numbers, not world positions, and clamped because a script
  // value has only 16 bits.
  return clamp_to_short(euclid_dist(a.tile_x, a.tile_y, x, y));
}

int16_t truth(bool value) { return value ? 1 : 0; }

// ---- No-parameter functions ----

int16_t fn_difficulty(builtin_call&) { return g_party.difficulty; }
int16_t fn_current_unlock_strength(builtin_call&) { return g_unlock_strength; }

// Slots 0..7 are drawn until a present one comes up; -1 when none is there to come up.
int16_t fn_random_party_member(builtin_call&) {
  // The party is scanned first because the drawing loop below has no other way out: with all slots
  // empty it would never end.
  bool any = false;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) any = any || char_slot_present(slot);
  if (!any) return -1;
  for (;;) {
    // Draws that hit an empty or absent slot are thrown away and repeated. The result is a world
    // id, the form that other functions take as a who argument.
    const int16_t slot = get_ran(1, 0, kPartySlots - 1);
    if (char_slot_present(slot)) return g_chars[slot].world_id;
  }
}

int16_t fn_is_town(builtin_call&) { return truth(g_game_mode == kModeTown); }
int16_t fn_is_combat(builtin_call&) { return truth(is_combat()); }
int16_t fn_get_crime_level(builtin_call&) {
  const int16_t zone = g_party.cur_zone;
  // Outside the numbered towns there is no crime record to index, and the level reads 0.
  return zone >= 0 && zone < kPartyTowns ? g_party.town_crime[zone] : 0;
}
int16_t fn_coins_amount(builtin_call&) { return static_cast<int16_t>(g_party.coins); }
int16_t fn_get_current_tick(builtin_call&) { return g_party.step_count; }
int16_t fn_current_personality(builtin_call&) { return g_talk_personality; }
int16_t fn_revive_party(builtin_call&) { return truth(rest_party()); }

int16_t fn_dist_to_party(builtin_call& call) {
  const pos_record* pos = my_pos(call);
  // A tile is 256 world units wide, so a distance of 768 is reported as 3. It is measured to the
  // owner's box rather than to its centre.
  return pos ? clamp_to_short(party_dist_to_rect(pos->box) / 256) : 0;
}

int16_t fn_am_i_doing_action(builtin_call& call) {
  if (const char_record* ch = my_char(call)) return truth(char_doing_action(*ch));
  const map_object_record* obj = owner_object(call);
  // A map object is busy while its animation type is not 0. Without an object the answer is 0.
  return truth(obj && obj->anim.type != 0);
}

int16_t fn_my_current_message(builtin_call& call) {
  if (const char_record* ch = my_char(call)) return ch->message;
  const map_object_record* obj = owner_object(call);
  return obj ? obj->message : -1;
}

int16_t fn_my_id(builtin_call& call) {
  if (const char_record* ch = my_char(call)) return ch->world_id;
  const map_object_record* obj = owner_object(call);
  // An object id above 32767 comes out negative, for example 40000 as -25536. object_slot's
  // unsigned cast turns it back, so the value can still be handed to other functions.
  return obj ? static_cast<int16_t>(obj->id) : -1;
}

int16_t fn_my_loc_x(builtin_call& call) {
  const pos_record* pos = my_pos(call);
  return pos ? static_cast<int16_t>(pos->tile_x) : 0;
}
int16_t fn_my_loc_y(builtin_call& call) {
  const pos_record* pos = my_pos(call);
  return pos ? static_cast<int16_t>(pos->tile_y) : 0;
}

int16_t fn_num_party_uncharmed(builtin_call&) {
  int16_t count = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const int16_t* s = g_chars[slot].statuses;
    // All four of these statuses must be 0 for a member to be counted; a single one that is set
    // leaves the member out.
    if (s[35] == 0 && s[36] == 0 && s[37] == 0 && s[38] == 0) ++count;
  }
  return count;
}

int16_t fn_is_out(builtin_call&) { return truth(g_game_mode == kModeOutdoors); }

// The creature-only functions read the script's creature; an owner number that names no slot
// (never so for a script the hosts run) answers none.
template <typename Read>
int16_t my_field(const builtin_call& call, int16_t none, Read read) {
  const char_record* me = my_char(call);
  return me ? read(*me) : none;
}

int16_t fn_target_ok(builtin_call& call) {
  const int16_t owner = call.script.owner;
  return my_field(call, 0, [owner](const char_record& me) {
    // The tests run from left to right: the boat first, then the slot, and only a usable slot is
    // passed to chars_are_enemies. A stored target that is no longer an enemy therefore fails
    // here, although get_target may still name it.
    return truth(g_party.boat_in_use == 0 && char_slot_ok(me.foe_target) &&
                 chars_are_enemies(me.foe_target, owner));
  });
}

int16_t fn_get_target(builtin_call& call) {
  return my_field(call, -1, [](const char_record& me) {
    return char_slot_ok(me.foe_target) ? g_chars[me.foe_target].world_id : int16_t{-1};
  });
}

int16_t fn_my_group(builtin_call& call) {
  return my_field(call, -1, [](const char_record& me) { return what_group_in(me.world_id); });
}

int16_t fn_my_dist_from_start(builtin_call& call) {
  return my_field(call, 0, [](const char_record& me) {
    return clamp_to_short(
        fast_dist(me.pos.tile_x, me.pos.tile_y, me.start_loc.x, me.start_loc.y));
  });
}

int16_t fn_friendly_target_ok(builtin_call& call) {
  return my_field(call, 0,
                  [](const char_record& me) { return truth(char_slot_ok(me.friend_target)); });
}
int16_t fn_who_shot_me(builtin_call& call) {
  return my_field(call, -1, [](const char_record& me) { return world_id_of(me.last_attacker); });
}
int16_t fn_my_ap(builtin_call& call) {
  return my_field(call, 10, [](const char_record& me) {
    // Action points are stored in thousandths and cut down to whole points, so 4500 reads as 4.
    // Out of combat the answer is a constant 10, which lets a script's test for enough points
    // pass.
    return is_combat() ? static_cast<int16_t>(me.action_points / 1000) : int16_t{10};
  });
}
int16_t fn_get_friend_target(builtin_call& call) {
  // Only the range of the slot is checked here. Whether the friend is still usable is what
  // friendly_target_ok answers, so a script should ask that first.
  return my_field(call, -1, [](const char_record& me) { return world_id_of(me.friend_target); });
}

int16_t fn_which_town(builtin_call&) { return g_party.cur_zone; }
int16_t fn_average_level(builtin_call&) { return mean_party_level(); }
int16_t fn_cutscene_can_proceed(builtin_call&) { return truth(!visible_thing_is_moving()); }

int16_t fn_a_pc_is_dead(builtin_call&) {
  // A slot with no creature type was never filled and does not count as a death. A filled slot
  // whose record fails char_record_ok does.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (g_chars[slot].creature_type >= 0 && !char_record_ok(g_chars[slot])) return 1;
  return 0;
}

int16_t fn_on_which_layer(builtin_call&) { return g_party.cur_level; }
int16_t fn_get_summoned_char_id(builtin_call&) { return g_last_summoned; }
int16_t fn_is_talking(builtin_call&) { return truth(is_talking()); }

int16_t fn_most_frail_pc(builtin_call&) {
  int16_t best = 0;
  int32_t best_value = 0;
  bool found = false;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    // The lowest product wins. Health 43 with 30 percent gives 10 * 70 = 700, and health 40 with
    // 20 percent gives 10 * 80 = 800, so the first is picked. The division drops the remainder, so
    // health below 4 counts as 0.
    const int32_t value =
        (g_chars[slot].health / 4) * (100 - static_cast<int32_t>(damage_taken_pct(slot, 0)));
    // The found flag makes the first present member the starting choice whatever its value, since
    // best_value begins at 0 and nothing positive would be below it. On a tie the lower slot
    // stays.
    if (!found || value < best_value) {
      best = slot;
      best_value = value;
      found = true;
    }
  }
  // This is a party slot number, not a world id; get_pc_id turns it into one. With nobody present
  // it is 0.
  return best;
}

int16_t fn_in_boat(builtin_call&) { return truth(g_party.boat_in_use > 0); }
int16_t fn_get_prestige(builtin_call&) { return g_party.reputation; }

// Stops at the first present member of the species. Absent members are left out even if their
// record is still filled.
int16_t species_present(int16_t species) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot) && get_char_species(g_chars[slot]) == species) return 1;
  return 0;
}
int16_t fn_kethri_present(builtin_call&) { return species_present(2); }
int16_t fn_saurk_present(builtin_call&) { return species_present(3); }
int16_t fn_party_take_food(builtin_call&) { return truth(party_take_food()); }

// ---- Unary functions ----

int16_t fn_char_ok(builtin_call& call) { return truth(who_slot(call, call.a) >= 0); }

int16_t fn_what_group_in(builtin_call& call) {
  return char_field(call, call.a, -1,
                    [](const char_record& ch) { return what_group_in(ch.world_id); });
}

int16_t fn_num_chars_in_group(builtin_call& call) { return num_chars_in_group(call.a); }

int16_t fn_get_attitude(builtin_call& call) {
  return char_field(call, call.a, 4, [](const char_record& ch) { return ch.attitude; });
}

int16_t fn_object_type(builtin_call& call) {
  const int16_t slot = object_slot(call, call.a);
  return slot < 0 ? 0 : g_map_objects[slot].object_type;
}

int16_t fn_creature_type(builtin_call& call) {
  // who_slot would read kMe as a character slot, which makes sense only when the owner is a
  // creature. Other scripts are refused here and must name a character by id.
  if (call.a == kMe && !is_creature_script(call)) return call_error(call);
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.creature_type; });
}

int16_t fn_has_spec_item(builtin_call& call) {
  if (call.a < 0 || call.a >= kSpecItems) return call_error(call);
  // A negative count is reported as 0, so a script can treat any positive answer as having the
  // item.
  return std::max<int16_t>(g_party.spec_items[call.a], 0);
}

int16_t fn_get_highest_stat(builtin_call& call) { return party_best_stat(call.a); }
int16_t fn_get_courage(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.courage; });
}
int16_t fn_get_strategy(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.strategy; });
}
int16_t fn_get_aggression(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.aggression; });
}

// A negative amount reads as a huge unsigned one, so it never pays.
int16_t fn_pay_coins(builtin_call& call) {
  // The 16-bit cast is what makes -1 read as 65535. Widening the value directly would keep it
  // negative, pass the test below and hand out coins.
  const uint16_t amount = static_cast<uint16_t>(call.a);
  if (g_party.coins < static_cast<int32_t>(amount)) return 0;
  // Coins are taken only after the test has passed, so a refused payment leaves the purse
  // untouched. A price of 0 counts as paid.
  change_coins(-static_cast<int32_t>(amount), 0);
  return 1;
}

int16_t fn_party_has_item(builtin_call& call) {
  // Both flags are 0: worn or not does not matter, and nothing is taken. party_has_item_equip
  // differs only in the first flag.
  return truth(find_party_item(call.a, 0, 0));
}

int16_t fn_take_all_of_item(builtin_call& call) {
  // A bound on the units one character can carry keeps a faulty removal from looping forever.
  constexpr int32_t kMostUnits = kCharItemSlots * 32768;
  int32_t taken = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    // Each successful call removes one unit, and the first failure ends this member's turn. The
    // bound is tested before the call, so no unit is removed without being counted.
    for (int32_t n = 0; n < kMostUnits && remove_char_item(false, g_chars[slot], call.a, true); ++n)
      ++taken;
  }
  // The total is kept in 32 bits and clamped at the end, so a very large haul does not wrap into a
  // negative answer.
  return clamp_to_short(taken);
}

int16_t fn_get_level(builtin_call& call) {
  return char_field(call, call.a, 1, [](const char_record& ch) { return ch.level; });
}

int16_t fn_return_summon_char(builtin_call&) {
  // The call is discouraged in the log but does not flag the script, which gets the same fixed
  // number each time.
  add_log_message("dont use return_summon_char", kLogRefusal);
  return 160;
}

int16_t fn_can_see_char(builtin_call& call) {
  const char_record* viewer = my_char(call);
  // The scope already admits only creature scripts, so this catches an owner number that names no
  // slot.
  if (viewer == nullptr) return 0;
  const char_record& me = *viewer;
  return for_who_or_group(call, call.a, 0, [&me](int16_t slot) {
    const char_record& target = g_chars[slot];
    // Two conditions must hold: a sight line to the target's box and at most 10 tiles between
    // them. char_can_see_char makes the same pair of tests with a limit of 16.
    return truth(char_can_see_rect(me, target.pos.box) &&
                 tile_dist(me.pos, target.pos.tile_x, target.pos.tile_y) <= 10);
  });
}

// The second argument, -1, means no summoner. summon_creature passes the calling creature's slot
// there instead.
int16_t fn_spawn_creature(builtin_call& call) { return truth(spawn_creature(call.a, -1)); }

int16_t fn_creature_on_obj(builtin_call& call) {
  const int16_t slot = object_slot(call, call.a);
  if (slot < 0) return call_error(call);
  const world_rect& box = g_map_objects[slot].pos.box;
  // Searches the object's whole box, so a creature that stands only partly on its tile can be
  // found. Nobody there gives -1 through world_id_of.
  return world_id_of(find_char_in_rect(box.top, box.left, box.bottom, box.right));
}

int16_t fn_party_has_item_equip(builtin_call& call) {
  return truth(find_party_item(call.a, 1, 0));
}

int16_t fn_get_memory_cell(builtin_call& call) {
  // A cell number out of range is an error, whereas an owner that names no object just reads as 0.
  if (call.a < 0 || call.a >= kCharMemoryCells) return call_error(call);
  if (const char_record* ch = my_char(call)) return ch->memory_cells[call.a];
  const map_object_record* obj = owner_object(call);
  // Scripts other than creature scripts read the object at their owner number, matching where
  // set_memory_cell writes.
  return obj ? obj->memory_cells[call.a] : 0;
}

int16_t fn_dist_to_char(builtin_call& call) {
  const pos_record* pos = my_pos(call);
  const int16_t slot = who_slot(call, call.a);
  // 10000 stands for nobody. It is large enough that a script's test for being close fails without
  // a separate check that the character exists.
  if (pos == nullptr || slot < 0) return 10000;
  return tile_dist(*pos, g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y);
}

// The nearest character of a kind within range a tiles: from the creature of a creature script,
// else from the map object of the owner number.
int16_t nearest_of(builtin_call& call, int16_t filter) {
  const int16_t owner = call.script.owner;
  int16_t slot = -1;
  // The character search starts from a slot and the object search from a record, hence the two
  // calls. If neither applies the slot stays -1 and the script gets -1.
  if (is_creature_script(call))
    slot = find_nearest_char(owner, call.a, filter);
  else if (owner >= 0 && owner < kMapObjects)
    slot = nearest_char_to_object(g_map_objects[owner], call.a, filter);
  return world_id_of(slot);
}
int16_t fn_get_nearest_char(builtin_call& call) { return nearest_of(call, 0); }
int16_t fn_get_nearest_good_char(builtin_call& call) { return nearest_of(call, 1); }
int16_t fn_get_nearest_evil_char(builtin_call& call) { return nearest_of(call, 2); }
int16_t fn_get_nearest_like_char(builtin_call& call) { return nearest_of(call, 3); }
int16_t fn_get_nearest_hate_char(builtin_call& call) { return nearest_of(call, 4); }
int16_t fn_get_nearest_party_char(builtin_call& call) { return nearest_of(call, 5); }

int16_t fn_summon_creature(builtin_call& call) {
  // The summoner is passed only when the script belongs to a creature. From any other script this
  // is the same call as spawn_creature.
  return truth(spawn_creature(call.a, is_creature_script(call) ? call.script.owner : -1));
}

int16_t fn_get_stat_total(builtin_call& call) { return party_stat_total(call.a); }

int16_t fn_get_quest_status(builtin_call& call) {
  // An unknown quest reads as status 0 without an error, unlike has_spec_item, which treats a bad
  // number as a faulty call.
  return call.a >= 0 && call.a < kQuests ? g_party.quest_status[call.a] : 0;
}

int16_t fn_get_attack_bonus(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.attack_bonus; });
}
int16_t fn_char_loc_x(builtin_call& call) {
  return char_field(call, call.a, 0,
                    [](const char_record& ch) { return static_cast<int16_t>(ch.pos.tile_x); });
}
int16_t fn_char_loc_y(builtin_call& call) {
  return char_field(call, call.a, 0,
                    [](const char_record& ch) { return static_cast<int16_t>(ch.pos.tile_y); });
}
int16_t fn_char_present(builtin_call& call) {
  // Stricter than char_ok, which is content when a slot is found; here the record must also pass
  // char_record_present.
  return char_field(call, call.a, 0,
                    [](const char_record& ch) { return truth(char_record_present(ch)); });
}

int16_t fn_species_in_party(builtin_call& call) { return truth(species_in_party(call.a)); }

int16_t fn_dread_curse(builtin_call& call) {
  constexpr int kDreadTrait = 60;
  int16_t found = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    // Members without the trait are passed over, so the answer is 0 only when no present member
    // has it.
    if (!char_slot_present(slot) || g_chars[slot].traits[kDreadTrait] <= 0) continue;
    found = 1;
    // A positive argument also removes the trait from each member that has it. The answer tells
    // what was found before the removal, so a clearing call still returns 1.
    if (call.a > 0) g_chars[slot].traits[kDreadTrait] = 0;
  }
  return found;
}

// The other present characters within fast distance a tiles that the creature sees and that
// are (enemies) or are not its enemies. Only a creature has eyes: other scripts count none.
int16_t count_nearby(builtin_call& call, bool enemies) {
  const char_record* me = my_char(call);
  if (me == nullptr) return 0;
  const int16_t owner = call.script.owner;
  int16_t count = 0;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (slot == owner || !char_slot_present(slot)) continue;
    const pos_record& pos = g_chars[slot].pos;
    // The limit is inclusive: with an argument of 5, a character at distance 5 counts and one at 6
    // does not.
    if (fast_dist(me->pos.tile_x, me->pos.tile_y, pos.tile_x, pos.tile_y) > call.a) continue;
    // One comparison serves both functions. friends_nearby counts everyone who is not an enemy, so
    // neutral characters are included in it.
    if (chars_are_enemies(slot, owner) != enemies) continue;
    if (can_see_char(*me, slot)) ++count;
  }
  return count;
}
int16_t fn_friends_nearby(builtin_call& call) { return count_nearby(call, false); }
int16_t fn_enemies_nearby(builtin_call& call) { return count_nearby(call, true); }

int16_t fn_get_pc_id(builtin_call& call) {
  // The number indexes the party directly, so it is checked first. Whether anyone is present in
  // that slot is not tested, and the id comes straight from the record.
  if (call.a < 0 || call.a >= kPartySlots) return call_error(call);
  return g_chars[call.a].world_id;
}

int16_t fn_get_health_bonus(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.health_bonus; });
}
int16_t fn_get_summon_level(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.summon_timer; });
}
int16_t fn_get_health(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.health; });
}
int16_t fn_get_max_health(builtin_call& call) {
  return char_field(call, call.a, 0, [](const char_record& ch) { return ch.max_health; });
}

int16_t fn_num_of_item(builtin_call& call) { return count_party_items(call.a); }

int16_t fn_get_obj_tool_difficulty(builtin_call& call) {
  const int16_t slot = object_slot(call, call.a);
  // A missing object is an error here, because 0 would read as a real difficulty.
  return slot < 0 ? call_error(call) : g_map_objects[slot].tool_difficulty;
}

int16_t fn_pc_can_disarm_obj(builtin_call& call) {
  constexpr int16_t kMechanics = 21;
  const int16_t slot = object_slot(call, call.a);
  if (slot < 0) return call_error(call);
  // Only the best member counts, and an equal skill is enough: skill 5 against difficulty 5
  // answers 1.
  return truth(party_best_stat(kMechanics) >= g_map_objects[slot].tool_difficulty);
}

// Serves add_char_to_party and char_in_party, which a script may call without an error but always
// sees answered with 0.
int16_t fn_nothing(builtin_call&) { return 0; }
// Doubles levels below 20 and is flat from there on: 19 gives 38, while 20 and everything above
// give 50.
int16_t fn_trap_lev_to_xp_lev(builtin_call& call) { return call.a < 20 ? call.a * 2 : 50; }
int16_t fn_random_group_member(builtin_call& call) { return random_group_member(call.a); }

// ---- Binary functions ----

int16_t fn_get_sdf(builtin_call& call) {
  if (!is_sdf_in_range(call.a, call.b)) {
    // A bad flag is reported but does not stop the script.
    add_log_message_num(call.script.name, " Error: Bad SDF in line ", "", "", call.line, ".");
    // The script sees -1, a value a flag stored as a byte cannot hold.
    return -1;
  }
  return get_sdf(call.a, call.b);
}

// The script's two arguments are handed on in reverse order, as in the procedure
// remove_char_from_group.
int16_t fn_char_in_group(builtin_call& call) { return truth(char_in_group(call.b, call.a)); }

int16_t fn_tick_difference(builtin_call& call) {
  const int32_t difference = call.b - call.a;
  // Ticks run from 0 to 9999 and start over, so a later tick can be the smaller number. From 9990
  // to 5 gives -9985 + 10000 = 15, and from 100 to 250 gives 150. Gaps of 10000 or more cannot be
  // told from short ones.
  return static_cast<int16_t>(call.b < call.a ? difference + 10000 : difference);
}

int16_t fn_get_char_status(builtin_call& call) {
  const int16_t status = call.b;
  // Checked before the callback indexes the status array. An unknown status reads as not set
  // rather than as an error.
  if (status < 0 || status >= kCharStatuses) return 0;
  return char_field(call, call.a, 0,
                    [status](const char_record& ch) { return ch.statuses[status]; });
}

int16_t fn_dist_to_nav_point(builtin_call& call) {
  const int16_t slot = who_slot(call, call.a);
  const int16_t level = g_party.cur_level;
  // Every index is tested before the town data is read: there are two levels with eight navigation
  // points each. A missing character is an error too, where dist_to_char would answer 10000.
  if (slot < 0 || call.b < 0 || call.b >= 8 || level < 0 || level > 1) return call_error(call);
  const location point = g_town.levels[level].nav_points[call.b];
  return tile_dist(g_chars[slot].pos, point.x, point.y);
}

int16_t fn_get_stat(builtin_call& call) {
  const int16_t stat = call.b;
  return char_field(call, call.a, 0,
                    [stat](const char_record& ch) { return get_char_stat(ch, stat, true); });
}

int16_t fn_return_to_start(builtin_call& call) {
  const int16_t reach = call.b;
  return for_who_or_group(call, call.a, 1, [reach](int16_t slot) -> int16_t {
    char_record& ch = g_chars[slot];
    // Close enough counts as arrived, so with a reach of 2 a character two tiles from its start is
    // left where it is.
    if (tile_dist(ch.pos, ch.start_loc.x, ch.start_loc.y) <= reach) return 1;
    if (char_is_moving(ch)) return 0;
    // A started walk answers 0, meaning still on the way. If no path can be started the answer is
    // 1, so a script that waits for 1 is not held up by an unreachable start.
    return truth(!set_char_path(slot, ch.start_loc.x, ch.start_loc.y));
  });
}

int16_t fn_swap_item_to_item(builtin_call& call) {
  // The new type must be an item (or -1, which empties the slot).
  if (call.b < -1 || call.b >= kNumItemDefs) return call_error(call);
  int16_t changed = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    char_record& ch = g_chars[slot];
    // Any filled slot is searched, whether or not the member is present, so an item carried by a
    // fallen member is changed as well.
    if (ch.creature_type < 0) continue;
    for (item_record& item : ch.items) {
      if (item.item_type != call.a) continue;
      item.item_type = call.b;
      changed = 1;
      // At most one item per member is changed, even when several match. The loop then goes on to
      // the next member, so one call can change up to one item for each.
      break;
    }
  }
  return changed;
}

int16_t fn_char_can_see_char(builtin_call& call) {
  // The target must be given by its own id; -1 and group numbers have a special meaning only in
  // the first argument, which goes through for_who_or_group.
  const int16_t target = find_char_by_id(call.b);
  if (target < 0 || !char_record_present(g_chars[target])) return 0;
  const pos_record& to = g_chars[target].pos;
  return for_who_or_group(call, call.a, 0, [&to](int16_t slot) {
    const char_record& viewer = g_chars[slot];
    return truth(char_can_see_rect(viewer, to.box) &&
                 tile_dist(viewer.pos, to.tile_x, to.tile_y) <= 16);
  });
}

int16_t fn_party_dist_to_spot(builtin_call& call) { return party_tile_dist(call.a, call.b); }

int16_t fn_near_char_of_type(builtin_call& call) {
  const pos_record* me = my_pos(call);
  if (me == nullptr) return -1;
  // Outdoors only the party slots are searched; otherwise all characters are.
  const int16_t last = g_game_mode == kModeOutdoors ? kPartySlots : kCharSlots;
  // The range is turned into world units with one unit of slack. A range of 3 gives 769, and a
  // creature at exactly that distance is still accepted.
  const int32_t reach = call.b * 256 + 1;
  for (int16_t slot = 0; slot < last; ++slot) {
    const char_record& ch = g_chars[slot];
    if (!char_slot_present(slot) || ch.creature_type != call.a) continue;
    if (chebyshev_dist(ch.pos.x, ch.pos.y, me->x, me->y) > reach) continue;
    // The first match in slot order with a clear line wins, which need not be the nearest one. A
    // blocked creature is passed over and the search goes on.
    if (char_has_line_to(ch, me->x, me->y)) return ch.world_id;
  }
  return -1;
}

int16_t fn_set_boat_range_property(builtin_call& call) {
  // The slot range is cut to the array, so a script may pass numbers beyond either end. If the
  // first is above the last, the loop does not run and the answer is 0.
  const int16_t first = std::max<int16_t>(call.a, 0);
  const int16_t last = std::min<int16_t>(call.b, kMapObjects - 1);
  for (int16_t slot = first; slot <= last; ++slot) {
    // One call changes one object, the first in the range whose ownership is 1. A script can
    // repeat the call until it answers 0.
    if (g_map_objects[slot].ownership != 1) continue;
    g_map_objects[slot].ownership = 0;
    return 1;
  }
  return 0;
}

// The script's order is the reverse of the helper's, so the arguments are swapped here.
int16_t fn_day_reached(builtin_call& call) { return truth(day_reached(call.b, call.a)); }
int16_t fn_run_bless_on_space(builtin_call& call) {
  return truth(run_bless_on_space(call.a, call.b));
}

// ---- Trinary functions ----

int16_t fn_get_ran(builtin_call& call) { return get_ran(call.a, call.b, call.c); }
// The first argument is not used; the square is (b, c). get_floor and get_height follow the same
// convention.
int16_t fn_get_terrain(builtin_call& call) { return get_terrain_at(call.b, call.c); }
int16_t fn_get_floor(builtin_call& call) { return get_floor_at(call.b, call.c); }
int16_t fn_get_height(builtin_call& call) { return get_height_at(call.b, call.c); }
int16_t fn_item_on_floor_here(builtin_call& call) {
  // The flag false only looks for the item. The function below passes true and takes it.
  return truth(find_floor_item_near(call.a, false, call.b, call.c));
}
int16_t fn_take_item_on_floor_here(builtin_call& call) {
  return truth(find_floor_item_near(call.a, true, call.b, call.c));
}

int16_t fn_party_within_dist(builtin_call& call) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    // A single present member beyond the distance decides the answer, so 1 means that the whole
    // party is near. With no one present it is also 1.
    if (tile_dist(g_chars[slot].pos, call.a, call.b) > call.c) return 0;
  }
  return 1;
}

int16_t fn_dist_to_loc(builtin_call& call) {
  const int16_t slot = who_slot(call, call.a);
  return slot < 0 ? 10000 : tile_dist(g_chars[slot].pos, call.b, call.c);
}

int16_t fn_is_field(builtin_call& call) {
  return truth(get_field_type(g_party.cur_level, call.a, call.b) == call.c);
}

// The walk next to a target (a character or a map object who-number) at the given distance in
// tiles: 1 when there or when no walk could be started, 0 while walking there. A mover that is
// already walking keeps its walk (half the time only, with coin).
int16_t approach(int16_t mover, int16_t who, int16_t dist, int16_t reach, bool coin) {
  // The distance is tested before movement, so a mover that comes within reach reports 1 even
  // while its walk is still going.
  if (dist <= reach) return 1;
  // With coin, a draw of 50 or more falls through and a new walk is ordered, so the mover now and
  // then corrects its course towards a target that has moved. Without coin the running walk is
  // kept.
  if (char_is_moving(g_chars[mover]) && (!coin || get_ran(1, 0, 100) < 50)) return 0;
  // The answer is turned round: an order that was accepted means 0, not there yet, and a refusal
  // means 1, so that scripts do not wait for an approach that cannot happen.
  return truth(!move_next_to_target(who, mover, 0));
}

int16_t fn_approach_char(builtin_call& call) {
  // A group target is a random member of it, when one is there.
  int16_t target = -1;
  if (call.b >= kGroupBase) {
    // The choice is made once, before the movers are gone through, so all members of a moving
    // group head for the same target.
    const int16_t id = random_group_member(static_cast<int16_t>(call.b - kGroupBase));
    if (id >= 0) target = find_char_by_id(id);
  } else {
    target = who_slot(call, call.b);
  }
  const int16_t reach = call.c;
  return for_who_or_group(call, call.a, 1, [target, reach](int16_t mover) -> int16_t {
    // No target, or one that is no longer present, ends the approach with 1 for each mover.
    if (target < 0 || !char_record_present(g_chars[target])) return 1;
    const pos_record& to = g_chars[target].pos;
    return approach(mover, target, tile_dist(g_chars[mover].pos, to.tile_x, to.tile_y), reach,
                    true);
  });
}

int16_t fn_approach_object(builtin_call& call) {
  const int16_t object = object_slot(call, call.b);
  const int16_t reach = call.c;
  return for_who_or_group(call, call.a, 1, [object, reach](int16_t mover) -> int16_t {
    if (object < 0 || !object_present(g_map_objects[object])) return 1;
    const pos_record& to = g_map_objects[object].pos;
    // move_next_to_target takes one number for both kinds of target, and adding kWhoObjectBase
    // marks this one as a map object. Passing the bare slot would send the mover to the character
    // in that slot.
    return approach(mover, static_cast<int16_t>(kWhoObjectBase + object),
                    tile_dist(g_chars[mover].pos, to.tile_x, to.tile_y), reach, false);
  });
}

int16_t fn_approach_nav_point(builtin_call& call) {
  const int16_t level = g_party.cur_level;
  // Navigation points belong to town levels, so an outdoor call is refused before the town record
  // is read.
  if (g_game_mode == kModeOutdoors || call.b < 0 || call.b >= 8 || level < 0 || level > 1)
    return call_error(call);
  const int16_t mover = who_slot(call, call.a);
  const location point = g_town.levels[level].nav_points[call.b];
  // A point with x below 1 is treated as not set. Both cases answer 1, so a script does not wait
  // for them.
  if (mover < 0 || point.x < 1) return 1;
  if (tile_dist(g_chars[mover].pos, point.x, point.y) <= call.c) return 1;
  location target = point;
  // A blocked point is approached at a clear square near it.
  if (!loc_is_clear(point.x, point.y)) {
    location spot{};
    // The target is replaced only when a clear spot was found. Otherwise the walk is still ordered
    // to the blocked point itself.
    if (random_clear_spot_near(10, 2, 128, spot, point.x, point.y, point.x, point.y)) target = spot;
  }
  // The result is not looked at: the function answers 0 until the mover is within c tiles. Each
  // call orders the path again, since there is no test for a walk already in progress.
  set_char_path(mover, target.x, target.y);
  return 0;
}

int16_t fn_move_to_loc(builtin_call& call) {
  const int16_t mover = who_slot(call, call.a);
  if (mover < 0) return 1;
  const char_record& ch = g_chars[mover];
  if (char_is_moving(ch)) return 0;
  // Within one tile normally counts as arrived. In a cutscene this is not enough, and the walk to
  // the exact square is still tried.
  const bool near = tile_dist(ch.pos, call.b, call.c) <= 1;
  if (!near || g_cutscene_mode) {
    // If the path is refused, the answer depends on where the walker stands: one tile away gives
    // 1, and five tiles away gives 0, so the script goes on trying.
    if (set_char_path(mover, call.b, call.c)) return 0;
    // In a cutscene a walker already standing there has arrived; no path leads to itself.
    return truth(near);
  }
  return 1;
}

int16_t fn_maintain_dist_to_char(builtin_call& call) {
  const int16_t mover = who_slot(call, call.a);
  const int16_t target = who_slot(call, call.b);
  if (mover < 0 || target < 0 || !char_record_present(g_chars[target])) return 1;
  const pos_record& to = g_chars[target].pos;
  const int16_t dist = tile_dist(g_chars[mover].pos, to.tile_x, to.tile_y);
  // One tile of slack on either side keeps the mover from shuffling about. With a wanted distance
  // of 5, anything from 4 to 6 is accepted.
  if (dist >= call.c - 1 && dist <= call.c + 1) return 1;
  if (char_is_moving(g_chars[mover])) return 0;
  // Too near and too far are handled by the same order, a walk to a clear spot within c squares of
  // the target. If none can be started the answer is 1.
  return truth(!move_char_near_loc(mover, call.c, to.tile_x, to.tile_y));
}

int16_t fn_flee_char(builtin_call& call) {
  const int16_t mover = who_slot(call, call.a);
  const int16_t target = who_slot(call, call.b);
  if (mover < 0 || target < 0 || !char_record_present(g_chars[target])) return 1;
  const pos_record& from = g_chars[target].pos;
  // At c tiles or more the mover is far enough away and gets no new order.
  if (tile_dist(g_chars[mover].pos, from.tile_x, from.tile_y) >= call.c) return 1;
  if (char_is_moving(g_chars[mover])) return 0;
  return truth(move_to_distance_from(static_cast<int16_t>(call.c - 1), mover, target, 0));
}

// The foe (kind 1) or friend (kind 0) target of who a (or each group member) chosen within
// range min(b, 10) under condition c; 1 when one was chosen.
int16_t choose_target(builtin_call& call, int16_t kind) {
  if (g_party.boat_in_use > 0) return 0;
  // A script may ask for less than 10 but not more: 15 is treated as 10.
  const int16_t range = std::min<int16_t>(call.b, 10);
  const int16_t condition = call.c;
  return for_who_or_group(call, call.a, 0, [=](int16_t slot) -> int16_t {
    int16_t distance = 0;
    const int16_t chosen = ai_choose_target(slot, range, kind, condition, &distance);
    // When nobody suits, the earlier target is kept and the answer is 0. The stored target alone
    // therefore does not show whether this call succeeded.
    if (chosen < 0) return 0;
    (kind > 0 ? g_chars[slot].foe_target : g_chars[slot].friend_target) = chosen;
    return 1;
  });
}
int16_t fn_get_foe_target(builtin_call& call) { return choose_target(call, 1); }
int16_t fn_get_friendly_target(builtin_call& call) { return choose_target(call, 0); }

// ---- The tables: one entry per function number ----

using enum scope;

// The position of a row is its function number, so rows must not be moved or removed. Numbers 18
// and 19 have no function; their empty rows hold the places and keep the scope of their range.
constexpr builtin_entry kNoParamTable[kNumNoParamFunctions] = {
    {"difficulty", fn_difficulty, anywhere},
    {"current_unlock_strength", fn_current_unlock_strength, anywhere},
    {"random_party_member", fn_random_party_member, anywhere},
    {"is_town", fn_is_town, anywhere},
    {"is_combat", fn_is_combat, anywhere},
    {"get_crime_level", fn_get_crime_level, town_scripts},
    {"coins_amount", fn_coins_amount, anywhere},
    {"get_current_tick", fn_get_current_tick, anywhere},
    {"current_personality", fn_current_personality, dialogue_scripts},
    {"revive_party", fn_revive_party, anywhere},
    {"dist_to_party", fn_dist_to_party, creature_or_object},
    {"am_i_doing_action", fn_am_i_doing_action, creature_or_object},
    {"my_current_message", fn_my_current_message, creature_or_object},
    {"my_id", fn_my_id, creature_or_object},
    {"my_loc_x", fn_my_loc_x, creature_or_object},
    {"my_loc_y", fn_my_loc_y, creature_or_object},
    {"num_party_uncharmed", fn_num_party_uncharmed, creature_or_object},
    {"is_out", fn_is_out, creature_or_object},
    {"", nullptr, creature_or_object},
    {"", nullptr, creature_or_object},
    {"target_ok", fn_target_ok, creature_only},
    {"get_target", fn_get_target, creature_only},
    {"my_group", fn_my_group, creature_only},
    {"my_dist_from_start", fn_my_dist_from_start, creature_only},
    {"friendly_target_ok", fn_friendly_target_ok, creature_only},
    {"who_shot_me", fn_who_shot_me, creature_only},
    {"my_ap", fn_my_ap, creature_only},
    {"get_friend_target", fn_get_friend_target, creature_only},
    {"which_town", fn_which_town, anywhere},
    {"average_level", fn_average_level, anywhere},
    {"cutscene_can_proceed", fn_cutscene_can_proceed, anywhere},
    {"a_pc_is_dead", fn_a_pc_is_dead, anywhere},
    {"on_which_layer", fn_on_which_layer, anywhere},
    {"get_summoned_char_id", fn_get_summoned_char_id, anywhere},
    {"is_talking", fn_is_talking, anywhere},
    {"most_frail_pc", fn_most_frail_pc, anywhere},
    {"in_boat", fn_in_boat, anywhere},
    {"get_prestige", fn_get_prestige, anywhere},
    {"kethri_present", fn_kethri_present, anywhere},
    {"saurk_present", fn_saurk_present, anywhere},
    {"party_take_food", fn_party_take_food, anywhere},
};

// get_stat_total and stat_total are two names for one handler. Each still needs its own row,
// because the number comes from the name.
constexpr builtin_entry kUnaryTable[kNumUnaryFunctions] = {
    {"char_ok", fn_char_ok, anywhere},
    {"what_group_in", fn_what_group_in, anywhere},
    {"num_chars_in_group", fn_num_chars_in_group, anywhere},
    {"get_attitude", fn_get_attitude, anywhere},
    {"object_type", fn_object_type, object_scripts},
    {"creature_type", fn_creature_type, anywhere},
    {"has_spec_item", fn_has_spec_item, anywhere},
    {"get_highest_stat", fn_get_highest_stat, anywhere},
    {"get_courage", fn_get_courage, anywhere},
    {"get_strategy", fn_get_strategy, anywhere},
    {"get_aggression", fn_get_aggression, anywhere},
    {"pay_coins", fn_pay_coins, anywhere},
    {"party_has_item", fn_party_has_item, anywhere},
    {"take_all_of_item", fn_take_all_of_item, anywhere},
    {"get_level", fn_get_level, anywhere},
    {"return_summon_char", fn_return_summon_char, anywhere},
    {"can_see_char", fn_can_see_char, creature_scripts},
    {"spawn_creature", fn_spawn_creature, anywhere},
    {"creature_on_obj", fn_creature_on_obj, anywhere},
    {"party_has_item_equip", fn_party_has_item_equip, anywhere},
    {"get_memory_cell", fn_get_memory_cell, anywhere},
    {"dist_to_char", fn_dist_to_char, anywhere},
    {"get_nearest_char", fn_get_nearest_char, not_town_scripts},
    {"get_nearest_good_char", fn_get_nearest_good_char, not_town_scripts},
    {"get_nearest_evil_char", fn_get_nearest_evil_char, not_town_scripts},
    {"get_nearest_like_char", fn_get_nearest_like_char, not_town_scripts},
    {"get_nearest_hate_char", fn_get_nearest_hate_char, not_town_scripts},
    {"get_nearest_party_char", fn_get_nearest_party_char, not_town_scripts},
    {"summon_creature", fn_summon_creature, anywhere},
    {"get_stat_total", fn_get_stat_total, anywhere},
    {"stat_total", fn_get_stat_total, anywhere},
    {"get_quest_status", fn_get_quest_status, anywhere},
    {"get_attack_bonus", fn_get_attack_bonus, anywhere},
    {"char_loc_x", fn_char_loc_x, anywhere},
    {"char_loc_y", fn_char_loc_y, anywhere},
    {"char_present", fn_char_present, anywhere},
    {"species_in_party", fn_species_in_party, anywhere},
    {"dread_curse", fn_dread_curse, anywhere},
    {"friends_nearby", fn_friends_nearby, anywhere},
    {"enemies_nearby", fn_enemies_nearby, anywhere},
    {"get_pc_id", fn_get_pc_id, anywhere},
    {"get_health_bonus", fn_get_health_bonus, anywhere},
    {"get_summon_level", fn_get_summon_level, anywhere},
    {"get_health", fn_get_health, anywhere},
    {"get_max_health", fn_get_max_health, anywhere},
    {"num_of_item", fn_num_of_item, anywhere},
    {"get_obj_tool_difficulty", fn_get_obj_tool_difficulty, anywhere},
    {"pc_can_disarm_obj", fn_pc_can_disarm_obj, anywhere},
    {"add_char_to_party", fn_nothing, anywhere},
    {"char_in_party", fn_nothing, anywhere},
    {"trap_lev_to_xp_lev", fn_trap_lev_to_xp_lev, anywhere},
    {"random_group_member", fn_random_group_member, anywhere},
};

// The first three names all read a stuff-done flag through the same handler.
constexpr builtin_entry kBinaryTable[kNumBinaryFunctions] = {
    {"get_sdf", fn_get_sdf, anywhere},
    {"get_flag", fn_get_sdf, anywhere},
    {"gf", fn_get_sdf, anywhere},
    {"char_in_group", fn_char_in_group, anywhere},
    {"tick_difference", fn_tick_difference, anywhere},
    {"get_char_status", fn_get_char_status, anywhere},
    {"dist_to_nav_point", fn_dist_to_nav_point, anywhere},
    {"get_stat", fn_get_stat, anywhere},
    {"return_to_start", fn_return_to_start, anywhere},
    {"swap_item_to_item", fn_swap_item_to_item, anywhere},
    {"char_can_see_char", fn_char_can_see_char, anywhere},
    {"party_dist_to_spot", fn_party_dist_to_spot, anywhere},
    {"near_char_of_type", fn_near_char_of_type, anywhere},
    {"set_boat_range_property", fn_set_boat_range_property, anywhere},
    {"day_reached", fn_day_reached, anywhere},
    {"run_bless_on_space", fn_run_bless_on_space, anywhere},
};

// middle_num and last_num are known names with no handler, so a call to either is refused in
// dispatch.
constexpr builtin_entry kTrinaryTable[kNumTrinaryFunctions] = {
    {"get_ran", fn_get_ran, anywhere},
    {"middle_num", nullptr, anywhere},
    {"last_num", nullptr, anywhere},
    {"get_terrain", fn_get_terrain, anywhere},
    {"get_floor", fn_get_floor, anywhere},
    {"get_height", fn_get_height, anywhere},
    {"item_on_floor_here", fn_item_on_floor_here, anywhere},
    {"take_item_on_floor_here", fn_take_item_on_floor_here, anywhere},
    {"party_within_dist", fn_party_within_dist, anywhere},
    {"dist_to_loc", fn_dist_to_loc, anywhere},
    {"is_field", fn_is_field, anywhere},
    {"approach_char", fn_approach_char, anywhere},
    {"approach_object", fn_approach_object, anywhere},
    {"approach_nav_point", fn_approach_nav_point, anywhere},
    {"move_to_loc", fn_move_to_loc, anywhere},
    {"maintain_dist_to_char", fn_maintain_dist_to_char, anywhere},
    {"flee_char", fn_flee_char, anywhere},
    {"get_foe_target", fn_get_foe_target, anywhere},
    {"get_friendly_target", fn_get_friendly_target, anywhere},
};

// Every named entry stands at the number the tokenizer gives its name (the lookup stops at the
// first match, before the name table's unnamed tail).
template <size_t N, size_t M>
constexpr bool matches_names(const builtin_entry (&table)[N], const std::string_view (&names)[M]) {
  // The sizes must agree before the rows are compared, or a name without a row could go unnoticed.
  if (N != M) return false;
  // Looking the name up, instead of comparing position by position, also catches a repeated name:
  // the second row would be found at the first one's number and the check would fail. Rows without
  // a name are skipped.
  for (size_t i = 0; i < N; ++i)
    if (!table[i].name.empty() && find_keyword(names, table[i].name) != static_cast<int>(i))
      return false;
  return true;
}
// These checks run at compile time. Adding, moving or renaming a function in only one of the two
// tables stops the build instead of sending a script's call to the wrong handler.
static_assert(matches_names(kNoParamTable, kNoParamFunctions));
static_assert(matches_names(kUnaryTable, kUnaryFunctions));
static_assert(matches_names(kBinaryTable, kBinaryFunctions));
static_assert(matches_names(kTrinaryTable, kTrinaryFunctions));

// Functions 10..19 serve creature and object scripts, 20..27 creature scripts.
constexpr bool scopes_by_number() {
  // The upper bound is excluded, so this covers 10..19. The two unnamed rows are checked as well,
  // which is why they carry a scope.
  for (int i = 10; i < 20; ++i)
    if (kNoParamTable[i].where != creature_or_object) return false;
  for (int i = 20; i < 28; ++i)
    if (kNoParamTable[i].where != creature_only) return false;
  return true;
}
// Fails the build if a row in these ranges is given another scope, which would change both who may
// call it and what a refused call returns.
static_assert(scopes_by_number());

}  // namespace

int16_t call_noparam_function(script_object& script, int16_t number, int16_t line) {
  // The unused arguments are set to 0, so a handler that read them would see a fixed value. The
  // text names the family and is used for every call error in it.
  builtin_call call{script, line, 0, 0, 0, " Error: Function call error (no parameters) in line "};
  return dispatch(kNoParamTable, number, call);
}

int16_t call_unary_function(script_object& script, int16_t number, int16_t a, int16_t line) {
  // Only a is filled. The call lives for this one dispatch, and what outlasts it is the answer and
  // any change made through the script reference.
  builtin_call call{script, line, a, 0, 0, " Error: Function call error (unary) in line "};
  return dispatch(kUnaryTable, number, call);
}

int16_t call_binary_function(script_object& script, int16_t number, int16_t a, int16_t b,
                             int16_t line) {
  builtin_call call{script, line, a, b, 0, " Error: Function call error (binary) in line "};
  return dispatch(kBinaryTable, number, call);
}

int16_t call_trinary_function(script_object& script, int16_t number, int16_t a, int16_t b,
                              int16_t c, int16_t line) {
  // All three arguments are passed on as given; range checks are left to the handlers, since what
  // counts as valid differs for each.
  builtin_call call{script, line, a, b, c, " Error: Function call error (trinary) in line "};
  return dispatch(kTrinaryTable, number, call);
}

location call_location_function(script_object& script, int16_t, int16_t, int16_t line) {
  // No function number is accepted here: whatever the arguments, the script is flagged and gets
  // (-1, -1), the same pair that get_next_path_loc uses for no square.
  script_error(script, " Error: Location-returning function error in line ", line);
  return {-1, -1};
}
