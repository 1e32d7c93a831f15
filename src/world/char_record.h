// The character record: one party member or creature; 130 of them in g_chars (0..3 the party,
// 4..7 allies and summoned companions, 8..129 the creatures of the zone). Written raw into saved
// games, so the layout, offsets included, is a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/anim_record.h"
#include "world/definition_records.h"  // graphic_ref, creature_abil_slot
#include "world/geometry.h"
#include "world/items.h"  // item_record

inline constexpr int kCharSlots = 130;
inline constexpr int kPartySlots = 8;      // 0..3 the party, 4..7 allies
inline constexpr int kFirstCreatureSlot = 8;
inline constexpr int kCharRecordBytes = 5848;
inline constexpr int kCharPathPoints = 64;
inline constexpr int kCharAbilSlots = 20;
inline constexpr int kCharStats = 100;
inline constexpr int kCharTraits = 70;
inline constexpr int kCharStatuses = 50;
inline constexpr int kCharItemSlots = 56;
inline constexpr int kCharParticles = 20;
inline constexpr int kCharMemoryCells = 10;

// The fifty statuses a character carries (statuses[n], active above 0): one name per number.
enum char_status : int16_t {
  kStatusBlessed = 0,         // hits more often and harder
  kStatusCursed = 1,
  kStatusHasted = 2,          // a chance of a quick ability
  kStatusSlowed = 3,          // in combat every other turn is lost
  kStatusProtected = 4,       // takes less damage
  kStatusVulnerable = 5,
  kStatusPoisoned = 6,
  kStatusAcid = 7,
  kStatusDrained = 8,         // energy damage each turn
  kStatusPartyWard = 9,
  kStatusCloakOfArrows = 10,
  kStatusResistant = 11,
  kStatusToughened = 12,
  kStatusElementalWard = 13,
  kStatusIronWard = 14,
  kStatusCloakOfBlades = 15,
  kStatusCloakOfPower = 16,
  kStatusMirthwort = 17,
  kStatusInvulnerable = 18,
  kStatusFlying = 19,
  kStatusSpines = 20,         // melee attackers are hurt
  kStatusRegenerating = 21,
  kStatusMarked = 22,
  kStatusShadowBound = 23,    // acts only in dark places; cleared outdoors
  kStatusQuickened = 24,      // extra action points at each combat turn
  kStatusEnlightened = 25,    // guards the mind; breaks the death curse
  kStatusDeathCurse = 26,
  kStatusFatigued = 27,       // fatigue from abilities
  kStatusGuarded = 28,
  kStatusCloakOfCurses = 29,
  kStatusEnsnared = 30,
  kStatusImmobile = 31,
  kStatusUnused32 = 32,
  kStatusUnused33 = 33,
  kStatusUnused34 = 34,
  kStatusCharmed = 35,        // the character changes sides
  kStatusTerrified = 36,
  kStatusDazed = 37,          // misses its turns until damaged
  kStatusStunned = 38,        // misses its turns
  kStatusNullity = 39,
  kStatusBurning = 40,
  kStatusFreezing = 41,
  kStatusShocked = 42,
  kStatusLastingWound = 43,   // 0..10
  kStatusUnused44 = 44,
  kStatusUnused45 = 45,
  kStatusUnused46 = 46,
  kStatusUnused47 = 47,
  kStatusUnused48 = 48,
  kStatusUnused49 = 49,
};
inline constexpr int kThreatEntries = 8;
inline constexpr int kQuickSpells = 8;

// One particle attached to a character (stepped and drawn with it); kind -1 = free.
struct particle_slot {
  int16_t kind;  // 1000..1999 small, 2000..2999 large, 3000..3999 animated large
  int16_t mode;  // 0 limited life, 1 hovering, 2 endless
  int16_t look_flags;
  int16_t angle;   // tenths of a degree
  int16_t height;  // tenths of a pixel
  int16_t angular_accel;
  int16_t angular_vel;
  int16_t vertical_accel;
  int16_t vertical_vel;
  int16_t lifetime;
  int16_t repeats;
  int16_t age;  // negative: steps of delay before it shows
  uint32_t start;
  uint32_t next;
};
static_assert(sizeof(particle_slot) == 32);
static_assert(offsetof(particle_slot, start) == 24);

