// The sample world's north road: the party leaves Haven by its gate, is set down outdoors in
// Haven Meadows, walks across the meadows and into Brookmere Fields, and enters Brookmere by its
// gate, the real zone changes all the way.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "rules/movement_tick.h"
#include "rules/walking.h"
#include "sample_world.h"
#include "script/script_hosts.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"
#include "world/zones.h"

using namespace sample_world;

inline bool operator==(const location& a, const location& b) { return a.x == b.x && a.y == b.y; }

namespace {

constexpr int16_t kHaven = 21;
constexpr int16_t kBrookmere = 20;
// The north road (outdoor squares): up the meadows from Haven's gate, into Brookmere Fields
// (section (8, 8), origin (384, 384)), the turn west, and Brookmere's gate, whose entrance
// rectangle covers x 400..401, y 420..421. Each leg is one walk order's length or less.
constexpr location kRoad[] = {{420, 445}, {420, 421}, {400, 421}};

class Journey : public SampleParty {
 protected:
  bool logged(const std::string& text) const {
    for (const auto& line : g_log_lines)
      if (text == line) return true;
    return false;
  }
  // Every present member walks to (x, y): outdoors the party moves as one figure.
  static bool party_walks_to(location to) {
    for (int16_t slot = 0; slot < kPartySize; ++slot)
      if (!set_char_path(slot, to.x, to.y)) return false;
    return true;
  }
};

TEST_F(Journey, ThePartyWalksFromHavenToBrookmere) {
  // Start outdoors at Haven's gate and go in, as the party comes home.
  g_game_mode = kModeOutdoors;
  load_outdoor_sections(420, 472);
  move_party_outdoors(420, 472, 0);
  enter_town(kHaven, 3, 0);
  ASSERT_EQ(g_game_mode, kModeTown);
  ASSERT_EQ(g_party.cur_zone, kHaven);
  ASSERT_FALSE(g_quit_flag);

  // Out by exit 0: every member is set down on the exit's square of Haven Meadows.
  leave_town(0);
  ASSERT_EQ(g_game_mode, kModeOutdoors);
  const location start = g_party.outdoor_loc;
  EXPECT_EQ(start, (location{420, 467}));
  for (int16_t slot = 0; slot < kPartySize; ++slot) {
    EXPECT_EQ(g_chars[slot].pos.tile_x, start.x) << slot;
    EXPECT_EQ(g_chars[slot].pos.tile_y, start.y) << slot;
    EXPECT_EQ(g_chars[slot].pos.x, start.x * 256 + 64) << slot;
  }

  // The road north. The wandering groups are sent away at every step: this walk is about the
  // road and the gates, not the fights on it.
  int steps = 0;
  size_t leg = 0;
  bool crossed_into_fields = false;
  while (g_game_mode == kModeOutdoors && steps < 400) {
    for (int16_t g = 0; g < kOutdoorGroups; ++g)
      if (g_party.outdoor_groups[g].active > 0) remove_outdoor_group(g);
    update_dirty_blockage();
    if (g_party.outdoor_loc == kRoad[leg] && leg + 1 < std::size(kRoad)) ++leg;
    if (g_chars[0].path_index < 0) {
      ASSERT_TRUE(party_walks_to(kRoad[leg]))
          << "from (" << g_party.outdoor_loc.x << ", " << g_party.outdoor_loc.y << "), leg " << leg;
    }
    process_party_position();
    crossed_into_fields |= g_party.outdoor_loc.y < 432;
    ++steps;
  }
  EXPECT_TRUE(crossed_into_fields);
  ASSERT_EQ(g_game_mode, kModeTown) << "still outdoors at (" << g_party.outdoor_loc.x << ", "
                                    << g_party.outdoor_loc.y << ") after " << steps << " steps";
  EXPECT_EQ(g_party.cur_zone, kBrookmere);
  EXPECT_EQ(g_town.town_number, kBrookmere);
  EXPECT_TRUE(logged("Now entering: Brookmere"));
  // The party stands in Brookmere as a column on the town's first level.
  for (int16_t slot = 0; slot < kPartySize; ++slot) {
    const char_record& ch = g_chars[slot];
    EXPECT_GE(ch.pos.tile_x, 0) << slot;
    EXPECT_LT(ch.pos.tile_x, 64) << slot;
    EXPECT_GE(ch.pos.tile_y, 0) << slot;
    EXPECT_LT(ch.pos.tile_y, 64) << slot;
    EXPECT_EQ(ch.pos.level, 0) << slot;
  }
}

}  // namespace
