// The procedures that change characters: one character or a whole creature group (attitude and
// behaviour, statistics, health and energy, statuses, abilities, names, levels, targets,
// animations and particles), the calling creature itself (attacks, action points, movement,
// turret healing), and the summons, the raising of the party's dead, renaming by personality
// and turning ranges of creatures hostile.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/damage.h"
#include "rules/monster_ai.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/interpreter.h"
#include "script/procedures.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/camera.h"
#include "shell/effect_records.h"
#include "shell/particles.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/visual_records.h"

// The world id of the creature the last summon_char made (get_summoned_char_id); -1 none. The
// id, not the slot: scripts hand it back to procedures that name characters by id.
int16_t g_last_summoned = -1;

namespace {

// Ids and group numbers share one 16-bit argument, so a character's own id has to stay below
// 30000, and the 16-bit limit of 32767 leaves room for groups 0 to 2767.
constexpr int16_t kGroupBase = 30000;  // a who of 30000 + g names group g
constexpr int16_t kNameChars = 19;
// Indices 0 to 9 are accepted by set_resistance; the creature definitions bind cr_resistances with
// the same count of 10.
constexpr int16_t kNumResistances = 10;

// Runs act(ch, slot) on every character the first argument names; the state goes on.
template <typename Act>
bool on_each(proc_call& call, Act act) {
  // The lambda hands act a reference into g_chars, so its writes land in the live record. An early
  // return inside act skips that one character and the walk goes on to the next.
  for_each_named_char(call, [&](int16_t slot) { act(g_chars[slot], slot); });
  return false;
}

// The procedures that only store their second argument in one word of the record.
bool store_field(proc_call& call, int16_t char_record::*field) {
  // The member pointer picks the word at run time. The script's number is stored as it comes, with
  // no range check and no recomputation of anything derived from it.
  return on_each(call, [&](char_record& ch, int16_t) { ch.*field = call.a[1]; });
}

bool set_facing(proc_call& call) {
  return store_field(call, &char_record::facing);
}
bool set_new_abil(proc_call& call) {
  return store_field(call, &char_record::special_abil);
}
bool give_char_message(proc_call& call) {
  return store_field(call, &char_record::message);
}
bool set_courage(proc_call& call) {
  return store_field(call, &char_record::courage);
}
bool set_strategy(proc_call& call) {
  return store_field(call, &char_record::strategy);
}
bool set_aggression(proc_call& call) {
  return store_field(call, &char_record::aggression);
}
// The word written is summon_timer, and the number goes in raw; summon_char, by contrast, adds 100
// to the lifetime it is given.
bool set_summon_level(proc_call& call) {
  return store_field(call, &char_record::summon_timer);
}
bool set_char_unkillable(proc_call& call) {
  return store_field(call, &char_record::unkillable);
}
bool set_walk_speed(proc_call& call) {
  return store_field(call, &char_record::walk_speed);
}
bool set_act_at_dist(proc_call& call) {
  return store_field(call, &char_record::act_at_distance);
}
// The keyword and the field are named in opposite senses and the number is not negated on the way,
// so a script passes the value combat_inactive is to hold.
bool set_combat_activity(proc_call& call) {
  return store_field(call, &char_record::combat_inactive);
}
bool set_scaling(proc_call& call) {
  return store_field(call, &char_record::fatigue_marker);
}
bool set_forced_abil(proc_call& call) {
  return store_field(call, &char_record::forced_abil);
}

// Maximum health and energy recomputed, then full health (blessings, ranks, new maxima).
void refill_health(char_record& ch) {
  // The maximum has to be recomputed before it is copied into health, or the character would be
  // filled to the old one. Callers therefore store the changed status, rank or bonus first and
  // call this last.
  recalc_max_health_energy(ch);
  ch.health = ch.max_health;
}

// The name keeps 19 characters; a longer text is logged as a warning with the text itself.
void store_name(char_record& ch, const char* text) {
  // The check only produces the two log lines; the cut itself is made by the precision below. A
  // text of 25 characters is logged whole and stored as its first 19.
  if (std::strlen(text) > static_cast<size_t>(kNameChars)) {
    add_log_message("Warning: Character's name length out of range.", kLogRefusal);
    add_log_message(text, kLogRefusal);
  }
  std::snprintf(ch.name, sizeof ch.name, "%.*s", kNameChars, text);
}

// The character an id names, or for 30000 + g a random present member of group g; -1 none.
int16_t target_slot(int16_t target) {
  // With 30002 a member of group 2 is drawn, while 45 stands for id 45 itself. Because of the
  // draw, two calls with the same group can give different slots.
  const int16_t id = target >= kGroupBase
                         ? random_group_member(static_cast<int16_t>(target - kGroupBase))
                         : target;
  // A negative id, whether the script passed it or the group had nobody to offer, skips the lookup
  // and comes out as -1, which the target fields use for no target.
  return id >= 0 ? find_char_by_id(id) : int16_t{-1};
}

// ---- On a character or group ----

bool fidget(proc_call& call) {
  // Two separate rolls decide. In combat a character standing still gives up its turn when the
  // first roll is below 66, and then does not wander; in the remaining cases the second roll is
  // held against the script's percentage.
  return on_each(call, [&](char_record& ch, int16_t slot) {
    if (is_combat() && get_ran(1, 0, 100) < 66 && !char_is_moving(ch)) {
      lose_turn(slot);
      return;
    }
    // The comparison includes equality, so a chance of 0 still lets a roll of 0 through.
    if (get_ran(1, 0, 100) <= call.a[1]) wander_char(slot);
  });
}

// The target is resolved inside the loop, so when it names a group each character draws its own
// foe from it. The field holds a slot, not the id the script gave.
bool set_foe_target(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t slot) {
    const int16_t foe = target_slot(call.a[1]);
    // A target that is no enemy of this character wipes the foe it had instead of leaving it in
    // place.
    ch.foe_target = chars_are_enemies(slot, foe) ? foe : int16_t{-1};
  });
}

