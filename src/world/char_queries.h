// The numbers of a character and of the party: statistic totals with item and trait modifiers,
// maximum health and energy, changes of a statistic or of the level, experience and level-ups,
// the spell and discipline checks, the combat values and the searches over the character table
// and the party's slots. The party queries count only active members: slots 0..7 that pass
// char_record_ok.
#pragma once

#include <cstdint>

struct char_record;

// Statistics with a meaning of their own.
inline constexpr int16_t kStatStrength = 0;
inline constexpr int16_t kStatDexterity = 1;
inline constexpr int16_t kStatIntelligence = 2;
inline constexpr int16_t kStatEndurance = 3;
inline constexpr int16_t kStatParry = 10;
inline constexpr int16_t kStatInitiative = 11;
inline constexpr int16_t kStatDefense = 13;  // also chances of extra action points
inline constexpr int16_t kStatRiposte = 14;
inline constexpr int16_t kStatCritical = 16;
inline constexpr int32_t kMaxXp = 60000;
inline constexpr int kRefusalTextBytes = 256;

// ---- Statistics and traits ----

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

// ---- Maxima, statistics and levels ----

// Recomputes the maximum health and energy from definition, Endurance, Intelligence, level,
// rank, difficulty and traits, and caps health and energy at them.
void recalc_max_health_energy(char_record& ch);
// The innate points a character's level adds to statistic stat 0..99.
int16_t level_stat_bonus(const char_record& ch, int16_t stat);
// Changes statistic stat 0..99 (innate or acquired part) by amount, within 1..50 for the
// attributes 0..3 and 0..50 for the others; report logs the change for a party member.
void alter_char_stat(char_record& ch, int16_t stat, int16_t amount, int16_t report,
                     int16_t innate);
// Changes the level by delta (never to 0 or below), rebuilding the innate statistics and
// keeping the share of health.
void change_char_level(char_record& ch, int16_t delta);

// ---- Experience ----

// Experience for a party member with its trait bonuses, at most one level gained per call; a
// negative amount lowers it, not below 0.
void add_char_xp(char_record& ch, int16_t amount);
// Experience for every active party member, scaled by the source level; announce logs it.
void award_party_xp(int16_t amount, int16_t source_level, int16_t announce);

// ---- Spells and disciplines ----

// Marks the spells a new character knows.
void init_known_spells(char_record& ch);
// Whether character slot can cast spell 0..49 now; the refusal is written into text (at least
// kRefusalTextBytes) when given.
bool char_can_cast_spell(int16_t spell, char* text, int16_t slot);
// The spell mark's total (1 basic, 2 advanced knowledge) when the slot has any of the spell's
// skill, else 0.
int16_t char_knows_spell(int16_t spell, int16_t slot);
// Whether character slot may use discipline 0..11 (and, with fatigue_check, is not fatigued);
// the refusal is written into text (at least kRefusalTextBytes) when given.
bool char_can_use_discipline(int16_t slot, int16_t discipline, char* text, int16_t fatigue_check);
// The skill level (Mage Spells for spells 0..24, Priest Spells for 25..49) spell 0..49 needs;
// out of range 0.
int16_t spell_required_level(int16_t spell);

// ---- Combat values ----

// The turn-order value.
int16_t char_initiative(const char_record& ch);
// Defence against an attack of a damage type; chances to parry, to riposte and to hit
// critically (percent).
int16_t char_defense_value(const char_record& ch, int16_t type);
int16_t char_parry_chance(const char_record& ch);
int16_t char_riposte_chance(const char_record& ch);
int16_t char_critical_chance(const char_record& ch);

// ---- Searches ----

// Party slots 0..limit-1 (at most 0..7; a negative limit counts all eight) holding a character,
// whatever its health.
int16_t count_party_members(int16_t limit);
// True when no party slot 0..7 holds an active character.
bool no_active_pc();
int16_t count_active_pcs();
// The first active party slot 0..7 (the leader); -1 when none.
int16_t first_active_pc();
// The lowest present slot whose box overlaps the world rectangle; -1 when none.
int16_t find_char_in_rect(int32_t top, int32_t left, int32_t bottom, int32_t right);
// The lowest slot passing char_record_ok with that world id; -1 when none.
int16_t find_char_by_id(int16_t id);
// Highest statistic stat among the active party members; never below 0.
int16_t party_best_stat(int16_t stat);
// Sum of statistic stat over the active party members.
int16_t party_stat_total(int16_t stat);
// Sum of trait 0..69 over the active party members.
int16_t party_trait_total(int16_t trait);
// Sum of the positive flying statuses over the active members.
int16_t sum_flying_status();
// Mean level of the active party members; 0 when there is none.
int16_t mean_party_level();
