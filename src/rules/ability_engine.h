// The ability engine: every attack, spell, discipline, item use and monster power runs through
// it, one ability at a time. Its state is the set of globals below; callers fill it through the
// setters, launch it (rules/ability_launch.h), and the game steps then run its effect nodes
// (rules/ability_nodes.h) a few at a time.
//
// One use, in order: reset_abil_engine; set_abil_user; assign ability_used and g_abil_slot_used;
// for an item set_abil_item and g_abil_item_slot; for a weapon strike set_abil_weapon; aim with
// set_abil_target_loc or set_abil_target_char; set g_abil_in_use; play_abil_start with the
// casting animation; launch_abil. While aiming, the target cursor asks
// abil_can_target_this_char, abil_can_target_this_location and abil_affects_this_combat_loc.
//
// Lifecycle: idle (g_abil_in_use 0, g_abil_running 0) -> given (g_abil_in_use set by the caller)
// -> running (launch_abil sets g_abil_running; nodes run every 16 ms step) -> idle again when the
// last node has run or the launch refuses. Outside code stops an ability by clearing
// g_abil_in_use and calling reset_abil_engine; the reset itself refuses while g_abil_in_use is
// set. Every misuse is logged (kind 1) and ignored; nothing here returns an error code.
#pragma once

#include <cstdint>

#include "world/char_record.h"  // kCharSlots
#include "world/geometry.h"     // location
#include "world/items.h"        // item_record

struct ability_def;

// Ability types (ab_abil_type) as targeting tells them apart; other values 2..9 count as
// hostile, above 9 (but 23) as friendly.
inline constexpr int16_t kAbilTypeMelee = 0;
inline constexpr int16_t kAbilTypeClose = 1;
inline constexpr int16_t kAbilTypeMissile = 2;
inline constexpr int16_t kAbilTypeAnyone = 4;
inline constexpr int16_t kAbilTypeSingleAlly = 10;
inline constexpr int16_t kAbilTypeNearbyAllies = 22;
inline constexpr int16_t kAbilTypeNearbyFoes = 23;

// Roll results in g_abil_roll1 / g_abil_roll2.
inline constexpr uint8_t kRollMiss = 0;
inline constexpr uint8_t kRollHit = 1;
inline constexpr uint8_t kRollCritical = 2;

// Targeting shapes of abil_can_target_this_location.
inline constexpr int16_t kShapeReach = 0;  // within the user's own reach
inline constexpr int16_t kShapeArea = 1;   // around the aim point
inline constexpr int16_t kShapeCone = 2;   // a cone from the user toward the aim point

// ---- Engine state (every field but the three clocks is cleared by reset_abil_engine) ----

// An ability has been given to a creature and is not finished; blocks reset_abil_engine.
extern uint8_t g_abil_in_use;
// The ability has been launched and its nodes are being run.
extern uint8_t g_abil_running;
// Character slot of the user, -1 none.
extern int16_t g_abil_user;
// Index of the ability_def in use, -1 none.
extern int16_t ability_used;
// The user's ability slot 0..19 in use (0 melee, 1 missile attack), -1 none.
extern int16_t g_abil_slot_used;
// Copy of the item whose ability is used; item_type < 0: no item.
extern item_record g_abil_item;
// Item slot 0..55 of that item in the user's record, -1 none.
extern int16_t g_abil_item_slot;
// Copy of the weapon that lends its strength to the ability; item_type < 0: none.
extern item_record g_abil_weapon;
// Aim point in world units, (-1, -1) none.
extern location g_abil_target_loc;
// Node 0..11 being run, -1 before the first; node steps run since the launch.
extern int16_t g_abil_node;
extern int16_t g_abil_steps;
// The off-hand second strike has been made.
extern int16_t g_abil_offhand_done;
// Slot of the creature the ability summoned last, -1 none.
extern int16_t g_abil_summoned;
// The user's to-hit bonus and its damage, status and healing percentages (100 = unchanged),
// set at the launch (calc_abil_percentages) and read by the nodes.
extern int16_t g_abil_to_hit;
extern int16_t g_abil_damage_pct;
extern int16_t g_abil_status_pct;
extern int16_t g_abil_heal_pct;
// Per creature slot, rolled at the launch: miss chance 5..95; first and second roll (kRoll*;
// the second one serves the off-hand strike); 1 = will parry / riposte, 2 = shown / done;
// "Missed" or "Parry!" has been shown over it.
extern int16_t g_abil_miss_pct[kCharSlots];
extern uint8_t g_abil_roll1[kCharSlots];
extern uint8_t g_abil_roll2[kCharSlots];
extern uint8_t g_abil_parried[kCharSlots];
extern uint8_t g_abil_riposte[kCharSlots];
extern uint8_t g_abil_miss_shown[kCharSlots];
// Frame-clock start of the current node, and start and length of the running screen shake (the
// offset itself is g_shake_offset of the frame drawing, which the reset zeroes).
extern uint32_t g_abil_node_start_ms;
extern uint32_t g_abil_shake_start_ms;
extern int32_t g_abil_shake_ms;

// ---- Setters ----

// Clears the engine; while g_abil_in_use is set logs "Wait for the current ability to be done."
// and changes nothing.
void reset_abil_engine();
// A negative slot or one passing char_slot_ok becomes the user; otherwise "Inactive creature
// given as ability user." and the user stays.
void set_abil_user(int16_t slot);
// Copies the item whose ability is used ("NULL item given to ability engine." for an empty one).
// The caller sets g_abil_item_slot.
void set_abil_item(const item_record& item);
// Copies the weapon that lends its strength ("NULL weapon given to ability engine." for an empty
// one).
void set_abil_weapon(const item_record& weapon);
// Aims at world point (x, y) when it lies in the area; otherwise the old aim stays.
void set_abil_target_loc(int32_t x, int32_t y);
// Aims at a present character's position; otherwise "Target char not present.".
void set_abil_target_char(int16_t slot);

// ---- Queries ----

// The definition of the ability in use; nullptr when ability_used names no table entry.
const ability_def* abil_def_in_use();
// The user when it is a present character, else the party's leader (first_active_pc).
int16_t abil_user_or_leader();
// ab_range of the ability in use; 0 with "Ability engine queried for range of empty ability.".
int16_t abil_range();
// g_abil_in_use and g_abil_running; outdoors both reset the engine and answer false.
bool abil_in_use();
bool abil_is_running();

// ---- Targeting ----

// May the ability in use be aimed at this character (refusals logged).
bool abil_can_target_this_char(int16_t slot);
// Does an area node of the ability in use cover the square at world point (x, y).
bool abil_affects_this_combat_loc(int32_t x, int32_t y);
// May the ability in use reach the square at world point (x, y) under the shape (kShape*).
bool abil_can_target_this_location(int16_t shape, int32_t x, int32_t y);

// ---- Start ----

// The casting sound (the user's ability slot's, else the ability's) and the user turned toward
// the aim point; "Tried to launch non-existant abil." without an ability 0..255.
void play_abil_start();
// The leader's hard-coded ability 157, launched at once, with sound 165 (one story event).
void run_leader_hardcoded_abil();
