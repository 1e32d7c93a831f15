// The hidden caches of the outdoor sections, one per section, by section number y x 9 + x: the
// party's total Nature Lore needed to find it and the item dug up.
#pragma once

#include <cstdint>

// clang-format off
inline constexpr int16_t kCacheLoreNeeded[90] = {
    13, 12, 11, 12, 11, 10, 10, 0, 0,
    9,  9,  10, 10, 10, 10, 9,  0, 0,
    9,  8,  8,  8,  8,  9,  9,  0, 0,
    7,  2,  6,  7,  7,  8,  8,  0, 0,
    6,  6,  6,  7,  7,  7,  8,  0, 0,
    5,  5,  5,  5,  5,  5,  7,  0, 0,
    4,  4,  4,  4,  4,  5,  6,  5, 0,
    3,  3,  4,  3,  4,  5,  6,  4, 0,
    2,  2,  2,  3,  4,  5,  6,  0, 0,
    2,  2,  2,  3,  4,  6,  6,  0, 0,
};

inline constexpr int16_t kCacheItems[90] = {
    472, 246, 229, 485, 105, 296, 238, 0,   0,
    104, 238, 237, 242, 124, 248, 296, 0,   0,
    247, 103, 235, 229, 296, 485, 295, 0,   0,
    485, 106, 372, 295, 102, 228, 293, 0,   0,
    294, 237, 235, 242, 389, 230, 101, 0,   0,
    228, 123, 357, 9,   294, 245, 237, 0,   0,
    122, 295, 227, 296, 235, 229, 100, 293, 0,
    183, 93,  99,  68,  226, 366, 354, 97,  0,
    34,  226, 121, 232, 98,  65,  244, 0,   0,
    97,  231, 8,   498, 243, 294, 172, 0,   0,
};
// clang-format on
