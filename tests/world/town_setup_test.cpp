// Town set-up and the edits of single squares: items remembered between visits, terrain edits
// that reach the walk maps, the drowning and burning wall bits, and the ruins.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstring>
#include <string>

#include "rules/walk_fixture.h"
#include "support/outdoor_party.h"
#include "support/scenario_builder.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/folders.h"
#include "world/map_objects.h"
#include "world/definition_records.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/town_setup.h"
#include "world/zones.h"

namespace {

constexpr int16_t kTown = 30;  // the blank town's number
constexpr int16_t kWallTerrain = 50;

class TownSetup : public qtest::WalkTown {
 protected:
  void SetUp() override {
    WalkTown::SetUp();
    std::strcpy(g_town.name, "Mossbank");
    g_party.town_visited[kTown] = 0;
    for (item_record& item : g_floor_items) reset_item(item);
    for (item_record& item : g_town_item_store[kTown]) reset_item(item);
    g_terrain_defs[kWallTerrain].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWallTerrain].blockage_type1 = kBlocksMove;
  }
  static void preset_item(int i, int16_t type, int32_t x, int32_t y, int16_t charges) {
    preset_item_record& p = g_town.preset_items[i];
    p.item_type = type;
    p.x = x * 256 + 64;
    p.y = y * 256 + 64;
    p.level = 0;
    p.charges = charges;
  }
  static int floor_items_of(int16_t type) {
    int n = 0;
    for (const item_record& item : g_floor_items) n += item.item_type == type;
    return n;
  }
};

TEST_F(TownSetup, TheFirstVisitPlacesThePresetItemsAndTheNextOnlyWhatWasLeft) {
  g_item_defs[41].charges = 6;
  preset_item(0, 40, 10, 10, 0);
  preset_item(1, 41, 12, 10, 0);  // takes the definition's charges
  preset_item(2, 42, 14, 10, 3);
  populate_town(kTown);
  EXPECT_EQ(g_party.town_visited[kTown], 1);
  EXPECT_EQ(floor_items_of(40) + floor_items_of(41) + floor_items_of(42), 3);
  for (const item_record& item : g_floor_items) {
    if (item.item_type == 41) {
      EXPECT_EQ(item.amount, 6);
    }
    if (item.item_type == 42) {
      EXPECT_EQ(item.amount, 3);
    }
  }

  // The party takes item 40 and leaves; the rest is stored with the town.
  for (item_record& item : g_floor_items)
    if (item.item_type == 40) reset_item(item);
  save_town_items();
  EXPECT_EQ(floor_items_of(41), 0);

  populate_town(kTown);
  EXPECT_EQ(floor_items_of(40), 0);
  EXPECT_EQ(floor_items_of(41), 1);
  EXPECT_EQ(floor_items_of(42), 1);
}

TEST_F(TownSetup, AnEmptyTownOrABattleZoneIsSetUpAsNew) {
  std::strcpy(g_town.name, "New Zone");
  preset_item(0, 40, 10, 10, 0);
  populate_town(kTown);
  EXPECT_EQ(floor_items_of(40), 0);
  EXPECT_EQ(g_party.town_visited[kTown], 0);

  std::strcpy(g_town.name, "Arena");
  g_party.town_visited[185] = 1;
  populate_town(185);
  EXPECT_EQ(floor_items_of(40), 1);  // the presets, not a store
}

TEST_F(TownSetup, ATerrainEditReachesTheWalkMapsAtOnce) {
  rebuild_all();
  ASSERT_FALSE(tile_is_blocked(0, 20, 20));
  set_terrain(0, 20, 20, kWallTerrain);
  EXPECT_EQ(g_town.levels[0].terrain[20 * 64 + 20], kWallTerrain);
  EXPECT_TRUE(tile_is_blocked(0, 20, 20));
  EXPECT_EQ(g_blocked_map[20 * kWalkMapSize + 20], 1);
  EXPECT_EQ(g_blockage_dirty, 0);
  set_terrain(0, 20, 20, 0);
  EXPECT_FALSE(tile_is_blocked(0, 20, 20));
  EXPECT_EQ(g_blocked_map[20 * kWalkMapSize + 20], 0);
}

TEST_F(TownSetup, EditsOutsideTheZoneAreIgnored) {
  set_terrain(0, 64, 20, kWallTerrain);
  set_terrain(2, 20, 20, kWallTerrain);
  EXPECT_EQ(g_town.levels[0].terrain[20 * 64 + 20], 0);
  qtest::use_blank_outdoors(8, 9);  // the window's last column reaches x 431
  set_terrain(0, 431, 470, kWallTerrain);
  set_terrain(0, 432, 470, kWallTerrain);
  EXPECT_EQ(get_terrain_at(431, 470), kWallTerrain);
  EXPECT_EQ(get_terrain_at(432, 470), 0);
}