// No relation between the two is checked here, unlike in set_foe_target. A target that cannot be
// found clears the field to -1.
bool set_friend_target(proc_call& call) {
  return on_each(call,
                 [&](char_record& ch, int16_t) { ch.friend_target = target_slot(call.a[1]); });
}

bool kill_named_char(proc_call& call) {
  return on_each(call, [&](char_record&, int16_t slot) { kill_char(slot, call.a[1]); });
}

// The argument is added to the present bonus, not put in its place: 5 on top of 10 gives 15. The
// sum is formed in 32 bits and clamped, so a large one stops at the 16-bit limit instead of
// wrapping negative.
bool set_attack_bonus(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    ch.attack_bonus = clamp_to_short(ch.attack_bonus + call.a[1]);
  });
}

bool change_max_health(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    ch.max_health = clamp_to_short(ch.max_health + call.a[1]);
    // The bonus is replaced, not accumulated as in set_health: a call with 20 followed by one with
    // 5 leaves 5. It is stored ahead of refill_health because the recomputation there takes it
    // into account.
    ch.health_bonus = call.a[1];
    refill_health(ch);
  });
}

// The word changed is graphic.appearadj, whatever the keyword suggests; the separate coloradj word
// of the graphic is not touched.
bool set_coloradj(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) { ch.graphic.appearadj = call.a[1]; });
}

bool damage_named_char(proc_call& call) {
  return on_each(
      call, [&](char_record&, int16_t slot) { damage_char(slot, call.a[1], call.a[2], 0, 0, 1); });
}

// The first argument names the characters, so the animation's numbers start at the second;
// run_char_animation acts on its own creature and starts at the first.
bool run_a_char_animation(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    play_char_animation(ch, call.a[1], call.a[2], call.a[3]);
  });
}

bool char_clear_action(proc_call& call) {
  return on_each(call, [](char_record& ch, int16_t) { reset_char_action(ch); });
}

bool set_attitude(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    // Setting the attitude a character already has leaves its targets alone, so a script may
    // repeat the call in every state. A real change drops both targets, as they were picked under
    // the old allegiance.
    if (ch.attitude == call.a[1]) return;
    ch.attitude = call.a[1];
    ch.foe_target = -1;
    ch.friend_target = -1;
  });
}

