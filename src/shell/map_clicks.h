// Map-click actions.
#pragma once

#include <cstdint>

// The who-number of the creature or object drawn under the window point, -1 none.
int16_t find_target_at_point(int16_t x, int16_t y);
// Acts at a map spot: who (-1 to look under the point), the window point, the world position.
void act_at_map_spot(int16_t who, int16_t sx, int16_t sy, int32_t wx, int32_t wy);

// The slot counts bounding the per-tick loops: highest slot in use + 1 of the characters, map
// objects, floor items and effects.
extern int16_t g_char_slot_count;
extern int16_t g_object_slot_count;
extern int16_t g_floor_item_slot_count;
extern int16_t g_effect_slot_count;
// Sets the four slot counts back to their table sizes (130, 430, 600, 500).
void reset_slot_counts();
// Makes a controllable party slot the active character; recentre: the view follows it.
void select_active_char(int16_t slot, int16_t recentre);
// Selects the leader when the active character can no longer act or is not under control.
void revalidate_active_char();
// Makes the party's leader (the first active member) the active character.
void select_leader_char();
// Re-centres the view on a party member when it is needed.
void center_view_on_pc(int16_t slot);

// The tile under the pointer, (-1, -1) none.
struct location;
extern location g_hover_tile;

// Walking with the keypad (each 32 ms game tick).
void walk_with_keys();
// The target under the pointer.
void update_hover_target();
// Recounts the four slot counts.
void update_slot_counts();
// The kind of a who-number: 1 a character, 2 a map object, 0 otherwise.
int16_t classify_who(int16_t who);

// The selected party member, -1 none.
extern int16_t g_active_char;
// The targets of the commands by letter: who-numbers for a..z, -1 ends the list.
inline constexpr int kTargetLetters = 26;
extern int16_t g_target_letters[kTargetLetters];
// Fills g_target_letters: kind 0 the creatures in sight, 1 the usable objects in sight.
void build_target_letters(int16_t kind);
