// Which record field each definition-script keyword sets, by block kind. Only the parser
// includes this. Keywords that are in the field tables but have no line here are refused
// ("assignment error") in every block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/definitions.h"

// Block kinds, in the order of their block keywords (the keyword's index is the kind).
enum def_block_kind : int16_t {
  // No row of the three tables carries this kind, so a keyword looked up under it matches nothing.
  kDefNone = 0,
  // The one kind that has rows for single values, for plain arrays, for an array of structures and
  // for texts. Its offsets are all taken in creature_def through QCR and QSLOT.
  kDefCreature = 1,
  kDefFloor = 2,
  kDefTerrain = 3,
  // Besides single values, items have two arrays of four, it_stats_to_affect and
  // it_stats_addition, which are filled one element at a time.
  kDefItem = 4,
  kDefObject = 5,
  // An ability's own values are single fields, while what its nodes do is set through indexed
  // keywords that reach into the nodes array.
  kDefAbility = 6,
  kDefSfx = 7,
  kDefTemplate = 8,
  // No row binds a keyword to this kind, so a field keyword inside such a block is refused like an
  // unbound one.
  kDefScenData = 9,
  // A new kind belongs after this one, with its block keyword last in the keyword list too;
  // putting either in the middle would shift the kinds away from their keywords.
  kDefProjectile = 10,
};

// How a number is changed on its way into the record. Just three rows use anything but the plain
// rule: cr_size, ob_width and ob_height.
enum def_value_rule : uint8_t {
  // The number is stored as written, in as many bytes as the row's width gives.
  kRulePlain = 0,
  // So 200 becomes 192 and 300 becomes 256. Object width and height each have a keyword and are
  // rounded separately.
  kRuleSize = 1,      // rounded down to 64, 128, 192 or 256
  // cr_size of 130 puts 128 into both width and height. The row names width alone, so height must
  // stay the very next 16-bit field of creature_def; a field put between them would receive the
  // height instead.
  kRuleSizeBoth = 2,  // the same, stored in the field and the one after it (width, height)
};

// One keyword that sets a single number. The row reduces the field to a byte offset and a width,
// so the compiler no longer checks its type: when a field changes size in its record, the row has
// to be changed by hand.
struct data_binding {
  // A view of a string literal, which lives as long as the program, so the table owns no memory
  // and can be built at compile time.
  std::string_view name;
  // Has to agree with the macro used for the offset. A row with kDefFloor and an offset from QTR
  // would write into a floor record at a place worked out for terrain.
  int16_t kind;
  // 4 is used for the edges of the blocking rectangles and the in-space offsets of objects, 1 for
  // cr_summon and ob_part_of_terrain, 2 for the rest. Too large a width would overwrite the next
  // field, too small a one would leave part of the old value.
  uint8_t width;  // bytes: 1, 2 or 4
  // Holds a def_value_rule, whose underlying type is the same single byte.
  uint8_t rule;
  // Counted in bytes from the start of the record. An offset too big for 16 bits does not get cut
  // short: narrowing a constant inside braces is a compile error.
  uint16_t offset;
};

// One keyword that sets an element of an array, the script giving an index as well as a value.
// Element i lies at offset + i * stride, so cr_statistic with index 3 lands 6 bytes into
// statistics.
struct array_binding {
  std::string_view name;
  int16_t kind;
  uint16_t offset;  // of element 0
  // In bytes. For an array of numbers it is the size of one number; for a field inside an array of
  // structures it is the size of the whole structure, so that each step lands on the same field of
  // the next one.
  uint16_t stride;
  // Valid indices run from 0 to count - 1. A count larger than the real array would let a script
  // write into the fields that follow it.
  uint16_t count;
  // Set just for cr_start_item and cr_start_item_chance. There an index past the end lands on the
  // last element and a negative one on element 0, so several such lines would overwrite one
  // another.
  uint8_t clamp_index;  // 1: an index outside the array is clamped into it
};