bool set_char_status(proc_call& call) {
  return on_each(call, [&](char_record&, int16_t slot) {
    give_char_status(slot, call.a[1], call.a[2], 1, 0);
  });
}

bool erase_char(proc_call& call) {
  return on_each(call, [](char_record& ch, int16_t) {
    // The group lists are keyed by world id, so they are cleared while the record still holds it.
    remove_char_from_all_groups(ch.world_id);
    // The box is copied, not referenced: the reset on the next line wipes the record, and the
    // ground the character covered must still be known afterwards to have its blockage worked out
    // again.
    const world_rect box = ch.pos.box;
    reset_char_record(ch);
    mark_blockage_dirty(box.top, box.left, box.bottom, box.right);
  });
}

bool set_name(proc_call& call) {
  // The text is looked up once and shared by all the characters named. When it is too long, the
  // warning is logged again for each of them.
  const char* text = procedure_text(call, 1);
  return on_each(call, [&](char_record& ch, int16_t) { store_name(ch, text); });
}

bool set_level(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    // change_char_level takes a difference, not a level: setting 5 on a character of level 12
    // passes -7.
    change_char_level(ch, clamp_to_short(call.a[1] - ch.level));
  });
}

// A random active party member becomes the foe of a character that has none and is its enemy.
bool alert_char(proc_call& call) {
  // This return also guards the reroll loop below, which ends only when it draws a usable party
  // slot and would spin forever without one.
  if (first_active_pc() < 0) return false;  // nobody to be alerted to
  return on_each(call, [](char_record& ch, int16_t slot) {
    // The draw is made afresh for each character, so a group can spread over several party
    // members. A character that already has a foe keeps it.
    int16_t pc = get_ran(1, 0, kPartySlots - 1);
    while (!char_slot_ok(pc)) pc = get_ran(1, 0, kPartySlots - 1);
    if (ch.foe_target < 0 && chars_are_enemies(slot, pc)) ch.foe_target = pc;
  });
}

// 0 gives the lesser blessing at 10, 1 the greater at 10, and any other number, negative ones
// included, the greater at 20. The value overwrites what the status held.
bool bless_char(proc_call& call) {
  constexpr int16_t kLesserBlessing = 11, kGreaterBlessing = 12;
  return on_each(call, [&](char_record& ch, int16_t) {
    if (call.a[1] == 0)
      ch.statuses[kLesserBlessing] = 10;
    else
      ch.statuses[kGreaterBlessing] = call.a[1] == 1 ? 10 : 20;
    // Besides taking the new status into the maximum, this heals the character completely, so a
    // blessing also closes its wounds.
    refill_health(ch);
  });
}

// The shared body of the two particle procedures. A count of 0 or less spawns nothing and is not
// reported as an error.
bool place_particles(proc_call& call, int16_t count) {
  return on_each(call, [&](char_record&, int16_t slot) {
    for (int16_t n = 0; n < count; ++n) spawn_char_particles(1, slot, call.a[1], call.a[2], 0, 0);
  });
}

bool place_particle(proc_call& call) {
  return place_particles(call, 1);
}
bool place_particle_num(proc_call& call) {
  return place_particles(call, call.a[3]);
}

// The index comes from the script: one outside the record is refused.
bool set_resistance(proc_call& call) {
  if (call.a[1] < 0 || call.a[1] >= kNumResistances) return procedure_call_error(call);
  return on_each(call, [&](char_record& ch, int16_t) { ch.resistances[call.a[1]] = call.a[2]; });
}

bool force_char_status(proc_call& call) {
  // The status number indexes the record's array directly below, so it is checked once, before any
  // character is touched.
  if (call.a[1] < 0 || call.a[1] >= kCharStatuses) return procedure_call_error(call);
  return on_each(call, [&](char_record& ch, int16_t) {
    // The level is written straight into the table, replacing what was there; set_char_status goes
    // through give_char_status instead.
    ch.statuses[call.a[1]] = call.a[2];
    // Statuses feed into the maxima, so these are brought up to date, but current health is not
    // refilled as bless_char does.
    recalc_max_health_energy(ch);
  });
}

