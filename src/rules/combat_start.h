// Combat start and end: combat is a game mode laid over the current town map. An outdoor
// wandering group is fought on one of the battle maps (towns 180..197), which the party enters
// only through start_outdoor_battle and leaves only through end_combat, back on its outdoor
// square. The rounds and turns between start and end are rules/combat_rounds.h.
#pragma once

#include <cstdint>

#include "world/scenario_records.h"  // encounter_record

inline constexpr int16_t kFirstBattleMap = 180;
inline constexpr int16_t kLastBattleMap = 197;

// 1 when the player started the combat (combat button, attack click, hostile ability).
extern uint8_t g_combat_by_player;
// The player asked to end combat while an enemy was in sight: it ends when the round ends.
extern uint8_t g_end_combat_pending;
// The outdoor wandering group 0..89 fought in a battle zone; the caller of
// start_outdoor_battle sets it after the call returns.
extern int16_t g_battle_group;

// Enters combat mode in the current zone. Nothing when already in combat, or when the player
// starts it while an area effect animation is still running.
void start_combat(bool by_player);
// Moves the party from outdoors onto a battle map, fills it with the encounter's creatures and
// starts combat. zone_choice below 0: the ground under the party chooses the map; else map
// 180 + zone_choice.
void start_outdoor_battle(encounter_record encounter, int16_t zone_choice);
// The Peace button (fled false) or the whole party leaving a battle map over its north edge
// (fled true): refused on a battle map while foes live, deferred to the round's end while an
// enemy is in sight, else combat ends.
void request_end_combat(bool fled);
// Ends combat at once: the fought group's outcome, the party regrouped (or put back outdoors),
// fatigue removed. Refused (combat goes on) when a party member stands more than 15 squares
// from the leader, or when a spread party finds no room to regroup.
void end_combat(bool fled);
