// The defaults of the definition records and the queries on them. The records and their tables
// are in world/definition_records.h; the definition parser (definition_parser.h) fills them.
#pragma once

#include <cstdint>

#include "world/definition_records.h"

// Templates, creatures, floors, terrains and items back to their defaults (also run before main).
void reset_defs_templates_to_items();
// Objects, abilities, visual effects and missiles back to their defaults (also run before main).
void reset_defs_objects_to_projectiles();

// One record of each kind to its defaults.
void init_creature_def(creature_def& def);
void init_floor_def(floor_def& def);
void init_terrain_def(terrain_def& def);
void init_item_def(item_def& def);
void init_object_def(object_def& def);
void init_ability_def(ability_def& ability);
void init_sfx_def(sfx_def& def);
void init_projectile_def(projectile_def& def);
void init_template_def(template_def& def);
// The empty effect step: type -1, ranges and trainings -1, probability 100, sound -1.
void clear_ability_node(ability_node& node);

// 0 weapon attack (types 0, 1), 1 missile shot (2..9), 3 (type 23), 2 other types above 9,
// -1 for a negative type.
int16_t ability_attack_class(const ability_def& ability);
// The attack type when set, else the damage type implied by the first damage or status node;
// -1 when there is none.
int16_t ability_damage_type(const ability_def& ability);
// The largest effect range of the nodes 60..119 whose training window holds the level
// (the window is open at its top); the ability's own range when none has one.
int16_t ability_range_at_level(const ability_def& ability, int16_t level);