// One keyword that sets a text, stored as characters inside the record itself and not as a
// pointer.
struct string_binding {
  std::string_view name;
  int16_t kind;
  uint16_t offset;
  // Must stay below the size of the field's character array, so that the zero ending the text
  // still fits. Creature names are cut at 19 characters, the same limit store_name applies when a
  // script renames a character.
  uint16_t cut;  // at most this many characters are kept
};

// Each of these short macros stands for one record type and lives only until the #undef lines at
// the end, so the names do not leak into the file that includes this one. The argument may be a
// nested member, such as graphic.sheet.
#define QCR(f) offsetof(creature_def, f)
#define QFL(f) offsetof(floor_def, f)
#define QTR(f) offsetof(terrain_def, f)
#define QIT(f) offsetof(item_def, f)
// Object rows also reach block sizes and 4-byte offsets through this, so the width in the row must
// be read off object_def, not assumed to be 2.
#define QOB(f) offsetof(object_def, f)
#define QAB(f) offsetof(ability_def, f)
#define QSFX(f) offsetof(sfx_def, f)
#define QPROJ(f) offsetof(projectile_def, f)
#define QTMP(f) offsetof(template_def, f)
// The place of a field in node 0, counted from the start of the ability: where the node array
// begins plus where the field lies within one node. Later nodes are reached by adding the stride.
#define QNODE(f) (offsetof(ability_def, nodes) + offsetof(ability_node, f))
// The same sum for ability slot 0 of a creature. Adding two offsets avoids having to name an array
// element inside offsetof.
#define QSLOT(f) (offsetof(creature_def, abils) + offsetof(creature_abil_slot, f))
// offset, stride and count of one field of the ability nodes / of the creature's ability slots
#define QNODES(f) QNODE(f), kNodeStride, kAbilityNodes
// Expands to three initialisers, so the row for cr_abil_num, written with four entries, fills all
// six members of array_binding. The stride constant may be defined further down, because a macro's
// text is looked up where it is used.
#define QSLOTS(f) QSLOT(f), kSlotStride, kCreatureAbilSlots

