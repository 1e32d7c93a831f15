// The fixed positions the screen layout is built from: top-left corners (top, left) and base
// rectangles (top, left, bottom, right), relative to their window's top-left corner.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

struct layout_corner {
  int16_t top;
  int16_t left;
};

// Left edges of the 15 action-bar buttons (each 46 wide, from top 116 to bottom 162).
inline constexpr int16_t kActionBarButtonLefts[15] = {37,  85,  156, 206, 256, 331, 381, 526,
                                                      574, 622, 670, 718, 766, 814, 862};
inline constexpr int16_t kActionBarButtonTop = 116;
inline constexpr int16_t kActionBarButtonBottom = 162;
inline constexpr int16_t kActionBarButtonWidth = 46;

// Inventory: the cells of the equipment slots 0..11; slot 12 lies off the window.
inline constexpr layout_corner kEquipmentCells[12] = {
    {175, 309}, {116, 292}, {116, 116}, {175, 98}, {232, 84}, {290, 308},
    {349, 116}, {232, 322}, {349, 290}, {97, 232}, {97, 174}, {290, 98},
};
inline constexpr layout_corner kOffWindowItemCell = {-1, 0};

// Training: the skill cells 4..27 (cells 0..3 lie off the window at kOffWindowSkillCell).
inline constexpr layout_corner kSkillCells[24] = {
    {477, 358}, {477, 437}, {477, 516}, {477, 595}, {357, 358}, {357, 437},
    {231, 358}, {231, 437}, {294, 516}, {294, 595}, {110, 358}, {110, 437},
    {110, 516}, {110, 595}, {477, 358}, {477, 437}, {294, 358}, {294, 437},
    {110, 358}, {110, 437}, {477, 516}, {294, 516}, {357, 595}, {214, 595},
};
inline constexpr layout_corner kOffWindowSkillCell = {-6, -5};

// Training: the seven rectangles of base-statistic row 0 (row i lies 26 i lower).
inline constexpr screen_rect kStatRowParts[7] = {
    {161, 35, 187, 303}, {156, 217, 182, 262}, {161, 267, 179, 286}, {161, 192, 179, 211},
    {165, 177, 174, 185}, {165, 292, 174, 300}, {161, 35, 187, 303},
};

// Spell choice: the three column headings.
inline constexpr screen_rect kSpellChoiceHeadings[3] = {
    {56, 53, 78, 263}, {144, 263, 166, 473}, {232, 473, 254, 683}};

// Party window: the rectangles of character block 0 (block b lies 326 (b mod 2) to the right
// and 236 (b div 2) lower).
inline constexpr screen_rect kPartyBlock0[11] = {
    {82, 46, 104, 326},  {106, 46, 128, 326}, {210, 50, 259, 96}, {70, 134, 195, 316},
    {200, 96, 226, 338}, {226, 96, 252, 338}, {0, 0, 0, 0},       {0, 0, 0, 0},
    {252, 96, 278, 338}, {70, 34, 284, 338},  {70, 34, 195, 338},
};
inline constexpr int16_t kPartyBlockDx = 326;
inline constexpr int16_t kPartyBlockDy = 236;
