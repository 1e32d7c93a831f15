// A small town for the walking tests: level 0 of a blank town (nothing blocks, usable everywhere),
// clean character and object tables, and helpers that stand characters on squares and read the
// message log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/movement_tick.h"
#include "rules/walking.h"
#include "script/definitions.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"

namespace qtest {

class WalkTown : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    use_blank_town();
    reset_defs_objects_to_projectiles();
    init_trig_tables();
    init_message_log();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    g_town.usable_rect = {0, 0, 63, 63};
    g_party.last_special_rect = -1;
    g_walk_in_progress = 0;
    g_move_substep = 0;
  }

  // A character on square (x, y) of the party's level, its box the square's central box.
  static char_record& stand(int16_t slot, int32_t x, int32_t y, int16_t attitude = 1) {
    char_record& ch = g_chars[slot];
    ch.creature_type = slot < kPartySlots ? 0 : 5;
    ch.health = 20;
    ch.max_health = 20;
    ch.walk_speed = 4;
    ch.attitude = attitude;
    ch.action_state = 0;
    ch.path_index = -1;
    ch.pos.level = g_party.cur_level;
    ch.pos.x = x * 256 + 64;
    ch.pos.y = y * 256 + 64;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
    return ch;
  }
  static void rebuild_all() {
    if (g_game_mode == kModeOutdoors) {
      rebuild_outdoor_blockage(kOutdoorArea);
    } else {
      rebuild_town_blockage(kTownArea);
    }
  }
  static location square(int16_t slot) { return {g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y}; }
  // Whether some line of the message log reads text.
  static bool logged(const std::string& text) {
    for (const std::string& line : log_lines())
      if (line == text) return true;
    return false;
  }
};

}  // namespace qtest

inline bool operator==(const location& a, const location& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const location& l) {
  return os << "(" << l.x << ", " << l.y << ")";
}
