// Combat rounds, turn order and action points, and the busy tests that pace the game. In
// combat characters act one at a time: a round refreshes everyone's action points and orders
// the characters by speed; turns are handed out in that order until it is used up, and a new
// round starts. Turns are held back while anything still moves or animates.
#pragma once

#include <cstdint>

struct combat_state_record;

inline constexpr int kTurnOrderLength = 130;

// The round's character slots in turn order, -1 empty.
extern int16_t g_turn_order[kTurnOrderLength];
// The next position in g_turn_order; 130 or more: the round is used up.
extern int16_t g_turn_pos;
// The character whose turn it is, -1 none.
extern int16_t g_cur_actor;
// The character that got the last turn (kept for the saved game).
extern int16_t g_last_actor;
// AI calls in a row after which the current actor still did nothing; at 5 it loses its turn.
extern int16_t g_ai_idle_turns;
// Cleared at every turn start; kept for the saved game.
extern int16_t g_combat_reserved;
// Rounds started in a row in which nobody got a turn (everyone without action points, or a
// member with points who cannot take them); reset when a turn is given and when combat starts.
extern int16_t g_rounds_without_turn;
// After this many rounds in a row without a turn the fight ends: nobody can act in it.
inline constexpr int16_t kMaxRoundsWithoutTurn = 10;

// Refreshes action points, orders the characters by speed and runs the round's world tick.
// Ends combat instead when the player asked for it; restarts the same order while a party
// member in it still has action points.
void start_combat_round();
// Ends the current actor's turn and gives the next one (a creature's script runs at once, a
// party member waits for orders). It starts at most one round per call: a round that gives
// nobody a turn leaves no actor, the next game tick starts the next round, and after
// kMaxRoundsWithoutTurn such rounds combat ends, so a fight where nobody can act never holds
// the game.
void next_combat_turn();
// One combat step per game tick: waits while something moves, else hands over turns and runs
// the AI of a creature's turn.
void run_combat_frame();
// Runs the current actor's AI once; five idle calls in a row lose the turn.
void run_ai_combat_turn();
// Re-centres the map view on party member 0..7 when it is out of view.
void center_view_on_pc(int16_t slot);

// ---- Busy tests ----

// A hostile character the party can see stands within 8 squares.
bool hostile_in_sight();
// Outside combat: no present party member animates or acts; in combat always true.
bool party_is_idle();
// Something still moves or acts (or an ability runs): the game waits before the next order.
// False while a modal screen is open.
bool game_is_busy();
// A present character animates or acts, a missile flies, or an effect holds a character.
bool anything_is_moving();
// The same for what the party can see (a script asks it before a cutscene goes on).
bool visible_thing_is_moving();
// In combat, whether another character must finish first (logs why); false outside combat.
bool others_still_acting();

// ---- The saved turn state ----

// Copies the combat turn globals (with the combat start's flags and fought group) into a saved
// game's combat block, in the machine's byte order.
void save_combat_state(combat_state_record& out);
// Whether a combat block read from a file names only character slots 0..129 (or -1) in the
// turn order and as actors, a turn position 0..130 and a wandering group 0..89 (or -1).
bool combat_state_ok(const combat_state_record& state);
// Restores the combat turn globals from a combat block (the flags take its low bytes). A block
// that fails combat_state_ok is logged as damaged and leaves a fresh turn state instead: no
// actor and the round used up, so the next combat step starts a new round.
void load_combat_state(const combat_state_record& in);
