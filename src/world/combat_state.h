// The combat turn state as a saved game keeps it: one block of the data file, written only for
// a game saved in combat. In the file every 16-bit value is stored high byte first; this record
// holds them in the machine's order (the saved-game code swaps them).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kTurnOrderSlots = 130;

struct combat_state_record {
  int16_t combat_by_player;  // the player started the combat
  int16_t turn_pos;          // next position in the turn order; 130 or more: the round is used up
  int16_t turn_order[kTurnOrderSlots];  // character slots in turn order; -1 empty
  int16_t last_actor;
  int16_t cur_actor;
  int16_t ai_idle_turns;
  int16_t end_combat_pending;
  int16_t combat_reserved;
  int16_t battle_group;  // the outdoor wandering group fought in a battle zone
};
static_assert(sizeof(combat_state_record) == 276);
static_assert(offsetof(combat_state_record, combat_by_player) == 0);
static_assert(offsetof(combat_state_record, turn_pos) == 2);
static_assert(offsetof(combat_state_record, turn_order) == 4);
static_assert(offsetof(combat_state_record, last_actor) == 264);
static_assert(offsetof(combat_state_record, cur_actor) == 266);
static_assert(offsetof(combat_state_record, ai_idle_turns) == 268);
static_assert(offsetof(combat_state_record, end_combat_pending) == 270);
static_assert(offsetof(combat_state_record, combat_reserved) == 272);
static_assert(offsetof(combat_state_record, battle_group) == 274);
