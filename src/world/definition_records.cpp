/*
 * Defines the storage for the nine definition tables, each sized by its constant in the header. As
 * globals without initialisers they start zero-filled, before any start-up code sets their
 * defaults.
 */
#include "world/definition_records.h"
#include "world/session_state.h"

creature_def g_creature_defs[kNumCreatureDefs];
floor_def g_floor_defs[kNumFloorDefs];
terrain_def g_terrain_defs[kNumTerrainDefs];
item_def g_item_defs[kNumItemDefs];
object_def g_object_defs[kNumObjectDefs];
ability_def g_ability_defs[kNumAbilityDefs];
sfx_def g_sfx_defs[kNumSfxDefs];
projectile_def g_projectile_defs[kNumProjectileDefs];
template_def g_template_defs[kNumTemplateDefs];

KEEP_LOADED_STATE(g_ability_defs, g_creature_defs, g_floor_defs, g_item_defs, g_object_defs,
                  g_projectile_defs, g_sfx_defs, g_template_defs, g_terrain_defs);
