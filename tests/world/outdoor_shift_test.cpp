// The outdoor window shift rebuilds only the new line of sections and its seams: after every
// shift the obstacle indexes and walk maps must be exactly those a rebuild of the whole window
// makes, in every direction, twice in a row near a corner, and at the edges of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "support/outdoor_party.h"
#include "world/blockage.h"
#include "world/definition_records.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace {

// Floors and terrains with rectangles, and a ramp so steps of one level sometimes pass. With
// reaching set, some rectangles reach into other squares (and so, near a seam, into other
// cells); without, every rectangle stays inside its square, as in most worlds.
constexpr uint8_t kFloorInSquare = 3;
constexpr uint8_t kFloorReachingBack = 4;  // top-left corner 3 squares west, 2 north
constexpr uint8_t kRampFloor = 5;
constexpr int16_t kTerrainReachingOn = 7;  // top-left corner 2 squares east, 3 south

void define_blockers(bool reaching) {
  g_floor_defs[kFloorInSquare].block_rect1 = {16, 16, 240, 240};
  g_floor_defs[kFloorInSquare].blockage_type1 = 3;
  g_floor_defs[kFloorReachingBack].block_rect1 =
      reaching ? world_rect{-300, -600, 100, 50} : world_rect{0, 0, 128, 128};
  g_floor_defs[kFloorReachingBack].blockage_type1 = 2;
  g_floor_defs[kRampFloor].surface_type = 0;
  g_terrain_defs[kTerrainReachingOn].block_rect1 =
      reaching ? world_rect{800, 700, 1000, 1200} : world_rect{100, 100, 255, 255};
  g_terrain_defs[kTerrainReachingOn].blockage_type1 = 3;
}

// Every section of the map filled from a seeded sequence: floors, terrains, walls and heights
// varying square by square.
void fill_world(qtest::ScenarioBuilder& builder) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  constexpr uint8_t kFloors[] = {0, 0, 0, kFloorInSquare, kFloorReachingBack, kRampFloor};
  for (int sx = 0; sx < kScenSectionsX; ++sx) {
    for (int sy = 0; sy < kOutdoorHeight / kSectionSize; ++sy) {
      outdoor_section_record& s = builder.section(sx, sy);
      for (int i = 0; i < kSectionSize * kSectionSize; ++i) {
        s.floor[i] = kFloors[next(sizeof kFloors)];
        s.terrain[i] = next(12) == 0 ? kTerrainReachingOn : 0;
        s.wall_bits[i] = next(15) == 0 ? 0x08 : 0;
        s.height[i] = static_cast<uint8_t>(4 + next(4));
      }
    }
  }
}

struct blockage_copy {
  std::vector<world_rect> sight, move;
  std::vector<uint8_t> blocked, occupancy, edges;
};

blockage_copy copy_blockage() {
  auto rects = [](const world_rect(&index)[kBlockCells][kBlockCells][kCellRects]) {
    return std::vector<world_rect>(&index[0][0][0], &index[0][0][0] + sizeof index / sizeof(world_rect));
  };
  auto bytes = [](const uint8_t(&map)[kWalkMapSize * kWalkMapSize]) {
    return std::vector<uint8_t>(map, map + kWalkMapSize * kWalkMapSize);
  };
  return {rects(g_sight_index), rects(g_move_index), bytes(g_blocked_map), bytes(g_occupancy_map),
          bytes(g_edge_block_map)};
}

// Names the first cell entry and the first square where the shifted blockage differs from the
// whole rebuild; empty when they are the same.
std::string first_difference(const blockage_copy& shifted, const blockage_copy& whole) {
  for (const auto& [name, a, b] : {std::tuple{"sight", &shifted.sight, &whole.sight},
                                   std::tuple{"move", &shifted.move, &whole.move}}) {
    for (size_t i = 0; i < a->size(); ++i) {
      const world_rect& x = (*a)[i];
      const world_rect& y = (*b)[i];
      if (x.top != y.top || x.left != y.left || x.bottom != y.bottom || x.right != y.right)
        return std::string(name) + " index cell " + std::to_string(i / kCellRects / kBlockCells) +
               "," + std::to_string(i / kCellRects % kBlockCells) + " entry " +
               std::to_string(i % kCellRects);
    }
  }
  for (const auto& [name, a, b] : {std::tuple{"blocked", &shifted.blocked, &whole.blocked},
                                   std::tuple{"occupancy", &shifted.occupancy, &whole.occupancy},
                                   std::tuple{"edge", &shifted.edges, &whole.edges}}) {
    for (size_t i = 0; i < a->size(); ++i)
      if ((*a)[i] != (*b)[i])
        return std::string(name) + " map square " + std::to_string(i / kWalkMapSize) + "," +
               std::to_string(i % kWalkMapSize);
  }
  return {};
}