// clang-format off
inline constexpr data_binding kDataBindings[] = {
    {"cr_graphic_template", kDefCreature, 2, kRulePlain, QCR(graphic.template_num)},
    {"cr_graphic_sheet", kDefCreature, 2, kRulePlain, QCR(graphic.sheet)},
    {"cr_graphic_coloradj", kDefCreature, 2, kRulePlain, QCR(graphic.coloradj)},
    {"cr_graphic_appearadj", kDefCreature, 2, kRulePlain, QCR(graphic.appearadj)},
    {"cr_max_health", kDefCreature, 2, kRulePlain, QCR(max_health)},
    {"cr_max_energy", kDefCreature, 2, kRulePlain, QCR(max_energy)},
    {"cr_nimbleness", kDefCreature, 2, kRulePlain, QCR(nimbleness)},
    {"cr_bonus_aps", kDefCreature, 2, kRulePlain, QCR(bonus_aps)},
    {"cr_regen_rate", kDefCreature, 2, kRulePlain, QCR(regen_rate)},
    {"cr_special_particle", kDefCreature, 2, kRulePlain, QCR(special_particle)},
    {"cr_default_attitude", kDefCreature, 2, kRulePlain, QCR(default_attitude)},
    {"cr_default_strategy", kDefCreature, 2, kRulePlain, QCR(default_strategy)},
    {"cr_default_courage", kDefCreature, 2, kRulePlain, QCR(default_courage)},
    {"cr_default_aggression", kDefCreature, 2, kRulePlain, QCR(default_aggression)},
    {"cr_run_speed", kDefCreature, 2, kRulePlain, QCR(run_speed)},
    {"cr_base_level", kDefCreature, 2, kRulePlain, QCR(base_level)},
    {"cr_size", kDefCreature, 2, kRuleSizeBoth, QCR(width)},
    {"cr_creature_type", kDefCreature, 2, kRulePlain, QCR(creature_type)},
    {"cr_sound_when_slain", kDefCreature, 2, kRulePlain, QCR(sound_when_slain)},
    {"cr_effect_when_slain", kDefCreature, 2, kRulePlain, QCR(effect_when_slain)},
    {"cr_stain_when_slain", kDefCreature, 2, kRulePlain, QCR(stain_when_slain)},
    {"cr_missile_firing_height", kDefCreature, 2, kRulePlain, QCR(missile_firing_height)},
    {"cr_multiple_facings", kDefCreature, 2, kRulePlain, QCR(multiple_facings)},
    {"cr_icon_offset_y", kDefCreature, 2, kRulePlain, QCR(icon_offset_y)},
    {"cr_summon", kDefCreature, 1, kRulePlain, QCR(summon)},
    {"cr_scaling", kDefCreature, 2, kRulePlain, QCR(scaling)},
    {"cr_ability", kDefCreature, 2, kRulePlain, QCR(ability)},
    {"cr_idle_sound", kDefCreature, 2, kRulePlain, QCR(idle_sound)},
    {"cr_combat_type", kDefCreature, 2, kRulePlain, QCR(combat_type)},

    {"fl_graphic_template", kDefFloor, 2, kRulePlain, QFL(graphic.template_num)},
    {"fl_graphic_sheet", kDefFloor, 2, kRulePlain, QFL(graphic.sheet)},
    {"fl_graphic_coloradj", kDefFloor, 2, kRulePlain, QFL(graphic.coloradj)},
    {"fl_graphic_appearadj", kDefFloor, 2, kRulePlain, QFL(graphic.appearadj)},
    {"fl_graphic_ed_template", kDefFloor, 2, kRulePlain, QFL(ed_template)},
    {"fl_graphic_ed_sheet", kDefFloor, 2, kRulePlain, QFL(ed_sheet)},
    {"fl_which_icon", kDefFloor, 2, kRulePlain, QFL(which_icon)},
    {"fl_editor_icon", kDefFloor, 2, kRulePlain, QFL(editor_icon)},
    {"fl_surface_icon", kDefFloor, 2, kRulePlain, QFL(surface_icon)},
    {"fl_num_anim_steps", kDefFloor, 2, kRulePlain, QFL(num_anim_steps)},
    {"fl_block_rect1_top", kDefFloor, 4, kRulePlain, QFL(block_rect1.top)},
    {"fl_block_rect1_left", kDefFloor, 4, kRulePlain, QFL(block_rect1.left)},
    {"fl_block_rect1_bottom", kDefFloor, 4, kRulePlain, QFL(block_rect1.bottom)},
    {"fl_block_rect1_right", kDefFloor, 4, kRulePlain, QFL(block_rect1.right)},
    {"fl_block_rect2_top", kDefFloor, 4, kRulePlain, QFL(block_rect2.top)},
    {"fl_block_rect2_left", kDefFloor, 4, kRulePlain, QFL(block_rect2.left)},
    {"fl_block_rect2_bottom", kDefFloor, 4, kRulePlain, QFL(block_rect2.bottom)},
    {"fl_block_rect2_right", kDefFloor, 4, kRulePlain, QFL(block_rect2.right)},
    {"fl_blockage_type1", kDefFloor, 2, kRulePlain, QFL(blockage_type1)},
    {"fl_blockage_type2", kDefFloor, 2, kRulePlain, QFL(blockage_type2)},
    {"fl_surface_type", kDefFloor, 2, kRulePlain, QFL(surface_type)},
    {"fl_shortcut_key", kDefFloor, 2, kRulePlain, QFL(shortcut_key)},

    {"tr_graphic_template", kDefTerrain, 2, kRulePlain, QTR(graphic.template_num)},
    {"tr_graphic_sheet", kDefTerrain, 2, kRulePlain, QTR(graphic.sheet)},
    {"tr_graphic_coloradj", kDefTerrain, 2, kRulePlain, QTR(graphic.coloradj)},
    {"tr_graphic_appearadj", kDefTerrain, 2, kRulePlain, QTR(graphic.appearadj)},
    {"tr_graphic_ed_template", kDefTerrain, 2, kRulePlain, QTR(ed_template)},
    {"tr_graphic_ed_sheet", kDefTerrain, 2, kRulePlain, QTR(ed_sheet)},
    {"tr_editor_icon", kDefTerrain, 2, kRulePlain, QTR(editor_icon)},
    {"tr_first_icon", kDefTerrain, 2, kRulePlain, QTR(first_icon)},
    {"tr_second_icon", kDefTerrain, 2, kRulePlain, QTR(second_icon)},
    {"tr_outdoor_icon", kDefTerrain, 2, kRulePlain, QTR(outdoor_icon)},
    {"tr_surface_icon", kDefTerrain, 2, kRulePlain, QTR(surface_icon)},
    {"tr_first_icon_offset_x", kDefTerrain, 2, kRulePlain, QTR(first_icon_offset_x)},
    {"tr_first_icon_offset_y", kDefTerrain, 2, kRulePlain, QTR(first_icon_offset_y)},
    {"tr_second_icon_offset_x", kDefTerrain, 2, kRulePlain, QTR(second_icon_offset_x)},
    {"tr_second_icon_offset_y", kDefTerrain, 2, kRulePlain, QTR(second_icon_offset_y)},
    {"tr_upper_left_point_x", kDefTerrain, 2, kRulePlain, QTR(upper_left_point_x)},
    {"tr_upper_left_point_y", kDefTerrain, 2, kRulePlain, QTR(upper_left_point_y)},
    {"tr_num_anim_steps", kDefTerrain, 2, kRulePlain, QTR(num_anim_steps)},
    {"tr_block_rect1_top", kDefTerrain, 4, kRulePlain, QTR(block_rect1.top)},
    {"tr_block_rect1_left", kDefTerrain, 4, kRulePlain, QTR(block_rect1.left)},
    {"tr_block_rect1_bottom", kDefTerrain, 4, kRulePlain, QTR(block_rect1.bottom)},
    {"tr_block_rect1_right", kDefTerrain, 4, kRulePlain, QTR(block_rect1.right)},
    {"tr_block_rect2_top", kDefTerrain, 4, kRulePlain, QTR(block_rect2.top)},
    {"tr_block_rect2_left", kDefTerrain, 4, kRulePlain, QTR(block_rect2.left)},
    {"tr_block_rect2_bottom", kDefTerrain, 4, kRulePlain, QTR(block_rect2.bottom)},
    {"tr_block_rect2_right", kDefTerrain, 4, kRulePlain, QTR(block_rect2.right)},
    {"tr_blockage_type1", kDefTerrain, 2, kRulePlain, QTR(blockage_type1)},
    {"tr_blockage_type2", kDefTerrain, 2, kRulePlain, QTR(blockage_type2)},
    {"tr_suppress_floor", kDefTerrain, 2, kRulePlain, QTR(suppress_floor)},
    {"tr_surface_type", kDefTerrain, 2, kRulePlain, QTR(surface_type)},
    {"tr_shortcut_key", kDefTerrain, 2, kRulePlain, QTR(shortcut_key)},
    {"tr_terrain_vertical_offset", kDefTerrain, 2, kRulePlain, QTR(vertical_offset)},
    {"tr_terrain_trait", kDefTerrain, 2, kRulePlain, QTR(terrain_trait)},

    {"it_graphic_template", kDefItem, 2, kRulePlain, QIT(graphic.template_num)},
    {"it_graphic_sheet", kDefItem, 2, kRulePlain, QIT(graphic.sheet)},
    {"it_graphic_coloradj", kDefItem, 2, kRulePlain, QIT(graphic.coloradj)},
    {"it_graphic_appearadj", kDefItem, 2, kRulePlain, QIT(graphic.appearadj)},
    {"it_which_icon_ground", kDefItem, 2, kRulePlain, QIT(which_icon_ground)},
    {"it_which_icon_inven", kDefItem, 2, kRulePlain, QIT(which_icon_inven)},
    {"it_variety", kDefItem, 2, kRulePlain, QIT(variety)},
    {"it_protection", kDefItem, 2, kRulePlain, QIT(protection)},
    {"it_charges", kDefItem, 2, kRulePlain, QIT(charges)},
    {"it_weight", kDefItem, 2, kRulePlain, QIT(weight)},
    {"it_level", kDefItem, 2, kRulePlain, QIT(level)},
    {"it_ability", kDefItem, 2, kRulePlain, QIT(ability)},
    {"it_value", kDefItem, 2, kRulePlain, QIT(value)},
    {"it_extra_description", kDefItem, 2, kRulePlain, QIT(extra_description)},
    {"it_usable_each_day", kDefItem, 2, kRulePlain, QIT(usable_each_day)},

    {"ob_object_type", kDefObject, 2, kRulePlain, QOB(object_type)},
    {"ob_graphic_template", kDefObject, 2, kRulePlain, QOB(graphic.template_num)},
    {"ob_graphic_sheet", kDefObject, 2, kRulePlain, QOB(graphic.sheet)},
    {"ob_graphic_coloradj", kDefObject, 2, kRulePlain, QOB(graphic.coloradj)},
    {"ob_graphic_appearadj", kDefObject, 2, kRulePlain, QOB(graphic.appearadj)},
    {"ob_base_icon_num", kDefObject, 2, kRulePlain, QOB(base_icon_num)},
    {"ob_num_anim_steps", kDefObject, 2, kRulePlain, QOB(num_anim_steps)},
    {"ob_which_icon_destroyed", kDefObject, 2, kRulePlain, QOB(which_icon_destroyed)},
    {"ob_num_anim_steps_destroyed", kDefObject, 2, kRulePlain, QOB(num_anim_steps_destroyed)},
    {"ob_width", kDefObject, 2, kRuleSize, QOB(width)},
    {"ob_height", kDefObject, 2, kRuleSize, QOB(height)},
    {"ob_blockage_type", kDefObject, 2, kRulePlain, QOB(blockage_type)},
    {"ob_block_move_when_destroyed", kDefObject, 2, kRulePlain, QOB(block_move_when_destroyed)},
    {"ob_in_space_offset_x", kDefObject, 4, kRulePlain, QOB(in_space_offset_x)},
    {"ob_in_space_offset_y", kDefObject, 4, kRulePlain, QOB(in_space_offset_y)},
    {"ob_sound_when_slain", kDefObject, 2, kRulePlain, QOB(sound_when_slain)},
    {"ob_effect_when_slain", kDefObject, 2, kRulePlain, QOB(effect_when_slain)},
    {"ob_part_of_terrain", kDefObject, 1, kRulePlain, QOB(part_of_terrain)},
    {"ob_light_level", kDefObject, 2, kRulePlain, QOB(light_level)},
    {"ob_object_trait", kDefObject, 2, kRulePlain, QOB(object_trait)},
    {"ob_glow_type", kDefObject, 2, kRulePlain, QOB(glow_type)},
    {"ob_glow_trans", kDefObject, 2, kRulePlain, QOB(glow_trans)},
    {"ob_glow_offset", kDefObject, 2, kRulePlain, QOB(glow_offset)},
    {"ob_anim_in_reverse", kDefObject, 2, kRulePlain, QOB(anim_in_reverse)},

    {"ab_abil_type", kDefAbility, 2, kRulePlain, QAB(abil_type)},
    {"ab_base_cooldown", kDefAbility, 2, kRulePlain, QAB(base_cooldown)},
    {"ab_energy_cost", kDefAbility, 2, kRulePlain, QAB(energy_cost)},
    {"ab_fatigue", kDefAbility, 2, kRulePlain, QAB(fatigue)},
    {"ab_skill_ability_linked_to", kDefAbility, 2, kRulePlain, QAB(skill_ability_linked_to)},
    {"ab_attack_type", kDefAbility, 2, kRulePlain, QAB(attack_type)},
    {"ab_uses_weapon", kDefAbility, 2, kRulePlain, QAB(uses_weapon)},
    {"ab_range", kDefAbility, 2, kRulePlain, QAB(range)},
    {"ab_ability_sound", kDefAbility, 2, kRulePlain, QAB(ability_sound)},
    {"ab_when_use", kDefAbility, 2, kRulePlain, QAB(when_use)},

    {"sfx_particle_type", kDefSfx, 2, kRulePlain, QSFX(particle_type)},
    {"sfx_particle_movement", kDefSfx, 2, kRulePlain, QSFX(particle_movement)},
    {"sfx_graphic_template", kDefSfx, 2, kRulePlain, QSFX(graphic.template_num)},
    {"sfx_graphic_sheet", kDefSfx, 2, kRulePlain, QSFX(graphic.sheet)},
    {"sfx_graphic_coloradj", kDefSfx, 2, kRulePlain, QSFX(graphic.coloradj)},
    {"sfx_graphic_appearadj", kDefSfx, 2, kRulePlain, QSFX(graphic.appearadj)},
    {"sfx_ms_per_step", kDefSfx, 2, kRulePlain, QSFX(ms_per_step)},
    {"sfx_sfx_sound", kDefSfx, 2, kRulePlain, QSFX(sfx_sound)},
    {"sfx_step_special_thing_on", kDefSfx, 2, kRulePlain, QSFX(step_special_thing_on)},
    {"sfx_sfx_effect", kDefSfx, 2, kRulePlain, QSFX(sfx_effect)},
    {"sfx_amount_of_effect", kDefSfx, 2, kRulePlain, QSFX(amount_of_effect)},

    {"proj_graphic_template", kDefProjectile, 2, kRulePlain, QPROJ(graphic.template_num)},
    {"proj_graphic_sheet", kDefProjectile, 2, kRulePlain, QPROJ(graphic.sheet)},
    {"proj_graphic_coloradj", kDefProjectile, 2, kRulePlain, QPROJ(graphic.coloradj)},
    {"proj_speed", kDefProjectile, 2, kRulePlain, QPROJ(speed)},
    {"proj_draw_type", kDefProjectile, 2, kRulePlain, QPROJ(draw_type)},
    {"proj_graphic_type", kDefProjectile, 2, kRulePlain, QPROJ(graphic_type)},
    {"proj_flight_type", kDefProjectile, 2, kRulePlain, QPROJ(flight_type)},
    {"proj_start_height", kDefProjectile, 2, kRulePlain, QPROJ(start_height)},
    {"proj_glowing_nimbus", kDefProjectile, 2, kRulePlain, QPROJ(glowing_nimbus)},
    {"proj_missile_nimbus", kDefProjectile, 2, kRulePlain, QPROJ(missile_nimbus)},
    {"proj_missile_nimbus_num", kDefProjectile, 2, kRulePlain, QPROJ(missile_nimbus_num)},
    {"proj_missile_nimbus_range", kDefProjectile, 2, kRulePlain, QPROJ(missile_nimbus_range)},
    {"proj_translucence", kDefProjectile, 2, kRulePlain, QPROJ(translucence)},
    {"proj_rotation_speed", kDefProjectile, 2, kRulePlain, QPROJ(rotation_speed)},
    {"proj_particle_shedded", kDefProjectile, 2, kRulePlain, QPROJ(particle_shedded)},
    {"proj_shed_chance", kDefProjectile, 2, kRulePlain, QPROJ(shed_chance)},
    {"proj_impact_sound", kDefProjectile, 2, kRulePlain, QPROJ(impact_sound)},

    {"tmp_icon_width", kDefTemplate, 2, kRulePlain, QTMP(icon_width)},
    {"tmp_icon_height", kDefTemplate, 2, kRulePlain, QTMP(icon_height)},
    {"tmp_horiz_offset", kDefTemplate, 2, kRulePlain, QTMP(horiz_offset)},
    {"tmp_invertible_lr", kDefTemplate, 2, kRulePlain, QTMP(invertible_lr)},
    {"tmp_all_in_one_sheet", kDefTemplate, 2, kRulePlain, QTMP(all_in_one_sheet)},
};

