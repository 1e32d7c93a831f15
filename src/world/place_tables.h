// The fixed per-place tables of the sound layer and the ambient effects: the background-sound
// type and the ambience type of every outdoor section and town.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

inline constexpr int kWorldSectionsWide = 9;
inline constexpr int kWorldSectionsHigh = 10;

using section_type_table = std::array<std::array<int16_t, kWorldSectionsWide>, kWorldSectionsHigh>;

// Background-sound type of each outdoor section, by section row (y) and column (x).
inline constexpr section_type_table kOutdoorBackgroundTypes = {{
    {10, 12, 12, 10, 10, 12, 12, 0, 0},
    {10, 12, 12, 10, 10, 12, 12, 0, 0},
    {10, 12, 12, 10, 10, 10, 10, 0, 0},
    {10, 10, 10, 10, 10, 10, 12, 0, 0},
    {10, 10, 10, 10, 10, 10, 12, 0, 0},
    {10, 10, 10, 12, 12, 12, 12, 0, 0},
    {10, 10, 10, 12, 12, 12, 12, 0, 0},
    {10, 10, 10, 10, 12, 12, 12, 0, 0},
    {10, 10, 10, 10, 10, 12, 12, 0, 0},
    {10, 10, 10, 10, 10, 12, 12, 0, 0},
}};

// Ambience type (falling particles) of each outdoor section, by section row and column.
inline constexpr section_type_table kOutdoorAmbienceTypes = {{
    {2, 2, 2, 2, 2, 2, 2, 5, 5},
    {2, 2, 2, 2, 2, 2, 2, 5, 5},
    {2, 2, 2, 2, 2, 2, 2, 1, 1},
    {2, 2, 2, 2, 2, 2, 0, 1, 1},
    {2, 2, 2, 2, 2, 2, 0, 1, 1},
    {2, 2, 2, 2, 2, 2, 0, 1, 1},
    {2, 2, 2, 0, 0, 0, 0, 1, 1},
    {2, 2, 2, 2, 0, 0, 0, 1, 1},
    {2, 2, 2, 2, 2, 0, 0, 1, 1},
    {2, 2, 2, 2, 2, 0, 0, 1, 1},
}};

// The town tables are written as in the design notes, listed by value: each type with the towns
// (single numbers or first..last ranges) that have it.
struct town_span {
  int16_t first;
  int16_t last;
};
struct town_type_group {
  int16_t type;
  std::initializer_list<town_span> towns;
};

// Values of a table entry no group gave or two groups gave; a table built with either fails to
// compile.
inline constexpr int16_t kUnlistedTown = 0x7FFF;
inline constexpr int16_t kTownListedTwice = 0x7FFE;

template <size_t N>
constexpr std::array<int16_t, N> build_town_table(std::initializer_list<town_type_group> groups) {
  std::array<int16_t, N> table{};
  for (int16_t& entry : table) entry = kUnlistedTown;
  for (const town_type_group& group : groups)
    for (const town_span& span : group.towns)
      for (int town = span.first; town <= span.last; ++town)
        table[town] = table[town] == kUnlistedTown ? group.type : kTownListedTwice;
  return table;
}

template <size_t N>
constexpr bool every_town_listed(const std::array<int16_t, N>& table) {
  for (int16_t entry : table)
    if (entry == kUnlistedTown || entry == kTownListedTwice) return false;
  return true;
}

inline constexpr size_t kBackgroundTowns = 200;
inline constexpr size_t kAmbienceTowns = 180;  // battle zones use the outdoor table

// Background-sound type of towns 0..199 (-1 none).
inline constexpr std::array<int16_t, kBackgroundTowns> kTownBackgroundTypes =
    build_town_table<kBackgroundTowns>({
        {-1, {{48, 48}, {78, 79}, {91, 91}, {102, 102}}},
        {0, {{20, 20},   {39, 39},   {62, 62},   {66, 68},   {72, 73},   {76, 77},   {81, 81},
             {83, 87},   {89, 90},   {92, 95},   {97, 97},   {99, 100},  {104, 105}, {109, 119},
             {123, 123}, {134, 134}, {136, 136}, {139, 139}, {155, 155}, {173, 173}, {178, 199}}},
        {1,
         {{0, 19},
          {21, 21},
          {34, 34},
          {42, 43},
          {120, 122},
          {124, 133},
          {135, 135},
          {137, 138},
          {140, 154},
          {156, 163},
          {171, 172}}},
        {2, {{24, 24}, {40, 41}}},
        {3,
         {{23, 23},
          {26, 26},
          {32, 33},
          {38, 38},
          {46, 47},
          {49, 49},
          {54, 54},
          {60, 60},
          {63, 64},
          {103, 103},
          {108, 108}}},
        {5,
         {{22, 22},
          {27, 31},
          {44, 45},
          {50, 51},
          {55, 57},
          {74, 75},
          {80, 80},
          {82, 82},
          {96, 96},
          {98, 98},
          {101, 101},
          {107, 107}}},
        {7, {{25, 25}, {36, 36}, {52, 53}, {59, 59}, {70, 71}, {88, 88}}},
        {9, {{35, 35}, {37, 37}, {58, 58}, {61, 61}, {69, 69}, {106, 106}, {164, 170}, {174, 177}}},
        {12, {{65, 65}}},
    });
static_assert(every_town_listed(kTownBackgroundTypes));

// Ambience type of towns 0..179.
inline constexpr std::array<int16_t, kAmbienceTowns> kTownAmbienceTypes = build_town_table<
    kAmbienceTowns>({
    {0,
     {{52, 52},
      {66, 68},
      {78, 79},
      {83, 84},
      {90, 91},
      {102, 102},
      {108, 108},
      {112, 119},
      {135, 135}}},
    {1,
     {{20, 22},
      {26, 26},
      {29, 31},
      {37, 37},
      {42, 46},
      {48, 48},
      {50, 51},
      {61, 61},
      {72, 73},
      {80, 82},
      {92, 92},
      {96, 97},
      {101, 101},
      {107, 107},
      {109, 110},
      {134, 134}}},
    {2,
     {{0, 19},
      {28, 28},
      {34, 35},
      {54, 54},
      {62, 62},
      {85, 86},
      {88, 89},
      {93, 95},
      {100, 100},
      {106, 106},
      {111, 111},
      {120, 133},
      {136, 179}}},
    {3, {{25, 25}, {56, 57}, {60, 60}, {63, 64}, {74, 75}, {98, 98}, {104, 105}}},
    {4, {{27, 27}, {36, 36}, {39, 39}, {53, 53}, {55, 55}, {58, 59}, {76, 77}}},
    {5, {{23, 23}, {38, 38}, {40, 40}, {47, 47}, {49, 49}, {65, 65}, {69, 69}, {87, 87}, {99, 99}}},
    {6, {{24, 24}, {32, 33}, {41, 41}, {70, 71}, {103, 103}}},
});
static_assert(every_town_listed(kTownAmbienceTypes));

// The entry of a section table for a section row and column; -1 outside the world.
constexpr int16_t section_table_entry(const section_type_table& table, int32_t row, int32_t col) {
  if (row < 0 || row >= kWorldSectionsHigh || col < 0 || col >= kWorldSectionsWide) return -1;
  return table[row][col];
}
