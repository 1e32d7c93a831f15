// The depth-sorted list of what stands on the map: the order of a small scene (creatures in
// front of and behind a tree, an item under a creature, a missile over both), the tie rules
// between things on one tile, the swap cap of the sort, what a dark town shows, and the pixels of
// the drawn scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "shell/creature_draw.h"
#include "shell/scene_fixture.h"
#include "support/restarting_sort.h"
#include "world/blockage.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"

namespace {

using qtest::rgb;
using qtest::SceneWindow;

constexpr int32_t kTree = kInstanceObject + qtest::kSceneTreeSlot;
constexpr int32_t kCreature = kInstanceChar + 8;
constexpr int32_t kItem = kInstanceFloorItem + 0;
constexpr int32_t kMissile = kInstanceMissile + 0;

struct scene_case {
  const char* name;
  location creature;  // tile of the creature in slot 8
  location item;      // x -1: none
  location missile;   // x -1: none
  std::vector<int32_t> expected;
};

const scene_case kScenes[] = {
    {"CreatureBehindTree", {9, 9}, {-1, 0}, {-1, 0}, {kCreature, kTree}},
    {"CreatureInFrontOfTree", {11, 11}, {-1, 0}, {-1, 0}, {kTree, kCreature}},
    {"CreatureOneRowBehind", {10, 9}, {-1, 0}, {-1, 0}, {kCreature, kTree}},
    {"ItemUnderCreature", {11, 11}, {11, 11}, {-1, 0}, {kTree, kItem, kCreature}},
    {"MissileOverBoth", {11, 11}, {11, 11}, {11, 11}, {kTree, kItem, kCreature, kMissile}},
    {"ItemBehindTreeTile", {11, 11}, {9, 10}, {-1, 0}, {kItem, kTree, kCreature}},
};

class SceneOrder : public SceneWindow, public ::testing::WithParamInterface<scene_case> {};

TEST_P(SceneOrder, ListsTheSceneBackToFront) {
  const scene_case& c = GetParam();
  place_tree(10, 10);
  place_creature(8, c.creature.x, c.creature.y);
  if (c.item.x >= 0) place_item(0, c.item.x, c.item.y);
  if (c.missile.x >= 0) place_missile(0, c.missile.x, c.missile.y);
  build_instance_list();
  EXPECT_EQ(order(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneOrder, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<scene_case>& info) {
                           return std::string(info.param.name);
                         });

class InstanceList : public SceneWindow {};

// An item on open floor lies under a creature on its tile; one on a blocked spot stands with
// it (layer 49 and up).
TEST_F(InstanceList, ItemLayersOnOpenAndBlockedFloor) {
  place_item(0, 10, 10);
  build_instance_list();
  ASSERT_EQ(g_instance_count, 1);
  const int32_t open_layer = g_instances[0].key % 100;
  EXPECT_GE(open_layer, 10);
  EXPECT_LT(open_layer, 49);
  g_town.levels[0].terrain[town_square_index(10, 10)] = 5;  // a wall-range terrain
  build_instance_list();
  int32_t blocked_layer = -1;
  for (int16_t i = 0; i < g_instance_count; ++i)
    if (g_instances[i].code == kItem) blocked_layer = g_instances[i].key % 100;
  EXPECT_EQ(blocked_layer, open_layer + 39);
}

// A destroyed object that no longer blocks lies flat (layer 6) under what stands on its tile.
TEST_F(InstanceList, DestroyedFlatObjectLiesUnderACreature) {
  map_object_record& tree = place_tree(10, 10);
  tree.destroyed = 1;
  g_object_defs[qtest::kSceneTree].block_move_when_destroyed = 0;
  place_creature(8, 10, 10);
  build_instance_list();
  ASSERT_EQ(order(), (std::vector<int32_t>{kTree, kCreature}));
  EXPECT_EQ(g_instances[0].key % 100, 6);
}

// Things out of the drawing radius, on the other level or hidden stay off the list.
TEST_F(InstanceList, LeavesOutWhatIsNotShown) {
  place_creature(8, 10, 10);
  place_creature(9, 10, 40);                 // far beyond the drawing radius
  place_creature(10, 11, 10).pos.level = 1;  // the other level
  place_item(0, 10, 11).flags = kItemFlagHidden;
  build_instance_list();
  EXPECT_EQ(order(), (std::vector<int32_t>{kCreature}));
}

// In a dark town only what the party sees now is drawn. An object that blocks sight (a shut
// door, here the tree) cuts every line to its own centre: it is drawn when a line to a corner
// of its box is clear.
struct dark_case {
  const char* name;
  location leader;
  bool wall_between;  // a wall on (11, 10)
  bool drawn;
};

class DarkTown : public SceneWindow, public ::testing::WithParamInterface<dark_case> {};

TEST_P(DarkTown, DrawsAnObjectBlockingSightWhenThePartySeesACorner) {
  const dark_case& c = GetParam();
  g_object_defs[qtest::kSceneTree].blockage_type = 3;  // blocks sight and movement
  place_tree(10, 10).seen = 0;
  place_creature(0, c.leader.x, c.leader.y).attitude = 0;
  rebuild_town_blockage(kTownArea);
  if (c.wall_between) add_blockage_rect(true, true, {10 * 256, 11 * 256, 11 * 256, 12 * 256});
  store_sdf(190, 4, 1);
  build_instance_list();
  const std::vector<int32_t> codes = order();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kTree), c.drawn ? 1 : 0);
}

