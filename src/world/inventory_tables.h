// The fixed tables of the inventory operations.
#pragma once

#include <cstdint>

// Equipment slot by item variety 0..29; -1 none. Slot 0 is the weapon hand, 3 the shield or
// off-hand weapon, 10 the missile weapon.
inline constexpr int16_t kVarietyEquipSlots[30] = {
    -1, 1,  2,  0,  3,  7,  6,  5,  4,  -1,  // 0..9
    -1, -1, 10, -1, -1, -1, 9,  8,  0,  10,  // 10..19
    11, -1, -1, -1, -1, 0,  -1, -1, -1, 1,   // 20..29
};

// Special items 550..559 set stuff-done flag (305, type - 550) when received.
inline constexpr int16_t kFirstFlagItem = 550;
inline constexpr int16_t kLastFlagItem = 559;
inline constexpr int16_t kFlagItemRow = 305;

inline constexpr int16_t kFoodAbility = 15;
