// Inventory operations: what happens to the items a character carries. Giving (coins, special
// items, stacks, the pack), taking and finding, equipping with the swap of the replaced item
// and its action-point cost in combat, merging stacks, the weight and encumbrance of what is
// worn, and the party-wide operations the scripts use (finding an item, eating, rewards). The
// screens that move items by hand call these.
#pragma once

#include <cstdint>

#include "world/items.h"  // item_record

struct char_record;

inline constexpr int kEquipSlots = 13;      // item slots 0..12
inline constexpr int kFirstPackSlot = 21;   // 21..55; 13..20 are never filled
inline constexpr int16_t kWeaponSlot = 0;
inline constexpr int16_t kOffHandSlot = 3;  // the shield, or a second weapon
inline constexpr int16_t kMissileSlot = 10;
inline constexpr int16_t kStackLimit = 30000;

// The equipment slot of an item variety 0..29; -1 none.
int16_t variety_equip_slot(int16_t variety);

// Gives the item (by value) to the character: coins to a party slot go to the purse, a stack
// joins one of its type, anything else takes the first free pack slot. False (nothing changed
// but a special item's flag) when there is no room.
bool give_char_item(item_record item, char_record& ch);
// Finds the first item of the type (equipment and unused slots only, or every slot); with take
// removes one unit of it. False when none was found.
bool remove_char_item(bool equipped_only, char_record& ch, int16_t item_type, bool take);
// Whether any slot holds one of the major artifacts.
bool char_has_quest_item(const char_record& ch);

// Weight (tenths of a pound) of the items in slots 0..12.
int32_t char_equipped_weight(const char_record& ch);
// How much the character carries without encumbrance.
int32_t char_carry_capacity(const char_record& ch);
// 0 within the capacity, else (weight - capacity) / 50 + 1.
int16_t char_encumbrance(const char_record& ch);
// Whether the armour worn keeps the character from casting mage spells.
bool armor_blocks_mage_spells(const char_record& ch);

// A new item of the type with its definition's charges; empty for a type without definition.
item_record new_item(int16_t item_type);
// A new item of the type (with its definition's charges) straight into its equipment slot, or
// given to the character when its variety has no slot beyond the weapon hand.
void equip_new_item(char_record& ch, int16_t item_type);
// Equips the item into its slot (the off-hand slot with off_hand). The replaced item comes back
// in `returned` outside combat (empty otherwise); in combat it goes to the pack and equipping
// costs one action point. The caller empties the place the item came from after a true result
// and then puts `returned` there when it holds an item.
bool equip_item(char_record& ch, item_record item, item_record& returned, bool off_hand);
// Merges equal stacks in the character's pack (at most 30000 a stack).
void merge_pack_stacks(char_record& ch);

// remove_char_item on each active party member in slot order until one finds the type.
bool find_party_item(int16_t item_type, bool equipped_only, bool take);
// Uses up one unit of food from the party's packs, else from the junk bag; false when none.
bool party_take_food();
// Gives a new item of the type to the first party member with room; otherwise it falls to the
// floor in a town, or waits as a pending reward outdoors. False only when nothing could hold it.
bool reward_give(int16_t item_type);
