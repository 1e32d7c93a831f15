// Operations that the move commands and the game ticks call and that are not written yet. Each
// moves to its own subsystem's header when that lands (defined for now in that subsystem's
// pending.cpp).
#pragma once

#include <cstdint>

struct char_record;
struct encounter_record;

// ---- World ----

// Subtracts thousandths of action points, in combat only.
void spend_action_points(char_record& ch, int16_t amount);
// Sum of statistic stat over the active party members.
int16_t party_stat_total(int16_t stat);
// Re-forms the party's walking group after changes of its members.
void rebuild_party_group();
// Wandering groups: the encounter roll of a turn, one group's update, their movement.
void roll_wandering_encounters();
void update_outdoor_group(int16_t group);
void move_outdoor_groups();
// Damage from map objects the characters stand on.
void apply_walk_damage();
// Map memory and the journal of a new game: both emptied.
void clear_map_memory();
void clear_journal();
// Marks the spells a new character knows.
void init_known_spells(char_record& ch);
// Saved games: the header of the game in play, its thumbnail, and writing slot 0..19.
void fill_save_header();
void capture_save_thumbnail();
bool save_game(int16_t slot, const char* name);

// ---- Script hosts ----

// The regular step of the creature in slot.
void run_char_ai(int16_t slot);
// Runs state n of map object slot's script as an event; false when refused.
bool run_object_script_state(int16_t slot, int16_t n);
// The current state of the section script of window slot (column, row).
void run_section_script(int16_t column, int16_t row);

// ---- Rules ----

// Finds a path for the character to square (x, y) and starts the walk.
bool set_char_path(int16_t ch, int32_t x, int32_t y);
// The mover walks next to the target (who-number); report logs refusals.
bool move_next_to_target(int16_t target, int16_t mover, int16_t report);
// The character is a party member the player controls now.
bool is_player_controlled(int16_t ch);
// Stops whatever the character is doing.
void stop_char_action(int16_t ch);
// Combat: whether anything moves or acts; one combat frame.
bool anything_is_moving();
void run_combat_frame();
// The ability engine is busy with a chosen ability.
extern uint8_t g_abil_in_use;
// The ability in use (-1 none) and the walk that brings a creature into its range.
extern int16_t ability_used;
bool approach_to_use_abil(int16_t ability, int16_t creature, int16_t target);
// A party member acting on its own (charmed) or an uncontrolled one in combat.
void run_monster_ai(int16_t ch);
// One effect step of the running ability.
void run_abil_node();
// Statuses: the per-turn wear of statuses; the effects at the start of a character's turn.
void tick_statuses(int16_t ch);
void start_char_turn_effects(int16_t ch);
// Gives energy back to a character.
void restore_energy_char(int16_t ch, int16_t amount, int16_t flag);
// A battle against an outdoor group's encounter; the group fought.
void start_outdoor_battle(const encounter_record& encounter, int16_t out);
extern int16_t g_battle_group;
// Party movement and its triggers.
void queue_crossed_specials(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool process_party_position();  // true when the party completed a step
void resume_party_action();
void run_pending_special();
bool party_is_moving();
bool visible_thing_is_moving();  // a creature the party can see is moving
void resolve_move_conflicts();
bool run_movement_tick();  // true when a step completed
void check_town_special_rects();
void move_town_chars();
// Counts the party teleport down and finishes it.
void update_party_teleport();

// ---- Shell ----

void play_due_sounds();
void run_ambient_effects();
// Map clicks: walking with the keypad, the target under the pointer, the slot counts, and the
// kind of a who-number (1 character, 2 map object, 0 otherwise).
void walk_with_keys();
void update_hover_target();
void update_slot_counts();
int16_t classify_who(int16_t who);
// Up, Left, Down, Right held.
extern uint8_t g_arrow_held[4];
// Spot effects: a character's marker on a square; the per-tick countdown of all of them.
void set_char_spot_effect(int16_t ch, int16_t kind, int16_t counter, int32_t x, int32_t y);
void age_spot_effects();
// One flight step of missile record 0..199 (free records are left alone).
void fly_missile(int16_t record);

// ---- Screens ----

void step_cutscene_text_fades();
