// The small world around the town cases of the later towns: Ann, the hidden groups that wait in
// the town, the landing towns of the boats and ferries on file, and the party's teleport and
// ride as the cases check them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "encounters/town_cases.h"
#include "rules/char_placement.h"
#include "support/scenario_builder.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/fatal_error.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"

namespace qtest {

inline constexpr int16_t kHiddenGroups = 3;
inline int16_t hidden_member_id(int16_t group) { return static_cast<int16_t>(900 + group); }

// Hidden groups 1..3 of the current town, one creature each, waiting on squares of level 0.
inline void hide_groups() {
  for (int16_t g = 1; g <= kHiddenGroups; ++g) {
    creature_spawn_record& s = g_town.spawns[g - 1];
    s.creature_type = 1;
    s.world_id = hidden_member_id(g);
    s.x = (40 + g) * 256 + 128;
    s.y = 40 * 256 + 128;
    s.level = 0;
    s.hidden_group = g;
  }
}

// The hidden groups that came out.
inline std::vector<int16_t> woken() {
  std::vector<int16_t> out;
  for (int16_t g = 1; g <= kHiddenGroups; ++g)
    if (find_char_by_id(hidden_member_id(g)) >= 0) out.push_back(g);
  return out;
}

// No party teleport under way.
inline void no_teleport() {
  g_teleport_countdown = 0;
  g_teleport_dest = {-1, -1};
  g_teleport_sparkle = 0;
}
// A party teleport to (x, y) under way, with sparkles (style 1) or in style 2 (the beds').
inline void expect_teleport(int32_t x, int32_t y, uint8_t style = 1) {
  EXPECT_GT(g_teleport_countdown, 0);
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
  EXPECT_EQ(g_teleport_sparkle, style);
}

// Nothing moved: still in the test town, no time passed, no teleport under way.
inline void stayed() {
  EXPECT_EQ(g_party.cur_zone, 30);
  EXPECT_EQ(g_party.game_time, 0u);
  EXPECT_EQ(g_teleport_countdown, 0);
}

inline int16_t status_of(int slot, int status) { return g_chars[slot].statuses[status]; }

// The scenario file of the data folder (in the test's working folder) with blank towns
// 0..last, where the rides land; no file error so far.
inline void landing_towns(int last) {
  ScenarioBuilder scenario;
  scenario.town(last);
  scenario.write(std::filesystem::current_path() / "Quellan 3 Files");
  clear_fatal_error();
}

// Where a ride left the party: in the town on the square of level 0 (member 0, the party's only
// member, stands on it), the outdoor position it will leave by, and the time since day 1.
inline void expect_landed(int16_t town, int32_t x, int32_t y, int32_t outdoor_x,
                          int32_t outdoor_y, uint32_t ticks) {
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_party.cur_zone, town);
  EXPECT_EQ(g_party.cur_level, 0);
  EXPECT_EQ(g_chars[0].pos.tile_x, x);
  EXPECT_EQ(g_chars[0].pos.tile_y, y);
  EXPECT_EQ(g_party.outdoor_loc.x, outdoor_x);
  EXPECT_EQ(g_party.outdoor_loc.y, outdoor_y);
  EXPECT_EQ(g_party.game_time, ticks);
  EXPECT_EQ(fatal_error_reason(), "");
}

// The town cases in this world: Ann in party slot 0, the hidden groups waiting, no teleport
// under way and no fields on the map.
class TownWorldCases : public TownCases {
 public:
  // Ann and Bo in party slots 0 and 1, Cy an ally in slot 4.
  static void three_members() {
    member(1, "Bo");
    member(4, "Cy");
  }
  // Bo, unconscious, beside Ann.
  static void fallen_member() { member(1, "Bo").health = -1; }

 protected:
  void run_world_case() {
    member(0, "Ann");
    hide_groups();
    no_teleport();
    clear_all_fields(true);
    run_case();
    EXPECT_FALSE(watchdog_fired());
  }
};

}  // namespace qtest
