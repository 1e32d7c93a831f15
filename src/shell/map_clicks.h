// Map-click actions: what a click, a target letter or a walking key does on the map, what lies
// under a screen point and under the pointer, the active character, the target letters and the
// slot counts that bound the per-tick loops.
#pragma once

#include <cstdint>

#include "world/game_state.h"
#include "world/geometry.h"  // location, screen_rect

// ---- What lies under a point ----

// The kind of a who-number: 1 a character, 2 a map object, 0 otherwise.
int16_t classify_who(int16_t who);
// The who-number of the creature or object under the window point, -1 none.
int16_t find_target_at_point(int16_t x, int16_t y);
// The clickable screen rectangle of a character: its picture at most 38 x 77 pixels, standing on
// its foot point.
screen_rect char_click_box(int16_t slot);
// The tile under the pointer, (-1, -1) none (the thing there is g_hover_who).
extern location g_hover_tile;
// Refreshes what lies under the pointer (each 32 ms game tick).
void update_hover_target();

// ---- Acting ----

// Acts at a map spot: who (-1 to look under the window point sx, sy) and the world position
// (wx, wy): walks, flies, talks, attacks, selects, uses or aims. False when the actor may not
// move any more this combat round or combat has no current actor.
bool act_at_map_spot(int16_t who, int16_t sx, int16_t sy, int32_t wx, int32_t wy);
// Walking with the arrows and the keypad (each 32 ms game tick).
void walk_with_keys();
// The repeat counter of a held walking key, 0..15.
extern int16_t g_key_walk_repeat;
// g_end_turn_armed: world/game_state.h.

// ---- Targets by letter ----

// The targets of the commands by letter: who-numbers for a..z, -1 ends the list.
inline constexpr int kTargetLetters = 26;
extern int16_t g_target_letters[kTargetLetters];
// Fills g_target_letters: kind 0 the creatures in sight, 1 the usable objects in sight.
void build_target_letters(int16_t kind);

// ---- The active character ----

// The selected party member g_active_char: world/game_state.h.
// Makes a controllable party slot the active character; recentre: in a town the view follows
// it. False when refused (not under control, or set aside for this round).
bool select_active_char(int16_t slot, int16_t recentre);
// Selects the party's first active member.
void select_leader_char();
// Selects the leader when the active character can no longer act or is not under control.
void revalidate_active_char();
// After an action: the leader, then in combat the current actor; follow: the view goes there.
void reselect_active_char(int16_t follow);
// A party member set aside for this round acts again.
void reactivate_party_member(int16_t slot);

// ---- Slot counts ----

// The slot counts bounding the per-tick loops: highest slot in use + 1 of the characters, map
// objects, floor items and effects.
extern int16_t g_char_slot_count;
extern int16_t g_object_slot_count;
extern int16_t g_floor_item_slot_count;
extern int16_t g_effect_slot_count;
// Sets the four slot counts back to their table sizes (130, 430, 600, 500).
void reset_slot_counts();
// Recounts the four slot counts (outdoors only the party and the vehicles count).
void update_slot_counts();
