/*
 * Sets definition records to their defaults and answers three questions about abilities. Each init
 * function wipes its record and then writes the defaults that are not zero; the two reset
 * functions run these over whole tables and between them cover nine tables. In many fields -1
 * stands for unset, because 0 is a usable value there, and the ability queries depend on that.
 * Abilities hold an array of effect steps, which have their own clearing function.
 */
#include "script/definitions.h"

#include <algorithm>
#include <cstring>

namespace {

// Every record starts zeroed and named "Unused"; each init then sets its non-zero defaults.
template <typename Def>
void zero_and_name(Def& def) {
  // Wipes the object as raw bytes, so it has to come before any default is set, and a member with
  // a constructor, such as std::string, could not be added to these records.
  std::memset(&def, 0, sizeof def);
  std::strcpy(def.name, "Unused");
}

template <typename Def, size_t N>
void init_all(Def (&table)[N], void (*init)(Def&)) {
  for (Def& def : table) init(def);
}

}  // namespace

void init_creature_def(creature_def& def) {
  zero_and_name(def);
  def.max_health = 1;
  def.regen_rate = 2;
  def.special_particle = -1;
  def.default_courage = 75;
  def.default_aggression = 100;
  def.run_speed = 24;
  def.base_level = 1;
  def.width = 128;
  def.height = 128;
  // The seven values fill the slot's members in the order they are declared, so reordering the
  // struct changes what each value sets.
  for (creature_abil_slot& slot : def.abils) slot = {-1, 1, -1, 2, 1, 7, 1};
  for (int i = 0; i < kCreatureStartItems; ++i) {
    def.start_items[i] = -1;
    // A start item that a script sets without a chance keeps 100.
    def.start_item_chances[i] = 100;
  }
  def.sound_when_slain = 65;
  def.effect_when_slain = -1;
  def.multiple_facings = 1;
  def.scaling = 100;
  def.idle_sound = -1;
}

void init_floor_def(floor_def& def) {
  zero_and_name(def);
  def.surface_icon = -1;
  def.surface_type = -1;
}

void init_terrain_def(terrain_def& def) {
  zero_and_name(def);
  def.ed_template = 60;
  def.editor_icon = 1;
  def.second_icon = -1;
  def.outdoor_icon = -1;
  def.surface_icon = -1;
}

void init_item_def(item_def& def) {
  zero_and_name(def);
  def.which_icon_inven = 1;
  def.weight = 1;
  def.level = 1;
  def.ability = -1;
  // Covers indexes 0 to 3 of both arrays; an element added beyond them would keep the 0 from the
  // wipe.
  for (int i = 0; i < 4; ++i) {
    def.stats_to_affect[i] = -1;
    def.stats_addition[i] = -1;
  }
  def.extra_description = -1;
}

void init_object_def(object_def& def) {
  zero_and_name(def);
  def.num_anim_steps = 1;
  def.which_icon_destroyed = 1;
  def.num_anim_steps_destroyed = 1;
  def.width = 64;
  def.height = 64;
  def.sound_when_slain = -1;
  def.effect_when_slain = 90;
  def.glow_type = -1;
  def.glow_trans = 50;
}

void clear_ability_node(ability_node& node) {
  // Resets the members not listed below too, so a step copied from another ability leaves nothing
  // behind.
  node = {};
  node.node_type = -1;
  node.min_training = -1;
  node.max_training = -1;
  node.effect_range = -1;
  node.probability = 100;
  node.sound = -1;
}

void init_ability_def(ability_def& ability) {
  zero_and_name(ability);
  ability.abil_type = -1;
  // Zeroed steps would not be empty: 0 is a real node type that ability_damage_type() reacts to,
  // and a max_training of 0 closes the window to levels from 0 up.
  for (ability_node& node : ability.nodes) clear_ability_node(node);
  ability.skill_ability_linked_to = -1;
  // Unset, which makes ability_damage_type() look at the effect steps instead.
  ability.attack_type = -1;
  ability.range = 8;
  ability.ability_sound = -1;
}

void init_sfx_def(sfx_def& def) {
  zero_and_name(def);
  def.particle_type = -1;
  def.ms_per_step = 100;
  def.sfx_sound = -1;
  def.step_special_thing_on = -1;
  def.amount_of_effect = 1;
}

void init_projectile_def(projectile_def& def) {
  zero_and_name(def);
  def.speed = 100;
  def.glowing_nimbus = -1;
  def.missile_nimbus = -1;
  def.missile_nimbus_num = 8;
  def.missile_nimbus_range = 4;
  def.translucence = 100;
  def.particle_shedded = -1;
  def.impact_sound = -1;
}

void init_template_def(template_def& def) {
  zero_and_name(def);
}

void reset_defs_templates_to_items() {
  init_all(g_template_defs, init_template_def);
  init_all(g_creature_defs, init_creature_def);
  init_all(g_floor_defs, init_floor_def);
  init_all(g_terrain_defs, init_terrain_def);
  init_all(g_item_defs, init_item_def);
}

void reset_defs_objects_to_projectiles() {
  init_all(g_object_defs, init_object_def);
  init_all(g_ability_defs, init_ability_def);
  init_all(g_sfx_defs, init_sfx_def);
  init_all(g_projectile_defs, init_projectile_def);
}

int16_t ability_attack_class(const ability_def& ability) {
  const int16_t type = ability.abil_type;
  if (type < 0) return -1;
  if (type <= 1) return 0;
  // Has to be tested before the final return, which would give 2 for 23.
  if (type == 23) return 3;
  if (type <= 9) return 1;
  return 2;
}

int16_t ability_damage_type(const ability_def& ability) {
  if (ability.attack_type >= 0) return ability.attack_type;
  // The first step with a listed type decides, even if its effect type is -1; steps of other types
  // are passed over.
  for (const ability_node& node : ability.nodes) {
    switch (node.node_type) {
      case 0:
      case 2:
      case 60:
      case 80:
      case 85:
      case 100:
        return node.effect_type;
      case 1:
      case 3:
      case 61:
      case 81:
      case 101:
        // Status steps translate the effect into a damage type: effect 6 gives 4, 8 gives 5, 36
        // gives 7 and the rest give 3. A step of type 61 with effect 36 therefore returns 7.
        if (node.effect_type == 6) return 4;
        if (node.effect_type == 7 || node.effect_type == 8) return 5;
        if (node.effect_type >= 35 && node.effect_type <= 38) return 7;
        return 3;
      default:
        break;
    }
  }
  return -1;
}

int16_t ability_range_at_level(const ability_def& ability, int16_t level) {
  int16_t best = 0;
  for (const ability_node& node : ability.nodes) {
    if (node.node_type < 60 || node.node_type > 119) continue;
    // The window includes its minimum and excludes its maximum: 3 to 6 holds levels 3, 4 and 5. A
    // negative bound leaves that side open.
    const bool above_min = node.min_training < 0 || node.min_training <= level;
    const bool below_max = node.max_training < 0 || node.max_training > level;
    if (above_min && below_max) best = std::max(best, node.effect_range);
  }
  // best starts at 0, so steps with a range of 0 or -1 do not count. Matching steps of 4 and 10
  // give 10; with none, the ability's own range is returned.
  return best > 0 ? best : ability.range;
}