const dark_case kDarkCases[] = {
    {"BesideTheParty", {11, 10}, false, true},
    {"BehindAWall", {12, 10}, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, DarkTown, ::testing::ValuesIn(kDarkCases),
                         [](const ::testing::TestParamInfo<dark_case>& info) {
                           return std::string(info.param.name);
                         });

// Outdoors only the first active party member stands for the party in the list.
TEST_F(InstanceList, OutdoorsTheLeaderStandsForTheParty) {
  g_game_mode = kModeOutdoors;
  for (int16_t slot : {0, 1}) {
    char_record& ch = place_creature(slot, 10, 10);
    ch.attitude = 0;
  }
  g_chars[0].health = -1;  // absent: slot 1 leads
  build_instance_list();
  for (int16_t i = 0; i < g_instance_count; ++i) EXPECT_NE(g_instances[i].code, kInstanceChar + 0);
}

// With 1,299 entries listed the build sets the crowded flag and the next builds leave out the
// spot effects other than the move marker.
TEST_F(InstanceList, CrowdedListDropsStainsButKeepsTheMarker) {
  for (int16_t i = 0; i < kSpotEffects; ++i) {
    spot_effect_record& s = g_spot_effects[i];
    s.kind = i == 0 ? 2 : 10;
    s.pos.level = 0;
    init_pos_record(s.pos, 10 * 256 + 64, 10 * 256 + 64, 128, 128, 64, 44);
  }
  build_instance_list();
  EXPECT_EQ(g_instance_count, kSpotEffects);
  g_instance_list_crowded = 1;
  build_instance_list();
  EXPECT_EQ(order(), (std::vector<int32_t>{kInstanceSpotEffect + 0}));
}

// The sort gives up after 140,000 swaps and leaves the rest as it stands.
TEST_F(InstanceList, SortStopsAfterTheSwapCap) {
  g_instance_count = kInstanceSlots;
  for (int16_t i = 0; i < kInstanceSlots; ++i) {
    g_instances[i] = {kInstanceSpotEffect, kInstanceSlots - i, {0, 0, 0, 0}};
  }
  const int32_t swaps = sort_instances(kInstanceSlots);
  EXPECT_GT(swaps, 140000);
  EXPECT_LE(swaps, 140000 + kInstanceSlots);
  bool sorted = true;
  for (int16_t i = 1; i < kInstanceSlots; ++i)
    if (g_instances[i - 1].key > g_instances[i].key) sorted = false;
  EXPECT_FALSE(sorted);
  // A short list sorts completely.
  for (int16_t i = 0; i < 20; ++i) g_instances[i] = {kInstanceSpotEffect, 20 - i, {0, 0, 0, 0}};
  sort_instances(20);
  for (int16_t i = 1; i < 20; ++i) EXPECT_LT(g_instances[i - 1].key, g_instances[i].key);
}

bool same_entry(const instance_entry& a, const instance_entry& b) {
  return a.code == b.code && a.key == b.key && a.box.top == b.box.top &&
         a.box.left == b.box.left && a.box.bottom == b.box.bottom && a.box.right == b.box.right;
}

// Random lists of every size up to 80 and of larger sizes up to the list's capacity, with keys
// drawn from a handful of values (ties everywhere, settled by the boxes), from the whole unsigned
// range, in reverse order (the swap cap is reached) and nearly sorted; entries of every kind the
// tie-break tells apart (creatures, wall objects of both groups, floor items, terrain pieces).
TEST_F(InstanceList, SortMakesTheSwapsOfTheRestartingScan) {
  for (int16_t i = 20; i < 40; ++i) g_map_objects[i].object_type = static_cast<int16_t>(120 + i % 8);
  const int32_t kinds[] = {kInstanceChar + 8, kInstanceObject + 20, kInstanceFloorItem,
                           kInstanceTerrain + 1001, kInstanceMissile, kInstanceSpotEffect};
  enum Keys { kFewKeys, kAnyKeys, kReversed, kNearlySorted };
  std::vector<int16_t> sizes;
  for (int16_t n = 0; n <= 80; ++n) sizes.push_back(n);
  for (int16_t n : {150, 300, 570, 900, kInstanceSlots}) sizes.push_back(n);
  std::mt19937 rng(20261217);
  std::vector<instance_entry> start(kInstanceSlots), want(kInstanceSlots);
  int reached_cap = 0;
  for (int16_t n : sizes) {
    for (Keys keys : {kFewKeys, kAnyKeys, kReversed, kNearlySorted}) {
      if (keys == kFewKeys && n > 300) continue;  // the restarting reference takes too long there
      for (int16_t i = 0; i < n; ++i) {
        instance_entry& e = start[i];
        e.code = kinds[rng() % std::size(kinds)] + static_cast<int32_t>(rng() % 20);
        const int32_t top = static_cast<int32_t>(rng() % 1024), left = static_cast<int32_t>(rng() % 1024);
        e.box = {top, left, top + 1 + static_cast<int32_t>(rng() % 300),
                 left + 1 + static_cast<int32_t>(rng() % 300)};
        switch (keys) {
          case kFewKeys: e.key = static_cast<int32_t>(rng() % 4); break;
          case kAnyKeys: e.key = static_cast<int32_t>(rng()); break;
          case kReversed: e.key = n - i; break;
          case kNearlySorted: e.key = i + static_cast<int32_t>(rng() % 3) * 2; break;
        }
      }
      std::copy(start.begin(), start.begin() + n, g_instances);
      const int32_t want_swaps = qtest::restarting_sort(n);
      std::copy(g_instances, g_instances + n, want.begin());
      std::copy(start.begin(), start.begin() + n, g_instances);
      ASSERT_EQ(sort_instances(n), want_swaps) << "size " << n << ", keys " << keys;
      if (want_swaps > 140000) ++reached_cap;
      for (int16_t i = 0; i < n; ++i)
        ASSERT_TRUE(same_entry(g_instances[i], want[i])) << "size " << n << ", keys " << keys << ", position " << i;
    }
  }
  EXPECT_GE(reached_cap, 2);  // the capped lists were tried
}

// Keys compare as unsigned numbers.
TEST_F(InstanceList, KeysCompareUnsigned) {
  g_instances[0] = {kInstanceSpotEffect, -5, {0, 0, 0, 0}};
  g_instances[1] = {kInstanceSpotEffect + 1, 7, {0, 0, 0, 0}};
  sort_instances(2);
  EXPECT_EQ(g_instances[0].key, 7);
}

// Tie rules between things of one key: a floor item wholly inside a terrain piece's box, a
// creature inside a wall object of group a, a wall object of group b around a creature.
TEST_F(InstanceList, TieRulesForItemsAndWallObjects) {
  const world_rect big = {0, 0, 256, 256}, small = {64, 64, 128, 128};
  g_instances[0] = {kInstanceFloorItem, 0, small};
  g_instances[1] = {kInstanceTerrain + 1001, 0, big};
  EXPECT_TRUE(instances_tie_break(0, 1));
  g_instances[0].box = {-100, -100, -50, -50};  // behind the piece, not inside it
  EXPECT_FALSE(instances_tie_break(0, 1));

  map_object_record& obj = g_map_objects[40];
  obj.object_type = 120;  // group a
  g_instances[0] = {kInstanceChar + 8, 0, small};
  g_instances[1] = {kInstanceObject + 40, 0, big};
  EXPECT_TRUE(instances_tie_break(0, 1));
  obj.object_type = 122;  // group b: the creature must be the later one
  EXPECT_FALSE(instances_tie_break(0, 1));
  g_instances[0] = {kInstanceObject + 40, 0, big};
  g_instances[1] = {kInstanceChar + 8, 0, small};
  EXPECT_TRUE(instances_tie_break(0, 1));
}

// The drawn scene: where the creature and the tree overlap, the pixel shows the one nearer the
// viewer.
class ScenePixels : public SceneWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ScenePixels, NearerFigureCoversTheFarther) {
  const bool creature_in_front = GetParam();
  const map_object_record& tree = place_tree(10, 10);
  const char_record& ch = creature_in_front ? place_creature(8, 11, 11) : place_creature(8, 9, 9);
  build_instance_list();
  const screen_rect overlap = intersect_screen_rects(tree.pos.screen_box, ch.pos.screen_box);
  ASSERT_LT(overlap.top, overlap.bottom);
  ASSERT_LT(overlap.left, overlap.right);
  clear();
  draw_instances();
  const std::vector<uint32_t> frame = shown();
  const uint32_t seen = at(frame, (overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2);
  EXPECT_TRUE(qtest::near_colour(seen, creature_in_front ? qtest::kSceneBlue : qtest::kSceneGreen));
  // Outside the overlap both are there.
  const screen_rect& t = tree.pos.screen_box;
  const screen_rect& c = ch.pos.screen_box;
  const int ty = creature_in_front ? t.top + 3 : t.bottom - 3;
  const int cy = creature_in_front ? c.bottom - 3 : t.top - 3;
  EXPECT_TRUE(qtest::near_colour(at(frame, (t.left + t.right) / 2, ty), qtest::kSceneGreen));
  EXPECT_TRUE(qtest::near_colour(at(frame, (c.left + c.right) / 2, cy), qtest::kSceneBlue));
}

INSTANTIATE_TEST_SUITE_P(Figures, ScenePixels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CreatureInFront" : "CreatureBehind");
                         });

}  // namespace

