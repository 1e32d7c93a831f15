// Fixed-step game ticks and turns. The world advances in 32 ms and 16 ms steps run from the
// frame loop while no modal screen is open; game time advances only by turns (a town turn is
// 1 tick, an outdoor turn 10), which run the world's reactions.
#pragma once

#include <cstdint>

#include "world/game_state.h"
#include "world/view_state.h"

extern uint8_t g_drawn_since_step;   // cleared by every drawn frame; paces snap movement
extern int16_t g_autosave_counter;   // turns since the last autosave (not saved with the game)
extern int16_t g_snap_step_counter;  // 32 ms ticks modulo 10000, paces snap movement
extern uint8_t g_sight_request;      // recompute sight at the next tick regardless of its timer

// The fixed steps run at most this often per frame; a longer backlog is dropped.
inline constexpr int kMaxStepRunsPerFrame = 4;
// An autosave into slot 19 follows every turn that takes the counter above this.
inline constexpr int16_t kAutosaveTurns = 100;

// Runs the due 32 ms and 16 ms game steps and the turn processing (once per frame in modes 10,
// 11 and 15 while the UI state is 0..9).
void run_game_ticks();
// One outdoor turn (mode 10 only, no modal screen): 10 ticks, statuses, section scripts,
// autosave, meetings with wandering groups and their movement.
void run_outdoor_turn();
// One town turn (not outdoors): 1 tick, creature scripts, world events, the town script,
// map-object behaviour and the autosave.
void run_town_turn();
// After a battle: heals the party from its first-aid pool and empties the pool (not in combat).
void first_aid();

// Sets up the world when the title screen is left: loaded 0 starts a new game (the start town
// and its opening cutscene), non-zero keeps the loaded world.
void init_new_game_world(int16_t loaded);

// The terrain redraw flag g_terrain_redraw and the turn flag g_turn_passed are the world's
// (world/view_state.h, world/game_state.h).