// Health above the maximum counts as a bonus, kept by the next recomputation of the maximum.
bool set_health(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    const int16_t n = call.a[1];
    // With a maximum of 80 and a bonus of 5, setting 100 makes the bonus 5 + 100 - 80 = 25. The
    // maximum itself stays at 80 here, and a value at or below it leaves the bonus as it was.
    if (n > ch.max_health) ch.health_bonus = clamp_to_short(ch.health_bonus + n - ch.max_health);
    ch.health = n;
  });
}

// A negative amount simply takes health away (a party member may fall below 0).
bool heal_named_char(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t slot) {
    // An amount of 0 takes the healing path. The last argument of heal_char is true for party
    // slots and false for creatures.
    if (call.a[1] < 0)
      ch.health = clamp_to_short(ch.health + call.a[1]);
    else
      heal_char(slot, call.a[1], slot < kPartySlots);
  });
}

bool restore_energy_named_char(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t slot) {
    // Energy stops at 0 where health does not: 10 with an amount of -25 becomes 0, not -15.
    if (call.a[1] < 0)
      ch.energy = static_cast<int16_t>(std::max(0, ch.energy + call.a[1]));
    else
      restore_energy_char(slot, call.a[1], slot < kPartySlots);
  });
}

// Outside combat, on the party's level; an existing bubble stays unless a cutscene runs, when it
// gives way to the new one.
bool give_char_text_bubble(proc_call& call) {
  constexpr int16_t kBubble = 1000;
  constexpr int16_t kBubbleLift = 30;
  if (is_combat()) return false;
  const char* text = procedure_text(call, 1);
  return on_each(call, [&](char_record& ch, int16_t slot) {
    // Characters on another level are passed over one by one, so a group spread over several
    // levels gets bubbles just where the party is.
    if (ch.pos.level != g_party.cur_level) return;
    const bool has_bubble =
        std::any_of(std::begin(g_effects), std::end(g_effects),
                    [&](const effect_record& e) { return e.kind == kBubble && e.owner == slot; });
    if (has_bubble) {
      if (g_cutscene_mode == 0) return;
      // The old bubble goes before a free effect record is looked for, so that its record can
      // serve the new one. When no record is free, the character gets no bubble and nothing is
      // logged.
      remove_text_bubble(slot);
    }
    const int16_t e = first_free_effect();
    if (e >= 0) create_sfx(e, kBubble, slot, ch.pos.x, ch.pos.y, 0, text, kBubbleLift, 0);
  });
}

bool relocate_named_char(proc_call& call) {
  return on_each(call, [&](char_record&, int16_t slot) {
    relocate_char(slot, call.a[1], call.a[2], call.a[3]);
  });
}

bool set_boss_level(proc_call& call) {
  return on_each(call, [&](char_record& ch, int16_t) {
    // The rank goes in first because the maximum health computed by refill_health depends on it.
    ch.rank = call.a[1];
    refill_health(ch);
  });
}

bool telep_to_char(proc_call& call) {
  // The destination is looked up once as a plain id, with no group form as in target_slot, so all
  // the characters named go to the same one. If it is missing, nobody moves and no error is
  // raised.
  const int16_t target = call.a[1] >= 0 ? find_char_by_id(call.a[1]) : int16_t{-1};
  if (target < 0) return false;
  return on_each(call,
                 [&](char_record&, int16_t slot) { telep_char_to_char(slot, call.a[2], target); });
}

bool clean_off_particles(proc_call& call) {
  return on_each(call, [](char_record& ch, int16_t) {
    // A kind of -1 marks a particle slot as empty; the other fields of the slot keep their old
    // contents.
    for (particle_slot& p : ch.particles) p.kind = -1;
  });
}