namespace {

// A terrain piece stands bottom-aligned and centred on its tile's box, from the cell of its
// icon; a wall floor under a terrain outside the wall range lifts it 15 pixels.
TEST_F(InstanceList, TerrainPieceStandsOnItsTile) {
  constexpr int16_t kTreeTerrain = 100;
  const uint32_t kRed = rgb(220, 0, 0), kGrey = rgb(90, 90, 90);
  g_template_defs[146].icon_width = 20;
  g_template_defs[146].icon_height = 40;
  write_sheet(2460, [&](int x, int y) {
    if (x % 21 == 0 || y % 41 == 0) return qtest::kWhite;
    return x / 21 == 1 ? kRed : kGrey;
  });
  terrain_def& def = g_terrain_defs[kTreeTerrain];
  def.graphic = graphic_ref{};
  def.graphic.template_num = 146;
  def.first_icon = 1;
  g_town.levels[0].terrain[town_square_index(10, 10)] = kTreeTerrain;
  const screen_rect box = tile_screen_box(10, 10);
  const int cx = (box.left + box.right) / 2;
  clear();
  draw_terrain_piece(10, 10);
  std::vector<uint32_t> frame = shown();
  EXPECT_TRUE(qtest::near_colour(at(frame, cx, box.bottom - 3), kRed));
  EXPECT_TRUE(qtest::near_colour(at(frame, cx, box.bottom - 38), kRed));
  EXPECT_FALSE(qtest::near_colour(at(frame, cx, box.bottom - 43), kRed));
  EXPECT_FALSE(qtest::near_colour(at(frame, cx + 12, box.bottom - 3), kRed));
  // On a wall floor the piece stands 15 pixels higher.
  g_floor_defs[1].surface_type = 0;
  clear();
  draw_terrain_piece(10, 10);
  frame = shown();
  EXPECT_FALSE(qtest::near_colour(at(frame, cx, box.bottom - 3), kRed));
  EXPECT_TRUE(qtest::near_colour(at(frame, cx, box.bottom - 50), kRed));
}

}  // namespace

