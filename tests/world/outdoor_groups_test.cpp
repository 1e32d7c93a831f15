// The outdoor wandering groups: chasing and meeting the party, standing, the range at which
// they stir, placed groups keeping to their section, steps around obstacles, the random
// encounter roll and the hidden caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/shell_feedback.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "ui/screen_overlays.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"

// EXPECT_EQ on two locations needs this operator, and the one below to print them. gtest finds
// both through the argument's type, so they stand outside the unnamed namespace.
inline bool operator==(const location& a, const location& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const location& l) {
  return os << "(" << l.x << ", " << l.y << ")";
}

namespace {

constexpr int16_t kWallTerrain = 50;

// The fixture sets up an empty outdoor area without groups and with the party on (200, 250), which
// is section (4, 5) of 48 squares a side. Tests add groups and walls, call rebuild after placing
// walls, and let time pass with turn.
class OutdoorGroups : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_outdoors(3, 4);  // squares 144..287 x 192..335
    init_trig_tables();
    init_message_log();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (outdoor_group_record& g : g_party.outdoor_groups) g.active = 0;
    // Nothing is in sight at the start, so visibility does not hold back the random encounters.
    std::memset(g_visibility, 0, sizeof g_visibility);
    for (auto& row : g_party.sdf) std::memset(row, 0, sizeof row);
    // The blocking box covers the full 256-unit square, leaving no gap to slip through.
    g_terrain_defs[kWallTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWallTerrain].blockage_type1 = kBlocksMove;
    // Has to come after the character records are reset, since it fills in character 0.
    put_party(200, 250);
    // Encounters are rolled on every tenth step, so a multiple of ten is needed for the roll
    // tests.
    g_party.step_count = 10;
  }
  // Moves the outdoor location and character 0 together, so that code reading either one sees the
  // same square.
  static void put_party(int32_t x, int32_t y) {
    g_party.outdoor_loc = {x, y};
    char_record& ch = g_chars[0];
    ch.creature_type = 0;
    ch.health = 20;
    init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 64, 44);
  }
  // A type of -1 marks an unused entry, which leaves a single kind of creature, 12, three strong.
  // The 9 in word_28 is there so that the creation test can see it cleared to 0.
  static encounter_record encounter(int16_t style, int16_t placed = 0) {
    encounter_record e{};
    for (int i = 0; i < 4; ++i) e.main_types[i] = -1;
    for (int i = 0; i < 3; ++i) e.extra_types[i] = -1;
    e.main_types[0] = 12;
    e.main_counts[0] = 3;
    e.movement_style = style;
    e.placed_group_mark = placed;
    e.word_28 = 9;
    return e;
  }
  // The index of the group made last, -1 none.
  static int16_t last_group() {
    // Takes the highest active index, which is the newest group as long as no lower slot has been
    // freed and filled again.
    for (int16_t g = kOutdoorGroups - 1; g >= 0; --g)
      if (g_party.outdoor_groups[g].active > 0) return g;
    return -1;
  }
  static location square_of(int16_t g) {
    return {g_party.outdoor_groups[g].pos.tile_x, g_party.outdoor_groups[g].pos.tile_y};
  }
  // One outdoor turn of the groups: where they go, then their step.
  static void turn() {
    // All groups choose where to go before any of them steps.
    for (int16_t g = 0; g < kOutdoorGroups; ++g)
      if (g_party.outdoor_groups[g].active > 0) update_outdoor_group(g);
    move_outdoor_groups();
  }
  static void wall(int32_t x, int32_t y) {
    outdoor_section_record* s = section_of_loc(x, y);
    ASSERT_NE(s, nullptr);
    // Terrain is stored by x first within its section: (200, 255) is 8, 15 there, so the index is
    // 8 * 48 + 15 = 399. The walk map does not know of the wall until rebuild runs.
    s->terrain[(x % 48) * 48 + y % 48] = kWallTerrain;
  }
  static void rebuild() { rebuild_outdoor_blockage(kOutdoorArea); }
};

