// What the town specials' tests check after a teleport, a door into another town or a sound:
// the towns a door may lead to are written to the data folder as blank towns, so that entering
// one really loads it and places the party.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "rules/char_placement.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace qtest {

// Writes a scenario file with blank towns of these numbers (and all sections) to the data
// folder of the test, which is the current directory's.
inline void towns_on_file(std::initializer_list<int> towns) {
  ScenarioBuilder builder;
  for (int t : towns) builder.town(t);
  builder.write(std::filesystem::current_path() / "Quellan 3 Files");
}

// The party (its member in slot 0) stands in town t on square (x, y).
inline void expect_in_town(int town, int32_t x, int32_t y) {
  EXPECT_EQ(g_party.cur_zone, town);
  EXPECT_EQ(g_chars[0].pos.tile_x, x);
  EXPECT_EQ(g_chars[0].pos.tile_y, y);
}

// The timed teleport of the party was started towards (x, y).
inline void expect_teleport(int32_t x, int32_t y) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
}

// The town holds one hidden creature (world id 900 + g) in each of these hidden groups.
inline void hidden_groups(std::initializer_list<int16_t> groups) {
  for (int16_t g : groups) {
    creature_spawn_record& s = g_town.spawns[g];
    s.creature_type = 7;
    s.world_id = static_cast<int16_t>(900 + g);
    s.x = (10 + 2 * g) * 256 + 64;
    s.y = 20 * 256 + 64;
    s.level = 0;
    s.hidden_group = g;
  }
}
// Whether the creature of hidden group g came out.
inline bool woke(int16_t group) { return find_char_by_id(static_cast<int16_t>(900 + group)) >= 0; }

// Sounds played from now on are written to the log.
inline void report_sounds() {
  g_settings.sound_volume = 2;
  init_sounds();
  g_report_sound = 1;
}
inline void stop_reporting_sounds() {
  g_report_sound = 0;
  g_sound_ready = 0;
}
// Whether the log has the line of sound n played.
inline bool sound_played(int n) {
  return logged("Debug: Playing sound " + std::to_string(n));
}

}  // namespace qtest
