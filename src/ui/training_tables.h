// The fixed rules of training: which skills a skill builds on, how far training may take a
// skill, and what each trait asks before it can be taken or improved.
#pragma once

#include <cstdint>

// The skills below a skill (0..27): a skill may only be raised while it is below the highest of
// them. -1 = none.
inline constexpr int16_t kSkillPrerequisites[28][2] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},  // 0..3 the base statistics
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},  // 4..7
    {4, 5},   {4, 5},   {8, 9},   {8, 9},    // 8..11
    {6, 7},   {6, 7},   {10, -1}, {11, -1},  // 12..15
    {11, 12}, {12, 13}, {-1, -1}, {-1, -1},  // 16..19
    {18, 19}, {18, 19}, {20, -1}, {21, -1},  // 20..23
    {-1, -1}, {19, 24}, {-1, -1}, {-1, -1},  // 24..27
};

// The highest value training may give a skill (0..27); 0 = no limit of its own.
inline constexpr int16_t kSkillTrainingMax[28] = {
    0, 0, 0, 0, 0, 0, 0, 0,             // 0..7
    10, 10, 10, 10, 10, 10, 10, 10,     // 8..15
    10, 10, 0, 0, 10, 10, 10, 10,       // 16..23
    10, 10, 10, 5,                      // 24..27
};

// The pair of skills of which a trait needs at least two points together.
enum skill_pair : int16_t { kNoPair = 0, kMeleePair = 1, kMissilePair = 2, kMagicPair = 3 };

struct trait_rule {
  int16_t trait;
  int16_t max_rank;
  int16_t first_level;
  int16_t prerequisite;  // a trait that must be held first; -1 none
  int16_t pair;          // skill_pair
};

// Every trait the player can hold; the others have a highest rank of 0.
inline constexpr trait_rule kTraitRules[] = {
    {0, 5, 1, -1, kMeleePair},   {1, 5, 1, -1, kMissilePair}, {2, 5, 1, -1, kMagicPair},
    {3, 5, 1, -1, kNoPair},      {10, 1, 1, -1, kMeleePair},  {11, 1, 1, -1, kMissilePair},
    {12, 3, 1, -1, kMeleePair},  {15, 3, 1, -1, kMissilePair}, {18, 3, 5, -1, kMeleePair},
    {20, 2, 8, -1, kMeleePair},  {21, 2, 18, 20, kMeleePair}, {22, 1, 5, -1, kMeleePair},
    {23, 1, 15, 22, kMeleePair}, {24, 1, 5, -1, kMeleePair},  {31, 5, 1, -1, kMagicPair},
    {32, 5, 3, -1, kMagicPair},  {33, 5, 1, -1, kMagicPair},  {34, 3, 3, -1, kMagicPair},
    {35, 4, 6, -1, kMagicPair},  {40, 2, 12, -1, kNoPair},    {41, 1, 3, -1, kNoPair},
    {42, 1, 6, 41, kNoPair},     {43, 1, 10, -1, kNoPair},    {44, 1, 12, -1, kNoPair},
    {45, 1, 8, -1, kNoPair},     {46, 1, 16, 45, kNoPair},    {47, 2, 1, -1, kNoPair},
    {48, 3, 1, -1, kMeleePair},  {50, 1, 1, -1, kNoPair},     {51, 1, 10, 50, kNoPair},
    {52, 1, 20, 51, kNoPair},    {53, 1, 1, -1, kMagicPair},  {54, 1, 15, 53, kMagicPair},
    {55, 1, 22, 54, kMagicPair}, {56, 1, 8, -1, kNoPair},     {57, 1, 10, -1, kNoPair},
    {58, 1, 12, -1, kNoPair},    {60, 5, 0, -1, kNoPair},     {61, 1, 0, -1, kNoPair},
};