struct shift_case {
  const char* name;
  location start;         // the party's outdoor square; the window is the sections around it
  int16_t directions[2];  // shifts in order; -1 none
};

class OutdoorShift : public qtest::OutdoorParty,
                     public ::testing::WithParamInterface<std::tuple<shift_case, bool>> {
 protected:
  void SetUp() override {
    OutdoorParty::SetUp();
    fill_world(builder_);
  }

  // A group standing at the window's centre whose home lies in the line of sections the shift
  // drops: the shift removes it, and its square is free afterwards.
  void place_group_homed_off(int16_t direction) {
    const location o = {g_party.outdoor_origin.x * kSectionSize, g_party.outdoor_origin.y * kSectionSize};
    outdoor_group_record& g = g_party.outdoor_groups[kOutdoorGroups - 1];
    g.active = 1;
    g.pos.tile_x = o.x + 72;
    g.pos.tile_y = o.y + 72;
    g.pos.box = {g.pos.tile_y * 256 + 64, g.pos.tile_x * 256 + 64, g.pos.tile_y * 256 + 192,
                 g.pos.tile_x * 256 + 192};
    g.home = {o.x + (direction == 3 ? 5 : direction == 1 ? 140 : 72),
              o.y + (direction == 2 ? 5 : direction == 0 ? 140 : 72)};
  }

  static world_rect window() {
    const int32_t left = g_party.outdoor_origin.x * kSectionSize * 256;
    const int32_t top = g_party.outdoor_origin.y * kSectionSize * 256;
    return {top, left, top + kWalkMapSize * 256, left + kWalkMapSize * 256};
  }
};

TEST_P(OutdoorShift, GivesTheBlockageOfAWholeRebuild) {
  const auto& [c, reaching] = GetParam();
  start_outdoors(c.start.x, c.start.y);
  define_blockers(reaching);
  clear_blockage();
  rebuild_outdoor_blockage(window());
  g_blockage_dirty = 0;

  for (const int16_t direction : c.directions) {
    if (direction < 0) continue;
    place_group_homed_off(direction);
    const location group_square = {g_party.outdoor_groups[kOutdoorGroups - 1].pos.tile_x,
                                   g_party.outdoor_groups[kOutdoorGroups - 1].pos.tile_y};
    rebuild_outdoor_walk_maps(group_square.x, group_square.y, group_square.x, group_square.y);
    ASSERT_TRUE(get_tile_occupancy(72, 72, false));

    shift_outdoor_world(direction);
    EXPECT_EQ(g_party.outdoor_groups[kOutdoorGroups - 1].active, 0);
    const blockage_copy shifted = copy_blockage();
    clear_blockage();
    rebuild_outdoor_blockage(window());
    const blockage_copy whole = copy_blockage();
    EXPECT_EQ(first_difference(shifted, whole), "") << "after shifting " << direction;
    // The world gives the comparison something to find: blocked squares and steps barred.
    EXPECT_NE(std::count(whole.blocked.begin(), whole.blocked.end(), 1), 0);
    EXPECT_NE(std::count_if(whole.edges.begin(), whole.edges.end(), [](uint8_t e) { return e != 0; }), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, OutdoorShift,
    ::testing::Combine(::testing::Values(shift_case{"North", {200, 250}, {0, -1}},
                      shift_case{"West", {200, 250}, {1, -1}},
                      shift_case{"South", {200, 250}, {2, -1}},
                      shift_case{"East", {200, 250}, {3, -1}},
                      // A step near a corner shifts twice, the row first.
                      shift_case{"NorthThenWest", {200, 250}, {0, 1}},
                      shift_case{"SouthThenEast", {200, 250}, {2, 3}},
                      // The window half off the map, and moving further off it.
                      shift_case{"OffTheNorthWestCorner", {20, 20}, {0, 1}},
                      shift_case{"OntoTheMapFromTheNorthWest", {20, 20}, {2, 3}},
                      shift_case{"OffTheSouthEastCorner", {420, 470}, {2, 3}},
                      shift_case{"OntoTheMapFromTheSouthEast", {420, 470}, {0, 1}}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<shift_case, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "ReachingRectangles" : "RectanglesInTheirSquares");
    });

}  // namespace
