// Fixed tables of the terrain drawing.
#pragma once

#include <cstdint>

// Wall and ground styles 0..29 -> sheet template (0 = none).
inline constexpr int16_t kStyleTemplates[30] = {
    0,    // 0 none
    120,  // 1
    121,  // 2
    127,  // 3
    128,  // 4
    129,  // 5
    130,  // 6
    300,  // 7
    301,  // 8
    302,  // 9
    303,  // 10
    304,  // 11
    305,  // 12
    306,  // 13
    307,  // 14
    134,  // 15
    135,  // 16
    136,  // 17
    126,  // 18
    125,  // 19
    146,  // 20
    147,  // 21
    148,  // 22
    140,  // 23
    143,  // 24
    122,  // 25
    123,  // 26
    124,  // 27
    131,  // 28
    133,  // 29
};

// Wall-terrain styles 0..19 of a zone -> the template of the wall-mounted pieces drawn in that
// style (0 = none).
inline constexpr int16_t kWallTerrainTemplates[20] = {
    25,   // 0
    20,   // 1
    22,   // 2
    23,   // 3
    39,   // 4
    21,   // 5
    62,   // 6
    137,  // 7
    138,  // 8
    139,  // 9
    284,  // 10
    285,  // 11
    286,  // 12
    287,  // 13
    310,  // 14
    311,  // 15
    312,  // 16
    313,  // 17
    314,  // 18
    0,    // 19
};

// Variant 0..8 of a ground or wall cell, by (x mod 9) x 9 + (y mod 9), so that neighbouring
// squares pick different pictures. One row per x mod 9.
inline constexpr uint8_t kCellVariants[81] = {
    0, 1, 2, 5, 4, 3, 8, 7, 6,
    3, 4, 5, 8, 6, 7, 2, 0, 1,
    6, 7, 8, 2, 1, 0, 5, 3, 4,
    5, 3, 4, 7, 8, 6, 0, 1, 2,
    7, 8, 6, 2, 1, 0, 4, 3, 5,
    1, 2, 0, 3, 5, 4, 7, 6, 8,
    8, 7, 6, 0, 2, 1, 5, 4, 3,
    2, 0, 1, 4, 3, 5, 6, 8, 7,
    4, 5, 3, 6, 7, 8, 0, 2, 1,
};

// The tile's diamond in the half-resolution pick buffer: first and last column of each of its
// 22 rows.
struct pick_span {
  int8_t first;
  int8_t last;
};
inline constexpr pick_span kPickDiamond[22] = {
    {15, 16}, {13, 18}, {12, 19}, {10, 21}, {9, 22}, {7, 24}, {6, 25}, {4, 27},
    {3, 28},  {1, 30},  {0, 31},  {0, 31},  {1, 30}, {3, 28}, {4, 27}, {6, 25},
    {7, 24},  {9, 22},  {10, 21}, {12, 19}, {13, 18}, {15, 16},
};

// The template of wall-terrain style 0..19; 0 for any other.
inline int16_t wall_terrain_template(int16_t style) {
  return style >= 0 && style < 20 ? kWallTerrainTemplates[style] : int16_t{0};
}
