// Inventory operations.
#pragma once

// Uses up one unit of food from the party's packs, else from the junk bag; false when none.
bool party_take_food();

#include <cstdint>

struct char_record;
// Whether the character carries an item of the type; with take one unit is removed.
bool remove_char_item(bool equipped_only, char_record& ch, int16_t item_type, bool take);
// Merges equal stacks in the character's pack (at most 30000 a stack).
void merge_pack_stacks(char_record& ch);
// Whether an active party member carries an item of the type (in item slots 0..20 when
// first_slots_only is set); with take one unit of it is removed.
bool find_party_item(int16_t item_type, int16_t first_slots_only, int16_t take);
// Gives a new item of the type to the first party member with room; otherwise it falls to the
// floor in a town, or waits as a pending reward outdoors. False only when nothing could hold it.
bool reward_give(int16_t item_type);
// The equipment slot of an item variety 0..29; -1 none.
int16_t variety_equip_slot(int16_t variety);

struct item_record;
// The character whose pack the inventory shows.
extern int16_t g_inventory_char;
// Gives the item (or its coins) to the character; false when the pack is full.
bool give_char_item(item_record item, char_record& ch);
// A new item of the type (with its definition's charges) straight into its equipment slot, or
// given to the character when its variety has no slot beyond the weapon hand.
void equip_new_item(char_record& ch, int16_t item_type);
// True when one of the character's 56 slots holds an item that must not leave the party.
bool char_has_quest_item(const char_record& ch);
// True when the equipped armour's to-hit penalty forbids mage spells.
bool armor_blocks_mage_spells(const char_record& ch);
// The weight of the character's equipped items; what it carries without encumbrance; how far
// past that it is (0 none).
int32_t char_equipped_weight(const char_record& ch);
int32_t char_carry_capacity(const char_record& ch);
int16_t char_encumbrance(const char_record& ch);