// Taken from the structure itself, so the cr_abil rows follow when a field is added to a slot. It
// has to be defined before the table that uses it.
inline constexpr uint16_t kSlotStride = sizeof(creature_abil_slot);
// The distance between two nodes. ab_node_sound with index 2 writes two of these past the sound
// field of node 0.
inline constexpr uint16_t kNodeStride = sizeof(ability_node);

// The rows with a literal stride of 2 rely on 16-bit elements and, unlike the slot and node rows,
// do not follow a change of element type. The literal counts, such as 100 for cr_statistic, must
// likewise be kept in step with the arrays in the records.
inline constexpr array_binding kArrayBindings[] = {
    {"cr_statistic", kDefCreature, QCR(statistics), 2, 100, 0},
    {"cr_abil_num", kDefCreature, QSLOTS(num), 0},
    {"cr_abil_level", kDefCreature, QSLOTS(level), 0},
    {"cr_abil_casting_sound", kDefCreature, QSLOTS(casting_sound), 0},
    {"cr_abil_pose_for_casting", kDefCreature, QSLOTS(pose_for_casting), 0},
    {"cr_abil_time_per_step", kDefCreature, QSLOTS(time_per_step), 0},
    {"cr_resistances", kDefCreature, QCR(resistances), 2, 10, 0},
    {"cr_abil_step_of_launch", kDefCreature, QSLOTS(step_of_launch), 0},
    {"cr_abil_anim_in_reverse", kDefCreature, QSLOTS(anim_in_reverse), 0},
    {"cr_start_item", kDefCreature, QCR(start_items), 2, kCreatureStartItems, 1},
    {"cr_start_item_chance", kDefCreature, QCR(start_item_chances), 2, kCreatureStartItems, 1},
    {"it_stats_to_affect", kDefItem, QIT(stats_to_affect), 2, 4, 0},
    {"it_stats_addition", kDefItem, QIT(stats_addition), 2, 4, 0},
    {"tmp_num_icons", kDefTemplate, QTMP(num_icons), 2, 10, 0},
    {"ab_node_type", kDefAbility, QNODES(node_type), 0},
    {"ab_node_effect_type", kDefAbility, QNODES(effect_type), 0},
    {"ab_node_base_amount", kDefAbility, QNODES(base_amount), 0},
    {"ab_node_amount_per_level", kDefAbility, QNODES(amount_per_level), 0},
    {"ab_node_percent_per_level", kDefAbility, QNODES(percent_per_level), 0},
    {"ab_node_min_training", kDefAbility, QNODES(min_training), 0},
    {"ab_node_max_training", kDefAbility, QNODES(max_training), 0},
    {"ab_node_require_hit", kDefAbility, QNODES(require_hit), 0},
    {"ab_node_hold_abil", kDefAbility, QNODES(hold_abil), 0},
    {"ab_node_effect_range", kDefAbility, QNODES(effect_range), 0},
    {"ab_node_probability", kDefAbility, QNODES(probability), 0},
    {"ab_node_prob_per_train_level", kDefAbility, QNODES(prob_per_train_level), 0},
    {"ab_node_force_if_last_node", kDefAbility, QNODES(force_if_last_node), 0},
    {"ab_node_sound", kDefAbility, QNODES(sound), 0},
};

// The cuts differ by record, so the same text may be kept whole in one and shortened in another: a
// default script name keeps 19 characters for a creature but 12 for an object. When a name array
// is resized, its cut here has to be changed with it.
inline constexpr string_binding kStringBindings[] = {
    {"cr_name", kDefCreature, QCR(name), 19},
    {"cr_default_script", kDefCreature, QCR(default_script), 19},
    {"fl_name", kDefFloor, QFL(name), 25},
    {"tr_name", kDefTerrain, QTR(name), 25},
    {"it_name", kDefItem, QIT(name), 25},
    {"ob_name", kDefObject, QOB(name), 25},
    {"ob_default_script", kDefObject, QOB(default_script), 12},
    {"ab_name", kDefAbility, QAB(name), 23},
    {"sfx_name", kDefSfx, QSFX(name), 15},
    {"tmp_name", kDefTemplate, QTMP(name), 11},
    {"proj_name", kDefProjectile, QPROJ(name), 15},
};

// clang-format on

#undef QCR
#undef QFL
#undef QTR
#undef QIT
#undef QOB
#undef QAB
#undef QSFX
#undef QPROJ
#undef QTMP
#undef QNODE
#undef QSLOT
#undef QNODES
#undef QSLOTS