TEST_F(TownSetup, SettingTheWaterBitDrownsWhoStandsThereAndClearingItKillsNobody) {
  stand(0, 30, 30);
  stand(9, 20, 20, 10);
  std::strcpy(g_chars[9].name, "Rat");
  set_floor_layer(20, 20, 3, 0);
  EXPECT_GT(g_chars[9].health, 0);
  set_floor_layer(20, 20, 3, 1);
  EXPECT_EQ(get_wall_bits_at(20, 20), 8);
  EXPECT_LE(g_chars[9].health, 0);
  const auto lines = qtest::log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Rat is swept under the water and drowns!"),
            lines.end());
  EXPECT_GT(g_chars[0].health, 0);
}

TEST_F(TownSetup, WreckingABlockBreaksItsWallsButNotTheLastRowAndColumn) {
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) g_town.levels[0].terrain[x * 64 + y] = 165;
  wreck_block(0, 0, 63, 63, 0);
  EXPECT_EQ(get_terrain_at(0, 0), 167);
  EXPECT_EQ(get_terrain_at(62, 62), 167);
  EXPECT_EQ(get_terrain_at(63, 10), 165);
  EXPECT_EQ(get_terrain_at(10, 63), 165);
}

// A script may name any rectangle: one of 60000 x 60000 squares, most of them off the map,
// wrecks the map's squares inside it and returns (walking every square of it would not).
TEST_F(TownSetup, WreckingAHugeRectangleWrecksTheMapPartOfIt) {
  g_town.levels[0].terrain[5 * 64 + 7] = 165;
  g_town.levels[0].terrain[63 * 64 + 63] = 166;
  wreck_block(-30000, -30000, 30000, 30000, 1);
  EXPECT_EQ(get_terrain_at(5, 7), 167);
  EXPECT_EQ(get_terrain_at(63, 63), 168);
}

TEST_F(TownSetup, WreckingWithEdgesBreaksARunOfWallIntoAGap) {
  // A wall along y through (10, 11..13): (10, 12) has x + y = 22, 22 mod 13 = 9; (10, 13)
  // has 23 mod 13 = 10, so that square opens and both neighbours break.
  for (int y = 11; y <= 15; ++y) g_town.levels[0].terrain[10 * 64 + y] = 1;
  wreck_block(13, 10, 14, 11, 1);
  EXPECT_EQ(get_terrain_at(10, 13), 0);
  EXPECT_EQ(get_terrain_at(10, 12), 18);
  EXPECT_EQ(get_terrain_at(10, 14), 18);
  EXPECT_EQ(get_terrain_at(10, 11), 1);
}

}  // namespace

// ---- Entering a town twice, through the scenario file ----

namespace {

constexpr int16_t kFileTown = 5;

class TownVisits : public qtest::OutdoorParty {
 protected:
  void SetUp() override {
    OutdoorParty::SetUp();
    for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].world_id = slot;
    town_record& t = builder_.town(kFileTown);
    std::strcpy(t.name, "Mossbank");
    for (location& e : t.entrances) e = {30, 10};
    for (location& e : t.exits) e = {201, 240};
    t.usable_rect = {0, 0, 63, 63};
    t.preset_items[0] = {40, {}, 20 * 256, 12 * 256, 0, {}, 1, 0};
    t.preset_items[1] = {41, {}, 22 * 256, 12 * 256, 0, {}, 1, 0};
    g_party.game_time = 100;  // day 1
  }
  creature_spawn_record& spawn(int i, int16_t id, int32_t x, int32_t y) {
    creature_spawn_record& s = builder_.town(kFileTown).spawns[i];
    s.creature_type = 7;
    s.world_id = id;
    s.x = x * 256 + 64;
    s.y = y * 256 + 64;
    return s;
  }
  void start() { start_outdoors(200, 250); }
  static bool present(int16_t id) { return find_char_by_id(id) >= 0; }
  static int floor_items_of(int16_t type) {
    int n = 0;
    for (const item_record& item : g_floor_items) n += item.item_type == type;
    return n;
  }
};

