// Stand-ins for rules pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include "rules/ability_descriptions.h"
#include "rules/ability_engine.h"
#include "rules/ability_nodes.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/damage.h"
#include "rules/monster_ai.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"

// ---- rules/ability_engine.h ----

// Missing: the ability engine's state; no ability is chosen or running.
uint8_t g_abil_in_use = 0;
uint8_t g_abil_running = 0;
int16_t ability_used = -1;
// Missing: the ability engine; there is nothing to reset.
void reset_abil_engine() {}
// Missing: the ability's area nodes; no square is covered.
bool abil_affects_this_combat_loc(int32_t, int32_t) { return false; }
// Missing: the ability engine's aim point; the point is dropped.
void set_abil_target_loc(int32_t, int32_t) {}
// Missing: the ability engine's own file; this test is complete.
bool abil_is_running() {
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
    return false;
  }
  return g_abil_running != 0;
}
// Missing: the ability's user; the leader stands in.
int16_t abil_user_or_leader() { return first_active_pc(); }

// ---- rules/ability_nodes.h ----

// Missing: the ability effect steps; nothing runs.
void run_abil_node() {}

// ---- rules/damage.h ----

// Missing: energy restoring; nothing is restored.
void restore_energy_char(int16_t, int16_t, int16_t) {}
// Missing: damage; nobody is hurt.
void damage_char(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}

// ---- rules/statuses.h ----

// Missing: statuses; nothing wears off or starts.
void tick_statuses(int16_t) {}
void start_char_turn_effects(int16_t) {}
// Missing: the status visuals; nothing is shown.
void show_status_particles(int16_t) {}
// Missing: the end of a combat turn; nothing happens.
void lose_turn(int16_t) {}

// ---- rules/ability_descriptions.h ----

// Missing: the ability descriptions; an empty text.
void describe_item_ability(int16_t, int16_t, uint8_t, char* text, int16_t size) {
  if (text != nullptr && size > 0) text[0] = '\0';
}

// ---- rules/combat_start.h ----

// Missing: outdoor battles; no battle starts.
void start_outdoor_battle(const encounter_record&, int16_t) {}
int16_t g_battle_group = -1;

// ---- rules/combat_rounds.h ----

// Missing: combat turn order; nobody acts.
int16_t g_cur_actor = -1;
// Missing: the combat rounds; nothing happens.
void run_combat_frame() {}
// Missing: combat pacing (something still moving or acting); never busy, nothing moves.
bool game_is_busy() { return false; }
bool anything_is_moving() { return false; }
bool visible_thing_is_moving() { return false; }
// Missing: the combat turn test; nobody else is acting.
bool others_still_acting() { return false; }

// ---- rules/threat_memory.h ----

// Missing: the attitude rules; nobody is an enemy.
bool chars_are_enemies(int16_t, int16_t) { return false; }
// Missing: the party's sight of rectangles; nothing counts as seen.
bool any_pc_sees_rect(const world_rect&, bool) { return false; }

// ---- rules/monster_ai.h ----

// Missing: the monster decisions; no walk starts, nothing is done.
void run_monster_ai(int16_t) {}
bool approach_to_use_abil(int16_t, int16_t, int16_t) { return false; }

// ---- rules/player_orders.h ----

// Missing: player control of party members; nobody is under control.
bool is_player_controlled(int16_t) { return false; }
// Missing: stopping actions; nothing to stop.
void stop_char_action(int16_t) {}

// ---- rules/char_placement.h ----

// Missing: the party teleport; nothing counts down.
int16_t g_teleport_countdown = 0;
void update_party_teleport() {}

// ---- rules/walking.h ----

// Missing: the walk along a path; no walk starts.
bool set_char_path(int16_t, int32_t, int32_t) { return false; }
// Missing: the walking orders; no walk starts.
bool move_next_to_target(int16_t, int16_t, int16_t) { return false; }
// Missing: walking; only the position record moves to the square's box corner.
void place_char_at_loc(int16_t ch, int16_t, int32_t x, int32_t y, int32_t, int32_t) {
  if (ch < 0 || ch >= kCharSlots) return;
  pos_record& pos = g_chars[ch].pos;
  pos.x = x * 256 + 64;
  pos.y = y * 256 + 64;
  pos.tile_x = x;
  pos.tile_y = y;
}

// ---- rules/movement_tick.h ----

// Missing: the movement tick and the party's position triggers; nobody moves, nothing triggers.
uint8_t g_walk_in_progress = 0;
bool run_movement_tick() { return false; }
bool process_party_position() { return false; }
void resume_party_action() {}
bool party_is_moving() { return false; }
void resolve_move_conflicts() {}
void move_town_chars() {}
void queue_crossed_specials(int32_t, int32_t, int32_t, int32_t) {}
void run_pending_special() {}
void check_town_special_rects() {}
// Missing: starting the walk cycle after a wait; nothing starts.
void visible_move_in_progress() {}