// A diagonal step counts as one, so 1 means any of the eight neighbouring squares.
int chebyshev(location a, location b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

TEST_F(OutdoorGroups, ANewGroupStandsOnItsSquareWithoutADestination) {
  create_outdoor_group(encounter(1), 205, 255);
  const outdoor_group_record& g = g_party.outdoor_groups[0];
  EXPECT_EQ(g.active, 1);
  EXPECT_EQ(g.pos.x, 205 * 256 + 64);
  EXPECT_EQ(g.pos.box.right - g.pos.box.left, 128);
  EXPECT_EQ(g.pos.direction, 3);
  EXPECT_EQ(g.encounter.word_28, 0);
  EXPECT_EQ(g.home.x, 205);
  // -1 stands for no destination, and likewise for no last step.
  EXPECT_EQ(g.destination.x, -1);
  EXPECT_EQ(g.last_step.y, -1);
}

TEST_F(OutdoorGroups, AChasingGroupComesUpToThePartyToMeetIt) {
  create_outdoor_group(encounter(0), 206, 253);
  const int16_t g = last_group();
  // The group starts six squares away, so ten turns leave some to spare. It must stop beside the
  // party, not on its square.
  for (int t = 0; t < 10 && chebyshev(square_of(g), g_party.outdoor_loc) > 1; ++t) turn();
  EXPECT_EQ(chebyshev(square_of(g), g_party.outdoor_loc), 1);
  // Close enough for the outdoor turn's meeting: next to the party with no edge between.
  EXPECT_TRUE(can_cross_edge(square_of(g).x, square_of(g).y, 200, 250));

  // The party moves on; the group follows once it has taken its last destination.
  put_party(190, 250);
  // The party is now ten squares further west; the extra turns cover the walk to the old
  // destination first.
  for (int t = 0; t < 15; ++t) turn();
  EXPECT_EQ(chebyshev(square_of(g), g_party.outdoor_loc), 1);
}

TEST_F(OutdoorGroups, AStandingGroupNeverMovesAndAFarGroupDoesNotStir) {
  create_outdoor_group(encounter(11), 210, 250);  // stands, even far from home
  create_outdoor_group(encounter(0), 220, 250);   // chases, but 20 squares away
  // A home 20 squares away would draw the group off if its style let it walk back.
  g_party.outdoor_groups[0].home = {230, 250};
  for (int t = 0; t < 5; ++t) turn();
  EXPECT_EQ(square_of(0), (location{210, 250}));
  EXPECT_EQ(g_party.outdoor_groups[0].destination.x, -1);
  EXPECT_EQ(square_of(1), (location{220, 250}));
  EXPECT_EQ(g_party.outdoor_groups[1].destination.x, -1);
}

TEST_F(OutdoorGroups, APlacedGroupStaysInItsSectionWhileChasing) {
  // Section 4 ends at x 239; the party stands just over the border.
  put_party(242, 250);
  create_outdoor_group(encounter(0, 1), 236, 250);
  // Section 4 covers x 192 to 239, so three steps from 236 reach its last column. The other turns
  // show that the group waits there although the party is three squares on.
  for (int t = 0; t < 8; ++t) turn();
  EXPECT_EQ(square_of(0).x, 239);
}

TEST_F(OutdoorGroups, ABlockedChaserSideStepsAndStopsWhenEveryWayIsRefused) {
  create_outdoor_group(encounter(0), 200, 256);
  // The wall fills the straight step north from (200, 256) towards the party at y 250.
  wall(200, 255);
  rebuild();
  turn();
  const location step = square_of(0);
  EXPECT_EQ(step.y, 255);
  EXPECT_EQ(step.x, 199);  // (x - 1, y + dy) before (x + 1, y + dy)

  create_outdoor_group(encounter(0), 210, 240);
  // Closes the straight step south and both diagonals beside it, which are all the ways
  // next_group_step tries.
  for (int x = 209; x <= 211; ++x) wall(x, 241);
  rebuild();
  // Set by hand so that the step can be asked for without a turn. When no way is open the
  // destination is dropped too, not just the step.
  g_party.outdoor_groups[1].destination = {210, 250};
  EXPECT_EQ(next_group_step(1).x, -1);
  EXPECT_EQ(g_party.outdoor_groups[1].destination.x, -1);
}

TEST_F(OutdoorGroups, ARandomEncounterWithAFixedSeedAppearsOnAWanderingSpotOutOfSight) {
  outdoor_section_record* s = section_of_loc(200, 250);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 4; ++i) {
    // The four spots differ in x (10, 15, 20, 25) and the encounters in type (30 to 33), so the
    // checks can tell that both came from the section's lists.
    s->wandering_spots[i] = {10 + 5 * i, 20};
    s->encounters[i] = encounter(2);
    s->encounters[i].main_types[0] = static_cast<int16_t>(30 + i);
  }
  auto roll_until_one = [] {
    int rolls = 0;
    // The limit of 500 keeps the test from running forever if no encounter ever comes up.
    while (last_group() < 0 && rolls < 500) {
      roll_wandering_encounters();
      ++rolls;
    }
    return rolls;
  };
  seed(4242);
  const int rolls = roll_until_one();
  ASSERT_LT(rolls, 500);
  const int16_t g = last_group();
  const location at = square_of(g);
  const int16_t type = g_party.outdoor_groups[g].encounter.main_types[0];
  // The section starts at (192, 240), so the row is 260 and the columns are 202, 207, 212 or 217.
  EXPECT_EQ(at.y, s->section_y * 48 + 20);
  EXPECT_EQ((at.x - s->section_x * 48 - 10) % 5, 0);
  EXPECT_GE(type, 30);
  EXPECT_LE(type, 33);

  // The same seed rolls the same encounter on the same spot after as many rolls.
  g_party.outdoor_groups[g].active = 0;
  seed(4242);
  EXPECT_EQ(roll_until_one(), rolls);
  EXPECT_EQ(square_of(last_group()), at);
  EXPECT_EQ(g_party.outdoor_groups[last_group()].encounter.main_types[0], type);
}

