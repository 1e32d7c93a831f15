// The definition records: what every kind of thing the world can hold looks like (creature types,
// floors, terrains, item types, map-object types, abilities, visual effects, missiles, sprite-sheet
// templates), and their tables. The tables start at their defaults before main() and are filled
// once per run by the definition parser (script/definition_parser.h); after that they are only
// read. The defaults of each record are set by script/definitions.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"  // world_rect

// The graphic reference that opens most definitions and is copied into instance records.
struct graphic_ref {
  int16_t template_num;  // index into g_template_defs
  int16_t sheet;
  int16_t coloradj;
  int16_t appearadj;
  int16_t extra[3];  // no definition keyword sets these (0)
};
static_assert(sizeof(graphic_ref) == 14);

// One of a creature's 20 ability slots.
struct creature_abil_slot {
  int16_t num;               // cr_abil_num, -1
  int16_t level;             // cr_abil_level, 1
  int16_t casting_sound;     // cr_abil_casting_sound, -1
  int16_t pose_for_casting;  // cr_abil_pose_for_casting, 2
  int16_t time_per_step;     // cr_abil_time_per_step, 1
  int16_t step_of_launch;    // cr_abil_step_of_launch, 7
  int16_t anim_in_reverse;   // cr_abil_anim_in_reverse, 1
};
static_assert(sizeof(creature_abil_slot) == 14);

inline constexpr int kCreatureAbilSlots = 20;
inline constexpr int kCreatureStartItems = 6;

struct creature_def {
  char name[26];            // cr_name (cut to 19), "Unused"
  char default_script[20];  // cr_default_script (cut to 19)
  graphic_ref graphic;
  int16_t max_health;  // 1
  int16_t max_energy;
  int16_t resistances[10];
  int16_t nimbleness;
  int16_t bonus_aps;
  int16_t regen_rate;        // 2
  int16_t special_particle;  // -1
  int16_t statistics[100];
  int16_t default_attitude;
  int16_t default_strategy;
  int16_t default_courage;     // 75
  int16_t default_aggression;  // 100
  int16_t run_speed;           // 24
  int16_t base_level;          // 1
  int16_t width;               // cr_size sets both; 128
  int16_t height;
  creature_abil_slot abils[kCreatureAbilSlots];
  int16_t start_items[kCreatureStartItems];         // -1
  int16_t start_item_chances[kCreatureStartItems];  // percent, 100
  int16_t creature_type;                            // species
  int16_t sound_when_slain;                         // 65
  int16_t effect_when_slain;                        // -1
  int16_t stain_when_slain;
  int16_t missile_firing_height;
  int16_t multiple_facings;  // 1
  int16_t icon_offset_y;
  uint8_t summon;
  int16_t scaling;  // percent, 100
  int16_t ability;
  int16_t idle_sound;  // -1
  int16_t combat_type;
};
static_assert(sizeof(creature_def) == 636);
static_assert(offsetof(creature_def, graphic) == 46 && offsetof(creature_def, statistics) == 92);
static_assert(offsetof(creature_def, abils) == 308 && offsetof(creature_def, scaling) == 628);

struct floor_def {
  char name[26];  // fl_name (cut to 25), "Unused"
  graphic_ref graphic;
  int16_t ed_template;
  int16_t ed_sheet;
  int16_t which_icon;
  int16_t editor_icon;
  int16_t surface_icon;  // -1
  int16_t num_anim_steps;
  world_rect block_rect1;
  world_rect block_rect2;
  int16_t blockage_type1;
  int16_t blockage_type2;
  int16_t surface_type;  // -1
  int16_t shortcut_key;
};
static_assert(sizeof(floor_def) == 92);
static_assert(offsetof(floor_def, block_rect1) == 52 && offsetof(floor_def, blockage_type1) == 84);

struct terrain_def {
  char name[26];  // tr_name (cut to 25), "Unused"
  graphic_ref graphic;
  int16_t ed_template;  // 60
  int16_t ed_sheet;
  int16_t editor_icon;  // 1
  int16_t first_icon;
  int16_t second_icon;   // -1
  int16_t outdoor_icon;  // -1
  int16_t surface_icon;  // -1
  int16_t first_icon_offset_x;
  int16_t first_icon_offset_y;
  int16_t second_icon_offset_x;
  int16_t second_icon_offset_y;
  int16_t upper_left_point_x;
  int16_t upper_left_point_y;
  int16_t num_anim_steps;
  world_rect block_rect1;
  world_rect block_rect2;
  int16_t blockage_type1;
  int16_t blockage_type2;
  int16_t suppress_floor;
  int16_t surface_type;
  int16_t shortcut_key;
  int16_t vertical_offset;
  int16_t terrain_trait;
};
static_assert(sizeof(terrain_def) == 116);
static_assert(offsetof(terrain_def, block_rect1) == 68 &&
              offsetof(terrain_def, terrain_trait) == 112);

struct item_def {
  char name[26];  // it_name (cut to 25), "Unused"
  graphic_ref graphic;
  int16_t which_icon_ground;
  int16_t which_icon_inven;  // 1
  int16_t variety;           // class
  int16_t protection;
  int16_t charges;
  int16_t weight;   // 1
  int16_t level;    // 1
  int16_t ability;  // -1
  int16_t value;
  int16_t stats_to_affect[4];  // -1
  int16_t stats_addition[4];   // -1
  int16_t extra_description;   // -1
  int16_t usable_each_day;
};
static_assert(sizeof(item_def) == 78);
static_assert(offsetof(item_def, stats_to_affect) == 58);