namespace {

// The missile over both: a bolt on the creature's tile, in front of it and raised by its height,
// is listed after the tree and the creature and covers the creature's figure where they overlap.
TEST_F(InstanceList, MissileDrawnOverTheCreature) {
  const uint32_t kRed = rgb(220, 0, 0);
  g_template_defs[147].icon_width = 16;
  g_template_defs[147].icon_height = 16;
  g_template_defs[147].num_icons[0] = 1;
  write_sheet(2470, [&](int x, int y) { return solid_cells(x, y, 16, 16, kRed); });
  projectile_def& bolt = g_projectile_defs[0];
  bolt.graphic = graphic_ref{};
  bolt.graphic.template_num = 147;
  place_tree(10, 10);
  const char_record& ch = place_creature(8, 11, 11);
  missile_record& m = place_missile(0, 11, 11);
  m.height = 30;
  build_instance_list();
  ASSERT_EQ(order(), (std::vector<int32_t>{kTree, kCreature, kMissile}));
  const screen_rect overlap = intersect_screen_rects(m.pos.screen_box, ch.pos.screen_box);
  ASSERT_LT(overlap.top, overlap.bottom);
  clear();
  draw_instances();
  const std::vector<uint32_t> frame = shown();
  EXPECT_TRUE(qtest::near_colour(at(frame, (overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2), kRed));
  EXPECT_TRUE(qtest::near_colour(at(frame, (ch.pos.screen_box.left + ch.pos.screen_box.right) / 2, ch.pos.screen_box.top + 3),
                                 qtest::kSceneBlue));
}

}  // namespace
