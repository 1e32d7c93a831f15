// Map memory: the squares seen, kept across zones and saved with the game.
#include "world/map_memory.h"

#include <cstring>

#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_records.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

// Converts between the sight code's seen flags and a packed bit array, using the current game mode
// and g_party to decide which part of the array a square belongs to. The store functions walk the
// loaded area and set bits through remember_square; the restore functions read them back through
// is_square_remembered and mark tiles seen. Both paths address the array through memory_byte, so
// its range checks cover them all. Stores only add bits, and just clear_map_memory removes them
// here.
uint8_t g_map_memory[kMapMemoryBanks][kMapMemoryBytes];

namespace {

constexpr int kTownSquares = 64;
constexpr int kWindowSquares = 3 * kSectionSize;

bool in_town_mode() { return g_game_mode == kModeTown || is_combat(); }

// The byte and bit of a square in a bank; nullptr when the place has no memory for it.
uint8_t* memory_byte(int16_t bank, int32_t x, int32_t y, uint8_t& bit) {
  // In town 2, square (10, 5) lies at 25920 + 2 * 512 + 10 / 8 * 64 + 5 = 27013, bit 1 << 2. The
  // 180 towns end at 25920 + 180 * 512 = 118080, exactly the bank size.
  if (bank < 0 || bank >= kMapMemoryBanks) return nullptr;
  int32_t index;
  if (g_game_mode == kModeOutdoors) {
    if (x < 0 || x >= kOutdoorWidth || y < 0 || y >= kOutdoorHeight) return nullptr;
    index = x / 8 * kOutdoorHeight + y;
  } else if (in_town_mode()) {
    const int16_t town = g_party.cur_zone;
    if (town < 0 || town >= kMapMemoryTowns) return nullptr;
    if (x < 0 || x >= kTownSquares || y < 0 || y >= kTownSquares) return nullptr;
    index = kMapMemoryTownsOffset + town * kMapMemoryTownBytes + x / 8 * kTownSquares + y;
  } else {
    return nullptr;
  }
  bit = static_cast<uint8_t>(1 << (x % 8));
  return &g_map_memory[bank][index];
}

// The first square of the loaded outdoor window on each axis.
location window_origin() {
  return {g_party.outdoor_origin.x * kSectionSize, g_party.outdoor_origin.y * kSectionSize};
}

bool refuse_outside_town() {
  // Any mode other than outdoors passes here; if it is neither town nor combat, memory_byte
  // returns nullptr and the copy changes nothing.
  if (g_game_mode != kModeOutdoors) return false;
  add_log_message("Error: Can't access town maps in outdoor mode.", kLogRefusal);
  return true;
}

bool refuse_outside_outdoors() {
  if (g_game_mode == kModeOutdoors) return false;
  add_log_message("Error: Can't access outdoor maps in town mode.", kLogRefusal);
  return true;
}

}  // namespace

bool is_square_remembered(int16_t bank, int32_t x, int32_t y) {
  if (in_battle_zone()) return true;
  uint8_t bit = 0;
  const uint8_t* byte = memory_byte(bank, x, y, bit);
  return byte != nullptr && (*byte & bit) != 0;
}

void remember_square(int16_t bank, int32_t x, int32_t y) {
  if (in_battle_zone()) return;
  uint8_t bit = 0;
  if (uint8_t* byte = memory_byte(bank, x, y, bit)) *byte = static_cast<uint8_t>(*byte | bit);
}

void store_town_map(int16_t bank) {
  if (refuse_outside_town() || in_battle_zone()) return;
  for (int32_t x = 0; x < kTownSquares; ++x)
    for (int32_t y = 0; y < kTownSquares; ++y)
      if (get_tile_seen(x, y) != 0) remember_square(bank, x, y);
}

void restore_town_map(int16_t bank) {
  // The battle zone test matters: is_square_remembered answers true there, so the loop would
  // otherwise mark the whole map seen.
  if (refuse_outside_town() || in_battle_zone()) return;
  for (int32_t x = 0; x < kTownSquares; ++x)
    for (int32_t y = 0; y < kTownSquares; ++y)
      if (is_square_remembered(bank, x, y)) mark_tile_seen(x, y);
}

void store_outdoor_map(int16_t bank) {
  if (refuse_outside_outdoors()) return;
  const location origin = window_origin();
  // These are coordinates of the whole outdoor map, so the same square keeps its bit when the
  // window moves.
  for (int32_t x = origin.x; x < origin.x + kWindowSquares; ++x)
    for (int32_t y = origin.y; y < origin.y + kWindowSquares; ++y)
      if (get_tile_seen(x, y) != 0) remember_square(bank, x, y);
}

void restore_outdoor_map(int16_t bank) {
  if (refuse_outside_outdoors()) return;
  const location origin = window_origin();
  for (int32_t x = origin.x; x < origin.x + kWindowSquares; ++x)
    for (int32_t y = origin.y; y < origin.y + kWindowSquares; ++y)
      if (is_square_remembered(bank, x, y)) mark_tile_seen(x, y);
}

void clear_map_memory() { std::memset(g_map_memory, 0, sizeof g_map_memory); }

KEEP_SESSION_STATE(g_map_memory);
