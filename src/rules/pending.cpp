// Stand-ins for rules pieces not written yet. Each does the least harmless thing.

// ---- Needed by the frame loop and the window slots (declared in shell/pending.h) ----
#include "shell/pending.h"

uint8_t g_abil_running = 0;
int16_t g_teleport_countdown = 0;
uint8_t g_walk_in_progress = 0;
// Missing: the ability engine; there is nothing to reset.
void reset_abil_engine() {}
// Missing: combat pacing (something still moving or acting); never busy.
bool game_is_busy() { return false; }

// ---- Needed by the zone transitions and the animation pass (declared in rules/pending.h) ----
#include "rules/pending.h"

// Missing: the status visuals; nothing is shown.
void show_status_particles(int16_t) {}
// Missing: the party position triggers that show it; the text waits.
pending_text_record g_pending_text = {-1, 0, -1};
// Missing: the ability descriptions; an empty text.
void describe_item_ability(int16_t, int16_t, uint8_t, char* text, int16_t size) {
  if (text != nullptr && size > 0) text[0] = '\0';
}

// ---- Needed by the map drawing (declared in shell/pending.h) ----
#include "shell/pending.h"

// Missing: combat turn order; nobody acts.
int16_t g_cur_actor = -1;
// Missing: the attitude rules; nobody is an enemy.
bool chars_are_enemies(int16_t, int16_t) { return false; }
// Missing: the ability's area nodes; no square is covered.
bool abil_affects_this_combat_loc(int32_t, int32_t) { return false; }
// Missing: the ability engine's aim point; the point is dropped.
void set_abil_target_loc(int32_t, int32_t) {}

// ---- Needed by the move commands and the game ticks (declared in rules/pending_calls.h) ----
#include "rules/pending_calls.h"

// Missing: the walk along a path; no walk starts.
bool set_char_path(int16_t, int32_t, int32_t) { return false; }
// Missing: the walking orders; no walk starts.
bool move_next_to_target(int16_t, int16_t, int16_t) { return false; }
// Missing: player control of party members; nobody is under control.
bool is_player_controlled(int16_t) { return false; }
// Missing: stopping actions; nothing to stop.
void stop_char_action(int16_t) {}
// Missing: combat pacing; nothing moves.
bool anything_is_moving() { return false; }
// Missing: the combat rounds; nothing happens.
void run_combat_frame() {}
// Missing: the ability engine's state; no ability is chosen.
uint8_t g_abil_in_use = 0;
int16_t ability_used = -1;
// Missing: the monster decisions; no walk starts, nothing is done.
bool approach_to_use_abil(int16_t, int16_t, int16_t) { return false; }
void run_monster_ai(int16_t) {}
// Missing: the ability effect steps; nothing runs.
void run_abil_node() {}
// Missing: statuses; nothing wears off or starts.
void tick_statuses(int16_t) {}
void start_char_turn_effects(int16_t) {}
// Missing: energy restoring; nothing is restored.
void restore_energy_char(int16_t, int16_t, int16_t) {}
// Missing: outdoor battles; no battle starts.
void start_outdoor_battle(const encounter_record&, int16_t) {}
int16_t g_battle_group = -1;
// Missing: the movement tick and the party's position triggers; nobody moves, nothing triggers.
void queue_crossed_specials(int32_t, int32_t, int32_t, int32_t) {}
bool process_party_position() { return false; }
void resume_party_action() {}
void run_pending_special() {}
bool party_is_moving() { return false; }
bool visible_thing_is_moving() { return false; }
void resolve_move_conflicts() {}
bool run_movement_tick() { return false; }
void check_town_special_rects() {}
void move_town_chars() {}
// Missing: the party teleport; nothing counts down.
void update_party_teleport() {}