struct char_record {
  int16_t slot;           // its own slot number 0..129
  int16_t creature_type;  // creature_def index; -1 = empty slot
  char name[20];
  graphic_ref graphic;
  uint8_t reserved_38[2];
  pos_record pos;
  int16_t facing;  // square direction 0..7
  uint8_t reserved_94[2];
  location move_target;               // (-1, -1) none
  location path[kCharPathPoints];     // first step first
  int16_t path_index;                 // next step; -1 not walking
  int16_t unplaced;                   // skipped by the position searches while set
  int16_t level;                      // experience level, at least 1
  int16_t health;                     // a party member below 0 counts as absent
  int16_t max_health;
  int16_t energy;
  int16_t max_energy;
  int16_t attitude;  // below 4 with the party, 4 neutral, 10 and above hostile
  int16_t strategy;
  int16_t courage;
  int16_t aggression;
  int16_t resistances[10];
  int16_t stats_acquired[kCharStats];  // 40..89: the spell marks
  int16_t stats_innate[kCharStats];
  creature_abil_slot abil_slots[kCharAbilSlots];  // 0 melee, 1 missile
  int16_t traits[kCharTraits];
  int16_t statuses[kCharStatuses];
  uint16_t xp;
  int16_t walk_speed;
  int16_t skill_points;
  int16_t summon_timer;  // 100 + lifetime for a summoned creature; 0 otherwise
  int16_t summoner;      // -1 none
  int16_t memory_cells[kCharMemoryCells];
  item_record items[kCharItemSlots];  // 0..12 equipped, 21..55 the pack
  int16_t personality;                // -1 none
  int16_t world_id;                   // -1 none
  char script_name[20];               // empty = no script
  int16_t reserved_4992;              // -1
  int16_t act_at_distance;
  int16_t script_state;
  int16_t foe_target;     // -1 none
  int16_t friend_target;  // -1 none
  int16_t last_attacker;  // -1 none
  int16_t reserved_5004;
  int16_t acted_mark;
  int16_t quick_action;
  int16_t forced_abil;  // -1 none
  int16_t threat_who[kThreatEntries];  // -1 free
  int16_t threat_weight[kThreatEntries];
  int16_t action_state;  // 0 idle, 1..10 walking, 11 attacking, 13 script animation
  uint8_t reserved_5046[2];
  anim_state anim;
  int16_t attack_mode;    // 0 melee, otherwise missile
  int16_t action_points;  // thousandths
  uint8_t reserved_5084[28];
  uint8_t has_attached_effects;
  uint8_t reserved_5113;
  int16_t colour_variant;  // -1 none
  particle_slot particles[kCharParticles];
  location start_loc;  // (-1, -1) none
  int16_t message;     // -1 none
  int16_t reserved_5766;  // -1
  int16_t attack_bonus;
  int16_t special_abil;
  int16_t quick_spells[kQuickSpells];  // -1 none
  int16_t unkillable;
  int16_t char_class;
  int16_t species;
  int16_t health_bonus;
  int16_t fatigue_marker;
  int16_t rank;
  int16_t ai_choice;
  int16_t reserved_5802;
  int16_t stun_latch;
  int16_t combat_inactive;
  int16_t scale_pct;
  int16_t ai_calls;
  uint8_t reserved_5812[36];
};
static_assert(sizeof(char_record) == kCharRecordBytes);
static_assert(offsetof(char_record, creature_type) == 2);
static_assert(offsetof(char_record, name) == 4);
static_assert(offsetof(char_record, graphic) == 24);
static_assert(offsetof(char_record, pos) == 40);
static_assert(offsetof(char_record, facing) == 92);
static_assert(offsetof(char_record, move_target) == 96);
static_assert(offsetof(char_record, path) == 104);
static_assert(offsetof(char_record, path_index) == 616);
static_assert(offsetof(char_record, unplaced) == 618);
static_assert(offsetof(char_record, level) == 620);
static_assert(offsetof(char_record, health) == 622);
static_assert(offsetof(char_record, max_energy) == 628);
static_assert(offsetof(char_record, attitude) == 630);
static_assert(offsetof(char_record, aggression) == 636);
static_assert(offsetof(char_record, resistances) == 638);
static_assert(offsetof(char_record, stats_acquired) == 658);
static_assert(offsetof(char_record, stats_innate) == 858);
static_assert(offsetof(char_record, abil_slots) == 1058);
static_assert(offsetof(char_record, traits) == 1338);
static_assert(offsetof(char_record, statuses) == 1478);
static_assert(offsetof(char_record, xp) == 1578);
static_assert(offsetof(char_record, walk_speed) == 1580);
static_assert(offsetof(char_record, summon_timer) == 1584);
static_assert(offsetof(char_record, summoner) == 1586);
static_assert(offsetof(char_record, memory_cells) == 1588);
static_assert(offsetof(char_record, items) == 1608);
static_assert(offsetof(char_record, personality) == 4968);
static_assert(offsetof(char_record, world_id) == 4970);
static_assert(offsetof(char_record, script_name) == 4972);
static_assert(offsetof(char_record, reserved_4992) == 4992);
static_assert(offsetof(char_record, act_at_distance) == 4994);
static_assert(offsetof(char_record, script_state) == 4996);
static_assert(offsetof(char_record, foe_target) == 4998);
static_assert(offsetof(char_record, last_attacker) == 5002);
static_assert(offsetof(char_record, acted_mark) == 5006);
static_assert(offsetof(char_record, quick_action) == 5008);
static_assert(offsetof(char_record, forced_abil) == 5010);
static_assert(offsetof(char_record, threat_who) == 5012);
static_assert(offsetof(char_record, threat_weight) == 5028);
static_assert(offsetof(char_record, action_state) == 5044);
static_assert(offsetof(char_record, anim) == 5048);
static_assert(offsetof(char_record, attack_mode) == 5080);
static_assert(offsetof(char_record, action_points) == 5082);
static_assert(offsetof(char_record, reserved_5084) == 5084);
static_assert(offsetof(char_record, has_attached_effects) == 5112);
static_assert(offsetof(char_record, colour_variant) == 5114);
static_assert(offsetof(char_record, particles) == 5116);
static_assert(offsetof(char_record, start_loc) == 5756);
static_assert(offsetof(char_record, message) == 5764);
static_assert(offsetof(char_record, reserved_5766) == 5766);
static_assert(offsetof(char_record, attack_bonus) == 5768);
static_assert(offsetof(char_record, special_abil) == 5770);
static_assert(offsetof(char_record, quick_spells) == 5772);
static_assert(offsetof(char_record, unkillable) == 5788);
static_assert(offsetof(char_record, char_class) == 5790);
static_assert(offsetof(char_record, fatigue_marker) == 5796);
static_assert(offsetof(char_record, rank) == 5798);
static_assert(offsetof(char_record, ai_choice) == 5800);
static_assert(offsetof(char_record, stun_latch) == 5804);
static_assert(offsetof(char_record, combat_inactive) == 5806);
static_assert(offsetof(char_record, scale_pct) == 5808);
static_assert(offsetof(char_record, ai_calls) == 5810);
static_assert(offsetof(char_record, reserved_5812) == 5812);

