// The fixed tables of the item records: price factors, equip sounds, item type lists and the
// floor placement and drop search offsets.
#pragma once

#include <cstdint>

// Buy price factor by shop price level 0..6, in tenths.
inline constexpr int16_t kBuyPriceFactors[7] = {10, 12, 14, 16, 18, 22, 25};

// Equip sound by variety 0..29 (varieties 2 and 8 are refined by the item).
inline constexpr int16_t kEquipSounds[30] = {
    200, 201, 202, 206, 209, 210, 211, 212, 213, 200,  // 0..9
    200, 200, 208, 200, 5,   200, 215, 216, 206, 218,  // 10..19
    219, 220, 200, 200, 200, 200, 200, 200, 200, 200,  // 20..29
};

inline constexpr int16_t kOutdoorUsableItems[] = {305, 306, 486, 491, 492, 545, 546, 581};

// Never highlighted on the floor; the first to go from a full floor. Inclusive ranges.
inline constexpr int16_t kCommonItemRanges[][2] = {
    {60, 60},   {190, 211}, {263, 264}, {266, 283}, {286, 286}, {400, 425}, {428, 433},
};

// The major artifacts: they cannot be dropped or sold.
inline constexpr int16_t kQuestItems[] = {304, 492, 546};

// Floor placement offsets (dx, dy pixels) by quarter tile, index y quarter x 4 + x quarter.
inline constexpr int8_t kFloorPlacement[16][2] = {
    {0, 0},   {0, 0},   {5, 5}, {4, 5}, {0, 0},   {0, 0},   {5, 5}, {4, 5},
    {-4, 4},  {-4, 4},  {1, 9}, {0, 9}, {-4, 4},  {-4, 4},  {1, 9}, {0, 9},
};

// Drop search offsets in quarter tiles, tried in this order.
inline constexpr int8_t kDropSearch[37][2] = {
    {0, 0},   {-1, 0},  {1, 0},   {0, 1},   {0, -1},  {1, 1},   {-1, -1}, {1, -1},
    {-1, 1},  {2, 0},   {-2, 0},  {0, 2},   {0, -2},  {2, 1},   {2, -1},  {-2, 1},
    {-2, -1}, {1, 2},   {-1, 2},  {1, -2},  {-1, -2}, {2, 2},   {2, -2},  {-2, 2},
    {-2, -2}, {0, 3},   {3, 0},   {0, -3},  {-3, 0},  {3, 1},   {3, -1},  {-3, 1},
    {-3, -1}, {1, 3},   {-1, 3},  {1, -3},  {-1, -3},
};

// Help lines of the modifier keys 200..223 ("%s" = the signed amount; empty = no line).
inline constexpr const char* kModifierHelp[24] = {
    "%s%% melee damage protection.",      // 200
    "%s to action points.",               // 201
    "%s%% to hit chance.",                // 202
    "",                                   // 203
    "%s%% to Hostile Effect Resistance.", // 204
    "%s%% to Energy Resistance.",         // 205
    "%s%% to Fire Resistance.",           // 206
    "%s%% to Poison Resistance.",         // 207
    "%s%% to Acid Resistance.",           // 208
    "%s%% to Curse Resistance.",          // 209
    "%s%% to Mind Effect Resistance.",    // 210
    "%s%% chance to evade attacks.",      // 211
    "%s%% to Cold Resistance.",           // 212
    "%s%% to melee damage.",              // 213
    "%s%% to magical damage.",            // 214
    "50%% Extra Damage To Reptiles",      // 215
    "%s%% faster fatigue recovery.",      // 216
    "%s%% to blessings/curses you cause.",// 217
    "50%% Extra Damage To Giants",        // 218
    "%s%% to healing.",                   // 219
    "%s%% to missile damage.",            // 220
    "%s%% to critical hit chance.",       // 221
    "%s%% chance to parry.",              // 222
    "%s%% chance to riposte.",            // 223
};