TEST_F(TownVisits, ASecondVisitBringsBackWhatWasLeftAndWhoRespawnsOrIsDue) {
  builder_.town(kFileTown).respawn_chance = 101;  // every roll succeeds
  spawn(0, 100, 20, 20);
  spawn(1, 101, 22, 20).reserve_word = 1;           // never comes back once killed
  spawn(2, 102, 24, 20).creature_group = 5;         // comes back with its group's roll
  creature_spawn_record& by_day = spawn(3, 110, 26, 20);
  by_day.appearance_condition = 1;                  // from day 3 on
  by_day.condition_day = 3;
  creature_spawn_record& by_event = spawn(4, 111, 28, 20);
  by_event.appearance_condition = 5;                // once story event 2 has a day
  by_event.condition_event = 2;
  spawn(5, 112, 30, 20).hidden_group = 2;           // only when its group is activated
  start();

  enter_town(kFileTown, 0, 0);
  ASSERT_EQ(g_party.cur_zone, kFileTown);
  for (int16_t id : {100, 101, 102}) EXPECT_TRUE(present(id)) << id;
  for (int16_t id : {110, 111, 112}) EXPECT_FALSE(present(id)) << id;
  EXPECT_EQ(floor_items_of(40), 1);
  EXPECT_EQ(floor_items_of(41), 1);

  // The party takes item 40 and kills three creatures; days pass and the event is set.
  for (item_record& item : g_floor_items)
    if (item.item_type == 40) reset_item(item);
  for (int16_t id : {100, 101, 102}) set_creature_killed_flag(id, 0);
  leave_town(0);
  g_party.game_time = 2 * kTicksPerDay + 100;  // day 3
  g_party.event_day_override[2] = 2;

  enter_town(kFileTown, 0, 0);
  EXPECT_EQ(floor_items_of(40), 0);
  EXPECT_EQ(floor_items_of(41), 1);
  for (int16_t id : {100, 102, 110, 111}) EXPECT_TRUE(present(id)) << id;
  EXPECT_FALSE(present(101));
  EXPECT_FALSE(present(112));
  EXPECT_FALSE(get_creature_killed_flag(100));
  EXPECT_TRUE(get_creature_killed_flag(101));
}

// A creature placement, a preset item or a preset object whose place lies off the town's map
// (a damaged scenario file) is left out with a line naming it; the rest of the town is set up.
// Placed, the spawn at x 0x05050041 overflowed the projection.
TEST_F(TownVisits, ThingsOfTheZoneRecordsOffTheMapAreLeftOutWithALine) {
  town_record& t = builder_.town(kFileTown);
  spawn(0, 100, 20, 20);
  spawn(1, 101, 20, 20).x = 0x05050041;
  spawn(2, 102, 20, 20).y = -1;
  t.preset_items[2] = {42, {}, 20 * 256, 64 * 256, 0, {}, 1, 0};
  t.preset_items[3] = {43, {}, 0x05050041, 12 * 256, 0, {}, 1, 0};
  preset_object_record& object = t.preset_objects[0];
  object.object_type = 2;
  object.x = 0x7FFFFF00;
  object.y = 20 * 256;
  t.preset_objects[1] = object;
  t.preset_objects[1].x = 24 * 256;
  start();

  enter_town(kFileTown, 0, 0);
  ASSERT_EQ(g_party.cur_zone, kFileTown);
  EXPECT_TRUE(present(100));
  EXPECT_FALSE(present(101));
  EXPECT_FALSE(present(102));
  EXPECT_EQ(floor_items_of(40), 1);
  EXPECT_EQ(floor_items_of(42) + floor_items_of(43), 0);
  EXPECT_EQ(std::count_if(std::begin(g_map_objects), std::end(g_map_objects),
                          [](const map_object_record& obj) { return obj.object_type == 2; }),
            1);
  for (const char* line : {"Error: Town 5's creature placement 1 lies off the map and is left out.",
                           "Error: Town 5's creature placement 2 lies off the map and is left out.",
                           "Error: Town 5's item 2 lies off the map and is left out.",
                           "Error: Town 5's item 3 lies off the map and is left out.",
                           "Error: Town 5's object 0 lies off the map and is left out."})
    EXPECT_TRUE(qtest::logged(line)) << line;
}

TEST_F(TownVisits, WithoutRespawnChanceTheKilledStayAwayAndAChangedTownHasOnlyItsOwn) {
  builder_.town(kFileTown).respawn_chance = 0;
  spawn(0, 100, 20, 20);
  spawn(1, 102, 24, 20).creature_group = 5;
  spawn(2, 120, 26, 20).appearance_condition = 10;  // only once the town has changed
  start();
  set_creature_killed_flag(100, 0);
  set_creature_killed_flag(102, 0);
  enter_town(kFileTown, 0, 0);
  EXPECT_FALSE(present(100));
  EXPECT_FALSE(present(102));
  EXPECT_FALSE(present(120));

  leave_town(0);
  g_party.town_changed[kFileTown] = 1;
  set_creature_killed_flag(100, 1);
  enter_town(kFileTown, 0, 0);
  EXPECT_FALSE(present(100));  // not a changed-town creature
  EXPECT_TRUE(present(120));
}

TEST_F(TownVisits, ConditionSevenFollowsTheNineDayCycle) {
  spawn(0, 130, 20, 20).appearance_condition = 7;
  start();
  for (auto [day, expected] : {std::pair{9, true}, {10, true}, {12, false}, {18, true}}) {
    g_party.game_time = static_cast<uint32_t>(day - 1) * kTicksPerDay + 100;
    enter_town(kFileTown, 0, 0);
    EXPECT_EQ(present(130), expected) << "day " << day;
    leave_town(0);
  }
}

}  // namespace