bool add_ability(proc_call& call) {
  // A bad slot is answered with a log line of its own rather than through procedure_call_error,
  // which the other index checks use.
  if (call.a[1] < 0 || call.a[1] >= kCharAbilSlots) {
    add_log_message("Abil slot out of range.", kLogRefusal);
    return false;
  }
  return on_each(call, [&](char_record& ch, int16_t) {
    // Whatever ability the slot held is overwritten; no free slot is searched for, so the script
    // must choose one.
    ch.abil_slots[call.a[1]].num = call.a[2];
    ch.abil_slots[call.a[1]].level = call.a[3];
  });
}

bool run_text_on_char(proc_call& call) {
  const char* text = procedure_text(call, 1);
  return on_each(call,
                 [&](char_record&, int16_t slot) { add_floating_text(slot, text, call.a[2]); });
}

// 30000 is the whole party here, not group 0.
bool alter_stat(proc_call& call) {
  if (call.a[1] < 0 || call.a[1] >= kCharStats) return procedure_call_error(call);
  auto alter = [&](char_record& ch, int16_t) { alter_char_stat(ch, call.a[1], call.a[2], 1, 0); };
  // Just the exact value 30000 takes the party route; 30001 and up still name groups. On the party
  // route, members who fail char_slot_ok are skipped.
  if (call.a[0] != kGroupBase) return on_each(call, alter);
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot)) alter(g_chars[slot], slot);
  return false;
}

// ---- On the calling creature ----

// The calling creature's slot; -1 (the call refused) from any other kind of script, or when the
// creature is no longer there (nothing done).
int16_t calling_creature(const proc_call& call) {
  if (call.script.kind != kScriptCreature) return -1;
  return char_slot_ok(call.script.owner) ? call.script.owner : int16_t{-1};
}

// Runs act(me, slot) for the calling creature; other kinds of script are refused.
template <typename Act>
bool as_creature(proc_call& call, Act act) {
  // The kind is tested here as well because calling_creature gives -1 both for a wrong kind of
  // script and for a creature that is gone; the first is an error, the second passes quietly.
  if (call.script.kind != kScriptCreature) return procedure_call_error(call);
  const int16_t me = calling_creature(call);
  if (me >= 0) act(g_chars[me], me);
  return false;
}

bool do_attack(proc_call& call) {
  return as_creature(call, [](char_record&, int16_t me) {
    // During a cutscene, or while an ability is still playing out, the call does nothing, and the
    // script has to call again to get its attack.
    if (g_cutscene_mode == 0 && !abil_in_use()) run_monster_ai(me);
  });
}

bool run_char_animation(proc_call& call) {
  return as_creature(call, [&](char_record& me, int16_t) {
    play_char_animation(me, call.a[0], call.a[1], call.a[2]);
  });
}

bool deduct_ap(proc_call& call) {
  return as_creature(call, [&](char_record& me, int16_t) {
    // A script's point is 1000 in the record: 3 spends 3000. The product is formed in 32 bits and
    // clamped, so 40 spends 32767 instead of wrapping to a negative cost.
    if (is_combat()) spend_action_points(me, clamp_to_short(int32_t{call.a[0]} * 1000));
  });
}

bool end_combat_turn(proc_call& call) {
  // More than three times the 9000 that turret_heal takes as a full turn.
  constexpr int16_t kAllPoints = 30000;
  return as_creature(call, [](char_record& me, int16_t) {
    if (is_combat()) spend_action_points(me, kAllPoints);
  });
}

bool stop_moving(proc_call& call) {
  return as_creature(call, [](char_record& me, int16_t slot) {
    stop_char_action(slot);
    // Cleared after the call, so the state ends at 0 whatever stopping the action left in it.
    me.action_state = 0;
  });
}

// A turret with a full turn and no enemy in range mends itself and waits.
bool turret_heal(proc_call& call) {
  constexpr int16_t kFullTurn = 9000;
  return as_creature(call, [](char_record& me, int16_t slot) {
    // The points are tested first, so the target search is not run for a turret that has already
    // spent part of its turn.
    if (me.action_points < kFullTurn || ai_choose_target(slot, 8, 1, 0, nullptr) >= 0) return;
    // Four points of health per level: a level 10 turret mends 40. Giving up the turn afterwards
    // is the price of it.
    heal_char(slot, clamp_to_short(4 * me.level), 0);
    lose_turn(slot);
  });
}