struct object_def {
  int16_t object_type;
  char name[26];  // ob_name (cut to 25), "Unused"
  graphic_ref graphic;
  char default_script[13];  // ob_default_script (cut to 12)
  int16_t base_icon_num;
  int16_t num_anim_steps;            // 1
  int16_t which_icon_destroyed;      // 1
  int16_t num_anim_steps_destroyed;  // 1
  int16_t width;                     // 64
  int16_t height;                    // 64
  int16_t blockage_type;
  int16_t block_move_when_destroyed;
  int32_t in_space_offset_x;
  int32_t in_space_offset_y;
  int16_t sound_when_slain;   // -1
  int16_t effect_when_slain;  // 90
  uint8_t part_of_terrain;
  int16_t light_level;
  int16_t object_trait;
  int16_t glow_type;   // -1
  int16_t glow_trans;  // 50
  int16_t glow_offset;
  int16_t anim_in_reverse;
};
static_assert(sizeof(object_def) == 100);

// A size in a definition (an object's or a creature's width and height) is a whole number of
// quarter squares: rounded down to 64, 128, 192 or 256, and at least 64.
inline int16_t round_def_size(int16_t value) {
  if (value < 64) return 64;
  if (value > 319) return 256;
  const int16_t rounded = static_cast<int16_t>(value / 64 * 64);
  return rounded > 256 ? 256 : rounded;
}
static_assert(offsetof(object_def, base_icon_num) == 56 &&
              offsetof(object_def, in_space_offset_x) == 72);
static_assert(offsetof(object_def, light_level) == 86);

// One effect step of an ability.
struct ability_node {
  int16_t node_type;  // -1 none
  int16_t effect_type;
  int16_t base_amount;
  int16_t amount_per_level;
  int16_t percent_per_level;
  int16_t min_training;  // -1
  int16_t max_training;  // -1
  int16_t require_hit;
  int16_t hold_abil;
  int16_t effect_range;  // -1
  int16_t probability;   // 100
  int16_t prob_per_train_level;
  int16_t force_if_last_node;
  int16_t sound;  // -1
};
static_assert(sizeof(ability_node) == 28);

inline constexpr int kAbilityNodes = 12;

struct ability_def {
  char name[24];      // ab_name (cut to 23), "Unused"
  int16_t abil_type;  // -1
  ability_node nodes[kAbilityNodes];
  int16_t base_cooldown;
  int16_t energy_cost;
  int16_t fatigue;
  int16_t skill_ability_linked_to;  // -1
  int16_t attack_type;              // -1
  int16_t uses_weapon;
  int16_t range;          // 8
  int16_t ability_sound;  // -1
  int16_t when_use;
};
static_assert(sizeof(ability_def) == 380);
static_assert(offsetof(ability_def, nodes) == 26 && offsetof(ability_def, base_cooldown) == 362);

struct sfx_def {
  char name[26];          // sfx_name (cut to 15), "Unused"
  int16_t particle_type;  // -1
  int16_t particle_movement;
  graphic_ref graphic;
  int16_t ms_per_step;            // 100
  int16_t sfx_sound;              // -1
  int16_t step_special_thing_on;  // -1
  int16_t sfx_effect;
  int16_t amount_of_effect;  // 1
};
static_assert(sizeof(sfx_def) == 54);
static_assert(offsetof(sfx_def, graphic) == 30);

struct projectile_def {
  char name[26];        // proj_name (cut to 15), "Unused"
  graphic_ref graphic;  // no keyword sets its appearadj
  int16_t speed;        // 100
  int16_t draw_type;
  int16_t graphic_type;
  int16_t flight_type;
  int16_t start_height;
  int16_t glowing_nimbus;        // -1
  int16_t missile_nimbus;        // -1
  int16_t missile_nimbus_num;    // 8
  int16_t missile_nimbus_range;  // 4
  int16_t translucence;          // 100
  int16_t rotation_speed;
  int16_t particle_shedded;  // -1
  int16_t shed_chance;
  int16_t impact_sound;  // -1
};
static_assert(sizeof(projectile_def) == 68);

struct template_def {
  char name[26];  // tmp_name (cut to 11), "Unused"
  int16_t icon_width;
  int16_t icon_height;
  int16_t num_icons[10];
  int16_t horiz_offset;
  int16_t invertible_lr;
  int16_t all_in_one_sheet;
};
static_assert(sizeof(template_def) == 56);

inline constexpr int kNumCreatureDefs = 256;
inline constexpr int kNumFloorDefs = 256;
inline constexpr int kNumTerrainDefs = 370;
inline constexpr int kNumItemDefs = 600;
inline constexpr int kNumObjectDefs = 370;
inline constexpr int kNumAbilityDefs = 310;
inline constexpr int kNumSfxDefs = 256;
inline constexpr int kNumProjectileDefs = 256;
inline constexpr int kNumTemplateDefs = 400;

extern creature_def g_creature_defs[kNumCreatureDefs];
extern floor_def g_floor_defs[kNumFloorDefs];
extern terrain_def g_terrain_defs[kNumTerrainDefs];
extern item_def g_item_defs[kNumItemDefs];
extern object_def g_object_defs[kNumObjectDefs];
extern ability_def g_ability_defs[kNumAbilityDefs];
extern sfx_def g_sfx_defs[kNumSfxDefs];
extern projectile_def g_projectile_defs[kNumProjectileDefs];
extern template_def g_template_defs[kNumTemplateDefs];
