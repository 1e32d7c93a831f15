// Threat memory and target helpers: who is whose enemy and whom a creature goes after.
#pragma once

#include <cstdint>

// Whether the who (a character slot or a map object 1000..1429, which is everyone's enemy) and
// character b fight each other. Attitudes 5..9 are hostile to the party yet on its side here.
bool chars_are_enemies(int16_t a, int16_t b);
// The nearest character the searcher sees within range tiles (below 0 any) that passes the
// filter (0 any, 1 friendly, 2 hostile, 3 ally, 4 enemy, 5 party); -1 when none.
int16_t find_nearest_char(int16_t searcher, int16_t range, int16_t filter);
// A target for the creature within range: kind 1 enemies, 0 allies, under the condition
// (1..4 hurt, badly hurt, ...); distance receives its tiles. -1 when none.
int16_t ai_choose_target(int16_t creature, int16_t range, int16_t kind, int16_t condition,
                         int16_t* distance);
// Some party member sees the who (character or map object) on the party's level.
bool party_can_see_char(int16_t who);
// The smallest gap between a party member's box and the who's box; 32000 when either is absent.
int16_t party_dist_to_who(int16_t who);
// Whether the creature can act on the target: present, within range squares (one more for an
// immobile creature; negative: any), a crossable step at range 1 or less, an enemy with
// need_enemy, and an unblocked sight line as wide as the creature.
bool ai_can_target(int16_t range, int16_t target, int16_t creature, bool need_enemy);

struct world_rect;
// Whether a party member sees the rectangle (with corner_test: by sight lines to its corners).
bool any_pc_sees_rect(const world_rect& rect, bool corner_test);
struct map_object_record;
// Whether a party member sees the map object's box. One that blocks sight cuts every line to
// its own centre, so it is seen by the lines to its corners.
bool any_pc_sees_object(const map_object_record& obj);
// The enemies of creature that stand next to square (x, y) and could step onto it.
int16_t count_adjacent_enemies(int32_t x, int32_t y, int16_t creature);

// The creature remembers the target with amount more weight (a negative amount lowers it).
void add_threat(int16_t creature, int16_t target, int16_t amount);
// The weight the creature gives the target; -1 when either is invalid or it is not remembered.
int16_t get_threat(int16_t creature, int16_t target);
// The heaviest remembered target present within range squares; -1 when none.
int16_t top_threat_in_range(int16_t creature, int16_t range);
// Every enemy of the ability user within 8 squares (with need_sight, only those the user sees)
// remembers the user with amount more weight.
void alert_foes_of_abil_user(int16_t amount, int16_t need_sight);
// Start of a creature's turn: it forgets targets that are gone or no longer enemies, and
// notices the enemies it sees close by.
void forget_stale_threats(int16_t creature);
void sense_nearby_foes(int16_t creature);
// Whether an area node of the user's ability reaches who: on the current level, within range
// squares (negative: any), of the side kind (1 foes, with allow_friendly_fire on Hard and
// Torment also party members and summoned creatures; 2 allies), and seen by the user with
// need_sight.
bool abil_node_target_ok(int16_t range, int16_t who, int16_t user, int16_t kind,
                         int16_t need_sight, int16_t allow_friendly_fire);
// The nearest enemy the creature can reach and see; -1 none. distance (may be null) receives
// it in world units.
int16_t nearest_foe_in_reach(int16_t creature, int32_t* distance);