bool summon_char(proc_call& call) {
  constexpr int16_t kSummonParticles = 20, kArrivalKind = 1051, kArrivalPattern = 9;
  // Cleared before anything can fail, so that after a refused or unsuccessful summon a script
  // reads -1 and not the id of an earlier creature.
  g_last_summoned = -1;
  return as_creature(call, [&](char_record& me, int16_t) {
    // The search begins past the party's slots and takes the first record not in use. With the
    // table full the summon is dropped without a message.
    int16_t slot = kFirstCreatureSlot;
    while (slot < kCharSlots && char_record_ok(g_chars[slot])) ++slot;
    if (slot >= kCharSlots) return;
    // The script's number is lengthened by 100, so 20 gives 120; the clamp keeps a very large one
    // from wrapping.
    const int16_t lifetime = clamp_to_short(call.a[1] + 100);
    const int16_t id = create_char_at(me.pos.tile_x, me.pos.tile_y, call.a[0], slot, me.attitude,
                                      g_party.cur_level, -1, lifetime);
    if (id < 0) return;
    char_record& pet = g_chars[slot];
    pet.act_at_distance = 1;
    // The type is checked before it indexes the definitions. The script name is copied ahead of
    // create_char_ai so that it is in the record when that runs.
    if (pet.creature_type >= 0 && pet.creature_type < kNumCreatureDefs)
      std::snprintf(pet.script_name, sizeof pet.script_name, "%s",
                    g_creature_defs[pet.creature_type].default_script);
    create_char_ai(slot);
    for (int16_t n = 0; n < kSummonParticles; ++n)
      spawn_char_particles(1, slot, kArrivalKind, kArrivalPattern, 0, 0);
    g_last_summoned = id;
  });
}

// ---- Others ----

bool print_named_str(proc_call& call) {
  // The name comes from the character held in the call, not from the first argument; the text is
  // the second.
  if (!char_slot_ok(call.character)) return procedure_call_error(call);
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "%.20s %s", g_chars[call.character].name,
                procedure_text(call, 1));
  add_log_message(line, kLogNotice);
  return false;
}

// One id of the range missing or hostile turns every friendly or neutral one of the range
// hostile.
bool range_hostile_check(proc_call& call) {
  constexpr int16_t kHostile = 10;
  // Held in 32 bits so that the loop can step past 32767 and end. A range whose first id is above
  // its last is empty and provokes nobody.
  const int32_t first = call.a[0], last = call.a[1];
  bool provoked = false;
  for (int32_t id = first; id <= last && !provoked; ++id) {
    const int16_t slot = id >= 0 ? find_char_by_id(static_cast<int16_t>(id)) : int16_t{-1};
    // With ids 40 to 43 and 41 gone, the search stops at 41, and 40, 42 and 43 become hostile if
    // their attitude is below 10. A negative id counts as missing.
    provoked = !char_slot_ok(slot) || g_chars[slot].attitude >= kHostile;
  }
  if (!provoked) return false;
  // The second pass goes by slot, not by id, and raises just the attitude; the targets are left as
  // they are, unlike in set_attitude.
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    char_record& ch = g_chars[slot];
    if (char_slot_present(slot) && ch.world_id >= first && ch.world_id <= last &&
        ch.attitude < kHostile)
      ch.attitude = kHostile;
  }
  return false;
}

bool set_personality_name(proc_call& call) {
  const char* text = procedure_text(call, 1);
  // The first argument is matched against the personality number, so several creatures may be
  // renamed at once; party slots are left out.
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (char_slot_ok(slot) && g_chars[slot].personality == call.a[0])
      store_name(g_chars[slot], text);
  return false;
}

