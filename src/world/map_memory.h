// Map memory: which squares the party has seen, for the whole outdoor map and for every
// ordinary town, one bit per square in two banks. The seen maps of the sight code cover only
// the loaded area; they are copied in here when the party leaves a place (or saves) and back
// out when it returns (or loads). Outdoors always use bank 0; a town uses the bank of its
// level. Battle zones have no memory: every square there counts as remembered.
#pragma once

#include <cstdint>

inline constexpr int kMapMemoryBanks = 2;
inline constexpr int kMapMemoryBytes = 118080;
inline constexpr int kMapMemoryTownsOffset = 25920;  // after the outdoor part
inline constexpr int kMapMemoryTownBytes = 512;      // 64 x 64 squares, a bit each
inline constexpr int kMapMemoryTowns = 180;

extern uint8_t g_map_memory[kMapMemoryBanks][kMapMemoryBytes];

// Outdoors: the bit of square (x, y) of the outdoor map; in a town: the bit of the current
// town's square; true anywhere inside a battle zone; false for anything out of range.
bool is_square_remembered(int16_t bank, int32_t x, int32_t y);
// Sets the same bit; nothing inside a battle zone or out of range.
void remember_square(int16_t bank, int32_t x, int32_t y);

// The loaded outdoor window's seen squares into the memory, and back (outdoors only).
void store_outdoor_map(int16_t bank);
void restore_outdoor_map(int16_t bank);
// The current town level's seen squares into the memory, and back (in a town only).
void store_town_map(int16_t bank);
void restore_town_map(int16_t bank);

// Forgets every square (a new game).
void clear_map_memory();