TEST_F(OutdoorGroups, NoEncounterIsRolledWhereItWouldBeSeenOrWithSixteenRandomGroups) {
  outdoor_section_record* s = section_of_loc(200, 250);
  for (int i = 0; i < 4; ++i) {
    // All four spots are the same square, so one mark in the visibility map rules out whichever is
    // picked.
    s->wandering_spots[i] = {10, 20};
    s->encounters[i] = encounter(2);
  }
  // The visibility map uses walk map squares, so the outdoor square is converted first.
  const location spot = walk_map_square(s->section_x * 48 + 10, s->section_y * 48 + 20);
  g_visibility[spot.x * kWalkMapSize + spot.y] = 1;
  for (int i = 0; i < 300; ++i) roll_wandering_encounters();
  EXPECT_EQ(last_group(), -1);

  g_visibility[spot.x * kWalkMapSize + spot.y] = 0;
  // The spot is out of sight again, which leaves the sixteen groups in slots 0 to 15 as the reason
  // that no slot 16 is filled.
  for (int i = 0; i < 16; ++i) create_outdoor_group(encounter(1), 150 + i, 200);
  for (int i = 0; i < 300; ++i) roll_wandering_encounters();
  EXPECT_EQ(last_group(), 15);

  g_party.step_count = 11;  // not a tenth step
  // Room is made for one more group, so it is the step count of 11 that holds the roll back.
  g_party.outdoor_groups[15].active = 0;
  for (int i = 0; i < 300; ++i) roll_wandering_encounters();
  EXPECT_EQ(last_group(), 14);
}

TEST_F(OutdoorGroups, AHiddenCacheIsFoundOnceAndOnlyWithEnoughNatureLore) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  // Section (4, 5), number 49: Nature Lore 5.
  g_chars[0].stats_acquired[26] = 4;
  search_hidden_cache(200, 250);
  EXPECT_FALSE(hidden_cache_taken(200, 250));
  EXPECT_STREQ(g_terrain_string,
               "You suspect that there is something hidden here, but you don't have enough "
               "Nature Lore to discover it.");
  // Exactly the required 5 is enough, where 4 was one short.
  g_chars[0].stats_acquired[26] = 5;
  search_hidden_cache(200, 250);
  EXPECT_TRUE(hidden_cache_taken(200, 250));
  EXPECT_EQ(get_sdf(291, 19), 1);
  // rfind with position 0 tests for a prefix, leaving open what the cache held.
  EXPECT_EQ(std::string(g_terrain_string).rfind("You detect and dig up a hidden cache. You find: ", 0), 0u);
  g_terrain_string[0] = 0;
  // (210, 260) also divides by 48 to section (4, 5), whose cache is gone. The text was emptied
  // before, so it staying empty shows that this search wrote nothing.
  search_hidden_cache(210, 260);  // the same section
  EXPECT_STREQ(g_terrain_string, "");
}

}  // namespace