// The fallen party members stand up with 1 health around the member who was first active.
bool raise_dead(proc_call& call) {
  constexpr int16_t kRaiseSound = 175;
  play_sound(kRaiseSound, 255);
  const int16_t lead = call.lead;
  // Remembers whom the first pass raised, so the second places those alone and leaves members who
  // were standing where they are.
  bool raised[kPartySlots] = {};
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    char_record& ch = g_chars[slot];
    // A negative creature type is an empty party slot, and a record that is still ok needs no
    // raising.
    if (ch.creature_type < 0 || char_record_ok(ch)) continue;
    ch.health = 1;
    init_char_from_type(ch, false);
    ch.pos.level = g_party.cur_level;
    // Takes the member off the map until the second pass finds a place, so the old position does
    // not count.
    ch.pos.tile_x = -1;
    raised[slot] = true;
  }
  if (!char_slot_ok(lead)) return false;  // nobody to stand beside: they stay off the map
  const location at = {g_chars[lead].pos.tile_x, g_chars[lead].pos.tile_y};
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!raised[slot]) continue;
    // Starts at the leader's tile and is then handed to the search as its output, so it holds a
    // real location from the outset.
    location spot = at;
    random_clear_spot_near(10, 1, 128, spot, at.x, at.y, 0, 0);
    place_char_at_loc(slot, 1, spot.x, spot.y, at.x, at.y);
  }
  return false;
}

// The keyword and the handler differ where the plain name, as in kill_char or heal_char, belongs
// to the function that the handler itself calls.
constexpr proc_binding kBindings[] = {
    {"fidget", fidget},
    {"set_facing", set_facing},
    {"set_foe_target", set_foe_target},
    {"set_friend_target", set_friend_target},
    {"kill_char", kill_named_char},
    {"set_attack_bonus", set_attack_bonus},
    {"set_new_abil", set_new_abil},
    {"change_max_health", change_max_health},
    {"set_coloradj", set_coloradj},
    {"damage_char", damage_named_char},
    {"run_a_char_animation", run_a_char_animation},
    {"char_clear_action", char_clear_action},
    {"give_char_message", give_char_message},
    {"set_attitude", set_attitude},
    {"set_char_status", set_char_status},
    {"set_courage", set_courage},
    {"set_strategy", set_strategy},
    {"set_aggression", set_aggression},
    {"erase_char", erase_char},
    {"set_name", set_name},
    {"set_level", set_level},
    {"alert_char", alert_char},
    {"bless_char", bless_char},
    {"place_particle", place_particle},
    {"place_particle_num", place_particle_num},
    {"set_resistance", set_resistance},
    {"set_summon_level", set_summon_level},
    {"set_char_unkillable", set_char_unkillable},
    {"force_char_status", force_char_status},
    {"set_walk_speed", set_walk_speed},
    {"set_health", set_health},
    {"set_act_at_dist", set_act_at_dist},
    {"heal_char", heal_named_char},
    {"restore_energy_char", restore_energy_named_char},
    {"give_char_text_bubble", give_char_text_bubble},
    {"relocate_char", relocate_named_char},
    {"set_boss_level", set_boss_level},
    {"set_combat_activity", set_combat_activity},
    {"telep_char_to_char", telep_to_char},
    {"clean_off_particles", clean_off_particles},
    {"set_scaling", set_scaling},
    {"add_ability", add_ability},
    {"set_forced_abil", set_forced_abil},
    {"run_text_on_char", run_text_on_char},
    {"alter_stat", alter_stat},
    {"do_attack", do_attack},
    {"run_char_animation", run_char_animation},
    {"deduct_ap", deduct_ap},
    {"end_combat_turn", end_combat_turn},
    {"stop_moving", stop_moving},
    {"turret_heal", turret_heal},
    {"summon_char", summon_char},
    {"print_named_str", print_named_str},
    {"range_hostile_check", range_hostile_check},
    {"set_personality_name", set_personality_name},
    {"raise_dead", raise_dead},
};

constexpr proc_handlers kHandlers = bind_procedures('C', kBindings);

}  // namespace

// The one way in from outside, since the handlers are local to this file. The result is the
// handler's own: false lets the script's state go on.
bool run_character_procedure(proc_call& call) {
  return run_bound_procedure(kHandlers, call);
}

KEEP_SESSION_STATE(g_last_summoned);