extern char_record g_chars[kCharSlots];

// ---- Construction ----

// Constructs a record from nothing (static start-up): graphic, position, walk, ability slots,
// items, animation, particles and reserved fields to their empty values; then the reset.
void init_char_record(char_record& ch);
// Empties the slot (creature_type -1) and sets every character field to its new value;
// position, path, facing, graphic and animation are left as they were.
void reset_char_record(char_record& ch);
// (Re)builds a creature from its definition: with full the level, statistics, name and the
// other type values too; always health, energy, statuses, walk and animation. Nothing for a
// record that fails char_record_ok.
void init_char_from_type(char_record& ch, bool full);
// Copies the definition's non-empty ability slots (two types draw slot 2 at random).
void copy_type_abilities(char_record& ch);

// ---- Presence ----

// The record's slot from its place in g_chars (a record outside the table answers its own
// slot field).
int16_t char_record_slot(const char_record& ch);
// The record sits in a party slot 0..7.
bool char_record_in_party(const char_record& ch);
// The definition of the record's creature type; nullptr for an empty record or a type past the
// table (a damaged saved game), whose definition values then count as 0.
const creature_def* char_record_def(const char_record& ch);

// In use and not ruled out (a party member below 0 health, a creature slot while outdoors).
bool char_record_ok(const char_record& ch);
// char_record_ok and, in a town, standing on the party's current level.
bool char_record_present(const char_record& ch);
// Slot 0..129 that passes char_record_ok.
bool char_slot_ok(int16_t slot);
// Slot 0..129 in use (not a creature slot while outdoors); the party's health is not looked at.
bool char_slot_used(int16_t slot);
// Slot 0..129 that passes char_record_present (not a creature slot while outdoors).
bool char_slot_present(int16_t slot);
