// The spells and battle disciplines a character may learn: per spell the skill statistic it
// needs (18 mage, 19 priest), the skill level, the statistic that marks it as learned and the
// ability it casts; per discipline the total of the base weapon skills it needs.
#pragma once

#include <cstdint>

struct spell_row {
  int16_t skill_stat;
  int16_t required_level;
  int16_t mark_stat;  // 40 + spell
  int16_t ability;    // ability_def number
};

inline constexpr int kSpells = 50;  // 0..24 mage spells, 25..49 priest spells
inline constexpr int kDisciplines = 12;

inline constexpr spell_row g_spell_table[kSpells] = {
    {18, 1, 40, 60},   {18, 1, 41, 185},  {18, 2, 42, 149},  {18, 2, 43, 120},
    {18, 3, 44, 160},  {18, 4, 45, 118},  {18, 5, 46, 129},  {18, 6, 47, 121},
    {18, 6, 48, 61},   {18, 7, 49, 150},  {18, 7, 50, 186},  {18, 8, 51, 90},
    {18, 8, 52, 178},  {18, 9, 53, 119},  {18, 9, 54, 66},   {18, 10, 55, 192},
    {18, 11, 56, 151}, {18, 12, 57, 167}, {18, 13, 58, 187}, {18, 14, 59, 123},
    {18, 15, 60, 127}, {18, 16, 61, 93},  {18, 17, 62, 188}, {18, 18, 63, 152},
    {18, 19, 64, 91},
    {19, 1, 65, 6},    {19, 1, 66, 8},    {19, 2, 67, 62},   {19, 2, 68, 161},
    {19, 3, 69, 162},  {19, 4, 70, 92},   {19, 5, 71, 189},  {19, 6, 72, 153},
    {19, 6, 73, 124},  {19, 7, 74, 117},  {19, 7, 75, 9},    {19, 8, 76, 7},
    {19, 8, 77, 125},  {19, 9, 78, 163},  {19, 9, 79, 164},  {19, 10, 80, 154},
    {19, 11, 81, 122}, {19, 12, 82, 65},  {19, 13, 83, 175}, {19, 3, 84, 169},
    {19, 15, 85, 155}, {19, 16, 86, 166}, {19, 17, 87, 128}, {19, 18, 88, 165},
    {19, 19, 89, 190},
};

inline constexpr int16_t g_discipline_req[kDisciplines] = {3, 5, 6, 8, 9, 11, 13, 15, 16, 17, 18, 20};

constexpr bool spell_rows_follow_their_numbers() {
  for (int s = 0; s < kSpells; ++s) {
    if (g_spell_table[s].mark_stat != 40 + s) return false;
    if (g_spell_table[s].skill_stat != (s < 25 ? 18 : 19)) return false;
  }
  return true;
}
static_assert(spell_rows_follow_their_numbers());
