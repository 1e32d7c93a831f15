// Queries and changes on characters and on the party as a whole.
#pragma once

#include <cstdint>

// Experience for every active party member, scaled by the source level; announce logs it.
void award_party_xp(int16_t amount, int16_t source_level, int16_t announce);
// Mean level of the active party members; 0 when there is none.
int16_t mean_party_level();
// Sum of the positive flying statuses over the active members.
int16_t sum_flying_status();
// The first active party slot 0..7 (the leader); -1 when none.
int16_t first_active_pc();

struct char_record;

// The lowest slot passing char_record_ok whose world id is id; -1 when none.
int16_t find_char_by_id(int16_t id);
// The lowest present slot whose box overlaps the rectangle (world units); -1 when none.
int16_t find_char_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right);

// The innate points a character's level adds to statistic stat 0..99.
int16_t level_stat_bonus(const char_record& ch, int16_t stat);
// Recomputes the maximum health and energy from level, statistics, rank and bonuses.
void recalc_max_health_energy(char_record& ch);
// Changes the level by delta (never to 0 or below), rebuilding the innate statistics and
// keeping the share of health.
void change_char_level(char_record& ch, int16_t delta);
// Experience for a party member with its trait bonuses, at most one level gained per call; a
// negative amount lowers it, not below 0.
void add_char_xp(char_record& ch, int16_t amount);

// Sum of trait 0..69 over the active party members.
int16_t party_trait_total(int16_t trait);

// True when no party slot 0..7 holds an active character.
bool no_active_pc();
// Sum of statistic stat over the active party members.
int16_t party_stat_total(int16_t stat);
// Highest statistic stat among the active party members; never below 0.
int16_t party_best_stat(int16_t stat);
// Party slots 0..limit-1 (at most 0..7; a negative limit counts all eight) holding a character,
// whatever its health.
int16_t count_party_members(int16_t limit);
// Whether the character in slot can cast spell 0..49 now (0 and 25 stand for the mage and
// priest lists); with a text buffer (at least 256 bytes) the refusal is written into it.
bool char_can_cast_spell(int16_t spell, char* text, int16_t slot);
// Whether the character can use battle discipline 0..11 (with the fatigue test when asked); the
// reason is written into text when given.
bool char_can_use_discipline(int16_t slot, int16_t discipline, char* text, int16_t check_fatigue);
// The skill level (Mage Spells for spells 0..24, Priest Spells for 25..49) spell 0..49 needs;
// out of range 0.
int16_t spell_required_level(int16_t spell);
// Marks the spells a new character knows.
void init_known_spells(char_record& ch);

// Statistic 0..99: acquired plus innate part; with full also the equipped items' and the
// traits' modifiers, never below 0. Out of range: 1.
int16_t get_char_stat(const char_record& ch, int16_t stat, bool full);
// Sum of an item modifier key (0..99 statistics, 200..223 item keys) over the equipped items;
// with a list, each positive value is also appended while fewer than size are written.
int16_t equipped_item_bonus(int16_t key, const char_record& ch, int16_t* list, int16_t size);
// Trait 0..69; out of range "Error: Trait out of bounds" and 0.
int16_t get_char_trait(int16_t trait, const char_record& ch);
// Party slots: their species; others their definition's species.
int16_t get_char_species(const char_record& ch);
// Passes char_record_ok and has special ability n (its own or its definition's).
bool char_has_special_ability(const char_record& ch, int16_t n);
// Defence against an attack of a damage type; chances to parry, to riposte and to hit
// critically (percent).
int16_t char_defense_value(const char_record& ch, int16_t type);
int16_t char_parry_chance(const char_record& ch);
int16_t char_riposte_chance(const char_record& ch);
int16_t char_critical_chance(const char_record& ch);
// Changes the acquired (or with innate the innate) part of statistic 0..99 by amount, kept
// within 1..50 for the attributes 0..3 and 0..50 for the others; report logs it.
void alter_char_stat(char_record& ch, int16_t stat, int16_t amount, int16_t report, int16_t innate);
// The number of party slots 0..7 holding an active character.
int16_t count_active_pcs();
