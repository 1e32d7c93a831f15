// Town set-up and the edits of single squares: items remembered between visits, terrain edits
// that reach the walk maps, the drowning and burning wall bits, and the ruins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rules/walk_fixture.h"
#include "world/blockage.h"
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
