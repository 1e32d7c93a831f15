// Arbitrary bytes as a town record, an outdoor section and a few floor and terrain definitions:
// the square lookups, the obstacle rebuilds and the box test must stay inside every table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "script/definitions.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

// Copies up to size bytes from the input into the record (the rest keeps its value).
size_t take(const uint8_t*& data, size_t& left, void* record, size_t size) {
  const size_t n = std::min(left, size);
  if (n == 0) return 0;
  std::memcpy(record, data, n);
  data += n;
  left -= n;
  return n;
}

void exercise_squares(int32_t x0, int32_t y0, int32_t span) {
  int16_t shape = 0, variant = 0;
  for (int32_t x = x0 - 1; x <= x0 + span; x += 3) {
    for (int32_t y = y0 - 1; y <= y0 + span; y += 3) {
      (void)get_height_at(x, y);
      (void)ground_height_at_pos(x * 256 + 77, y * 256 + 200);
      (void)height_step_ok(x, y, x + 1, y - 1);
      (void)tile_has_cliff_edge(x, y);
      (void)tile_is_bare_wall(x, y);
      (void)terrain_offset_under_box({y * 256, x * 256, y * 256 + 64, x * 256 + 64}, x, y);
      get_floor85_corner_shape(x, y, shape, variant);
      (void)can_cross_edge(x, y, x + 1, y);
      (void)loc_in_zone_rect(x, y);
      (void)tile_is_blocked(1, x, y);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    started = true;
    for (auto& ch : g_chars) reset_char_record(ch);
  }
  const uint8_t* p = data;
  size_t left = size;
  uint8_t control[4] = {0, 0, 0, 0};
  take(p, left, control, sizeof control);

  // A few floor and terrain definitions, as a broken definition file could leave them.
  for (int i = 0; i < 4; ++i) {
    // From the first blocking rectangle to the end: rectangles, kinds, surface type, offsets.
    auto* floor = reinterpret_cast<uint8_t*>(&g_floor_defs[1 + i]);
    take(p, left, floor + offsetof(floor_def, block_rect1), sizeof(floor_def) - offsetof(floor_def, block_rect1));
    auto* terrain = reinterpret_cast<uint8_t*>(&g_terrain_defs[1 + i]);
    take(p, left, terrain + offsetof(terrain_def, block_rect1),
         sizeof(terrain_def) - offsetof(terrain_def, block_rect1));
  }

  init_town_record(g_town);
  take(p, left, &g_town, sizeof g_town);
  end_record_texts(g_town);
  g_game_mode = kModeTown;
  g_party.cur_level = static_cast<int16_t>(control[0] % 3);  // 2: a damaged level word
  g_party.cur_zone = 5;
  clear_blockage();
  rebuild_town_blockage(kTownArea);
  mark_blockage_dirty(control[1] * 64, control[2] * 64, control[1] * 64 + 700, control[2] * 64 + 900);
  update_dirty_blockage();
  exercise_squares(0, 0, 64);
  (void)box_is_clear(nullptr, 1, g_town.usable_rect);
  (void)town_is_empty(g_town);
  for (const auto& spawn : g_town.spawns) {
    (void)get_floor_at(spawn.x >> 8, spawn.y >> 8);
  }

  outdoor_section_record& slot = g_outdoor_sections[4];
  reset_outdoor_section(slot);
  take(p, left, &slot, sizeof slot);
  end_record_texts(slot);
  for (const auto& e : slot.encounters) (void)group_max_creature_level(e);
  g_game_mode = kModeOutdoors;
  g_party.outdoor_origin = {control[3] % 10 - 1, control[3] / 10 % 11 - 1};
  const int32_t x0 = (g_party.outdoor_origin.x + 1) * kSectionSize;
  const int32_t y0 = (g_party.outdoor_origin.y + 1) * kSectionSize;
  clear_blockage();
  rebuild_outdoor_blockage({y0 * 256, x0 * 256, (y0 + 48) * 256, (x0 + 48) * 256});
  exercise_squares(x0, y0, 48);
  return 0;
}
