// Inventory operations.
#pragma once

// Uses up one unit of food from the party's packs, else from the junk bag; false when none.
bool party_take_food();

#include <cstdint>

struct char_record;
// Merges equal stacks in the character's pack (at most 30000 a stack).
void merge_pack_stacks(char_record& ch);
// The equipment slot of an item variety 0..29; -1 none.
int16_t variety_equip_slot(int16_t variety);
