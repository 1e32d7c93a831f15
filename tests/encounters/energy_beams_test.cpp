/*
 * Checks how beams of energy run through a town level: where they go, what stops, turns or changes
 * them, and whom they hurt. Each test lays out emitters, crystals, mirrors and obstacles on a
 * blank level, calls update_energy_beams and reads the result from the global beam maps and the
 * terrain. The first argument of that call forces a fresh computation and the second makes the
 * beams hurt whoever stands in them. The helpers write straight into the level, which does not
 * mark the beams as stale, so most tests force the update. Tests that depend on walls or floors
 * must also rebuild the blockage first.
 */
#include "encounters/energy_beams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/walking.h"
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
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"

namespace {

// The four numbers must stay consecutive in the order north, west, south, east, because emitter()
// computes the terrain from the direction.
constexpr int16_t kNorthEmitter = 305, kWestEmitter = 306, kSouthEmitter = 307, kEastEmitter = 308;
constexpr int16_t kCharged = 309, kMirrorA = 311, kMirrorB = 312, kUncharged = 313;
constexpr int16_t kUncharged2 = 315, kSpent = 316;
constexpr int16_t kWall = 40;
constexpr int16_t kPit = 141;
// Orientations are bits: along is north to south, across is west to east, and a tile crossed by
// both holds 1 | 2 = 3.
constexpr uint8_t kAlong = 1, kAcross = 2, kBoth = 3;
constexpr uint8_t kGround = 5;

// An offset in tiles; y grows to the south, so north is dy = -1.
struct step {
  int dx, dy;
};
// Directions 0, 2, 4, 6: north, west, south, east.
constexpr step kStep[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};

class EnergyBeams : public qtest::TestWorld {
 protected:
  // fresh() is separate from the set-up so that table-driven tests can call it again for each
  // case.
  void SetUp() override {
    TestWorld::SetUp();
    fresh();
  }
  // A blank town of flat ground at height 5, a weak circuit, nobody and nothing on it.
  static void fresh() {
    qtest::use_blank_town();
    init_trig_tables();
    init_message_log();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    reset_energy_beams();
    town_level& level = g_town.levels[0];
    std::memset(level.height, kGround, sizeof level.height);
    for (int16_t& t : level.terrain) t = 0;
    std::memset(level.floor, 0, sizeof level.floor);
    // The whole 64 by 64 level is usable, so an unobstructed beam runs to row or column 0 or 63.
    g_town.usable_rect = {0, 0, 63, 63};
    g_town.energy_circuit = 1;
    // Blocking rectangles are in 256ths of a tile: the wall fills its tile, while emitters and
    // crystals leave a margin of 32 on each side.
    g_terrain_defs[kWall].block_rect1 = {0, 0, 256, 256};
    g_terrain_defs[kWall].blockage_type1 = kBlocksMove;
    // Emitters and crystals stand in the way, as they do in a real circuit.
    for (int16_t t : {kNorthEmitter, kWestEmitter, kSouthEmitter, kEastEmitter, kCharged, kUncharged,
                      kUncharged2, kSpent}) {
      g_terrain_defs[t].block_rect1 = {32, 32, 224, 224};
      g_terrain_defs[t].blockage_type1 = kBlocksMove;
    }
    // The pit bars walkers over its whole tile, which lets a test show that beams ignore the
    // blocking of this floor.
    g_floor_defs[kPit].block_rect1 = {0, 0, 256, 256};
    g_floor_defs[kPit].blockage_type1 = kBlocksMove;
    g_party.difficulty = 1;
  }
  // Returns a reference into the level, so assigning through it bypasses set_terrain and leaves
  // g_beams_valid as it was.
  static int16_t& terrain(int x, int y) { return g_town.levels[0].terrain[town_square_index(x, y)]; }
  static uint8_t& height(int x, int y) { return g_town.levels[0].height[town_square_index(x, y)]; }
  // Map 1 holds the orientation bits of each tile, 0 meaning no beam; map 0 holds the height at
  // which the beam passes.
  static uint8_t kind(int x, int y) { return g_energy_beam_maps[1][town_square_index(x, y)]; }
  static uint8_t beam_height(int x, int y) { return g_energy_beam_maps[0][town_square_index(x, y)]; }
  // Blockage is derived from terrain and floor, so call this after placing walls or pits by hand
  // and before the beams or paths that depend on them are worked out.
  static void rebuild() { rebuild_town_blockage(kTownArea); }
  // An emitter firing in direction d from (x, y), with a charged crystal behind it.
  static void emitter(int x, int y, int d) {
    // For east, d = 6: the terrain is 305 + 3 = 308, and the opposite direction is (6 + 4) % 8 =
    // 2, west, so the crystal goes on the tile at x - 1. An emitter on the edge with its back to
    // it would put the crystal outside the level.
    terrain(x, y) = static_cast<int16_t>(kNorthEmitter + d / 2);
    const step back = kStep[(d + 4) % 8];
    terrain(x + back.dx, y + back.dy) = kCharged;
  }
  static void mirror_object(int16_t slot, int16_t type, int x, int y) {
    map_object_record& obj = g_map_objects[slot];
    obj.object_type = type;
    obj.pos.level = 0;
    obj.pos.tile_x = x;
    obj.pos.tile_y = y;
  }
  // Counts tiles rather than beams: a crossing adds one, not two.
  static int marked_tiles() {
    int n = 0;
    for (uint8_t b : g_energy_beam_maps[1]) n += b != 0;
    return n;
  }
  // The fine position, the tile and the box must agree. In 256ths of a tile, x = 14 gives 14 * 256
  // + 64 = 3648, and the box reaches 128 further, staying well inside the tile. The box is ordered
  // top, left, bottom, right. Health of 500 leaves room to measure the damage.
  static char_record& stand(int16_t slot, int x, int y) {
    char_record& ch = g_chars[slot];
    ch.creature_type = slot < kPartySlots ? 0 : 5;
    ch.health = ch.max_health = 500;
    ch.pos.level = 0;
    ch.pos.x = x * 256 + 64;
    ch.pos.y = y * 256 + 64;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
    ch.walk_speed = 4;
    ch.attitude = 1;
    ch.action_state = 0;
    ch.path_index = -1;
    return ch;
  }
};

TEST_F(EnergyBeams, EachEmitterFiresAcrossTheLevelInItsDirection) {
  // From tile 30, north and west cover tiles 29 to 0, which is 30, while south and east cover 31
  // to 63, which is 33.
  struct { int d; uint8_t orientation; int length; } const kCases[] = {
      {0, kAlong, 30}, {2, kAcross, 30}, {4, kAlong, 33}, {6, kAcross, 33}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.d);
    fresh();
    emitter(30, 30, c.d);
    update_energy_beams(true, false);
    const step s = kStep[c.d];
    EXPECT_EQ(kind(30, 30), 0) << "the emitter's own tile";
    for (int n = 1; n <= c.length; ++n) {
      EXPECT_EQ(kind(30 + n * s.dx, 30 + n * s.dy), c.orientation) << n;
      EXPECT_EQ(beam_height(30 + n * s.dx, 30 + n * s.dy), kGround) << n;
    }
    // The loop proves the expected tiles are marked; the equal total proves that no others are.
    EXPECT_EQ(marked_tiles(), c.length) << "to the edge of the level and nowhere else";
    EXPECT_TRUE(g_beams_valid);
  }
}

TEST_F(EnergyBeams, NoBeamWithoutAChargedCrystalBesideTheEmitterOrWithoutACircuit) {
  terrain(30, 30) = kEastEmitter;
  terrain(29, 30) = kUncharged;
  update_energy_beams(true, false);
  EXPECT_EQ(marked_tiles(), 0);

  // From here the layout would fire, so each following update tests one other condition: no
  // circuit, then outdoors, then a battle zone. The circuit and the town mode are put back before
  // the next condition is tried.
  emitter(30, 30, 6);
  g_town.energy_circuit = 0;
  update_energy_beams(true, false);
  EXPECT_EQ(marked_tiles(), 0);
  g_game_mode = kModeOutdoors;
  g_town.energy_circuit = 1;
  update_energy_beams(true, false);
  EXPECT_EQ(marked_tiles(), 0);
  g_game_mode = kModeTown;
  g_party.cur_zone = 185;  // a battle zone
  update_energy_beams(true, false);
  EXPECT_EQ(marked_tiles(), 0);
}

// A beam going east from (10, 20) meets a mirror at (20, 20); where it goes on.
struct MirrorCase {
  const char* name;
  int16_t mirror_terrain;
  int16_t mirror_object;  // map object type, 0 none
  int emitter_d;
  int turned_d;
  // The mark on the mirror's own tile is not simply that of the outgoing beam. In these cases a
  // turn to or from north takes the outgoing orientation, and a turn to or from south the incoming
  // one: 6 to 0 gives kAlong, but 6 to 4 gives kAcross.
  uint8_t mirror_orientation;
};

TEST_F(EnergyBeams, MirrorsTurnBeamsByARightAngle) {
  const MirrorCase cases[] = {
      {"terrain mirror A from the west", kMirrorA, 0, 6, 0, kAlong},
      {"terrain mirror A from the south", kMirrorA, 0, 0, 6, kAcross},
      {"terrain mirror B from the west", kMirrorB, 0, 6, 4, kAcross},
      {"terrain mirror B from the north", kMirrorB, 0, 4, 6, kAlong},
      {"pushed mirror A from the east", 0, 163, 2, 4, kAcross},
      {"pushed mirror A from the north", 0, 163, 4, 2, kAlong},
      {"pushed mirror B from the east", 0, 164, 2, 0, kAlong},
      {"pushed mirror B from the south", 0, 164, 0, 2, kAcross},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const step in = kStep[c.emitter_d];
    // Places the emitter ten tiles upstream of the mirror: at (10, 20) for a beam going east, at
    // (20, 30) for one going north.
    emitter(20 - 10 * in.dx, 20 - 10 * in.dy, c.emitter_d);
    if (c.mirror_terrain) terrain(20, 20) = c.mirror_terrain;
    if (c.mirror_object) mirror_object(40, c.mirror_object, 20, 20);
    update_energy_beams(true, false);
    EXPECT_EQ(kind(20, 20), c.mirror_orientation);
    EXPECT_EQ(kind(20 + in.dx, 20 + in.dy), 0) << "the beam does not go straight on";
    const step out = kStep[c.turned_d];
    const uint8_t outgoing = out.dx == 0 ? kAlong : kAcross;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(kind(20 + n * out.dx, 20 + n * out.dy), outgoing) << n;
    if (c.mirror_object) {
      // Pushed mirrors are recorded by kind: object type 163 is stored as 1 and 164 as 2.
      EXPECT_EQ(g_beam_mirrors[town_square_index(20, 20)], c.mirror_object - 162);
    }
  }
}

TEST_F(EnergyBeams, CrossingBeamsMarkTheCrossingWithBoth) {
  emitter(10, 20, 6);  // east along row 20
  emitter(30, 40, 0);  // north along column 30
  update_energy_beams(true, false);
  // The second beam must add its bit to the first one's mark; overwriting it would leave only
  // kAlong or kAcross here.
  EXPECT_EQ(kind(30, 20), kBoth);
  EXPECT_EQ(kind(29, 20), kAcross);
  EXPECT_EQ(kind(30, 21), kAlong);
}

TEST_F(EnergyBeams, AChargedCrystalPowersTheNextEmitterInTheSameUpdate) {
  emitter(10, 10, 6);
  terrain(15, 10) = kUncharged;
  // The new crystal lies to the west of this emitter, not behind it to the north, so a charged
  // crystal on a neighbouring side is enough to power it.
  terrain(16, 10) = kSouthEmitter;  // beside the crystal the beam charges
  update_energy_beams(true, false);
  EXPECT_EQ(terrain(15, 10), kCharged);
  EXPECT_EQ(kind(14, 10), kAcross);
  EXPECT_EQ(kind(17, 10), 0) << "the beam ends in the crystal";
  for (int y = 11; y <= 63; ++y) EXPECT_EQ(kind(16, y), kAlong) << y;
  // Charging the crystal changes the terrain during the update. If that left the beams stale, the
  // next unforced update would compute them all over again.
  EXPECT_TRUE(g_beams_valid) << "the terrain it changed does not leave the beams stale";

  fresh();
  emitter(10, 10, 6);
  terrain(15, 10) = kUncharged2;
  update_energy_beams(true, false);
  EXPECT_EQ(terrain(15, 10), kCharged);
}

TEST_F(EnergyBeams, AnEmitterInTheWayIsSpent) {
  emitter(10, 10, 6);
  // This emitter faces the oncoming beam. It is turned into kSpent and the beam goes no further.
  terrain(15, 10) = kWestEmitter;
  update_energy_beams(true, false);
  EXPECT_EQ(terrain(15, 10), kSpent);
  EXPECT_EQ(kind(16, 10), 0);
}

TEST_F(EnergyBeams, WallsStopBeamsButBeamsPassOverThePitFloorAndBreakFormations) {
  struct { const char* name; int16_t t; uint8_t floor; bool passes; int16_t terrain_after; } const kCases[] = {
      {"wall", kWall, 0, false, kWall},
      {"pit floor", 0, kPit, true, 0},
      {"pit floor under a wall", kWall, kPit, false, kWall},
      {"formation 265", 265, 0, true, 0},
      {"formation 266", 266, 0, true, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    fresh();
    emitter(10, 20, 6);
    terrain(15, 20) = c.t;
    g_town.levels[0].floor[town_square_index(15, 20)] = c.floor;
    // The wall and pit were written directly into the level, so the blockage has to catch up
    // before the beam is traced.
    rebuild();
    update_energy_beams(true, false);
    EXPECT_EQ(kind(14, 20), kAcross);
    EXPECT_EQ(kind(16, 20), c.passes ? kAcross : 0);
    EXPECT_EQ(terrain(15, 20), c.terrain_after);
    // A formation is removed, leaving terrain 0, and the beam carries on beyond it, yet the tile
    // where it stood gets no mark in this update.
    if (c.t == 265 || c.t == 266) {
      EXPECT_EQ(kind(15, 20), 0) << "the broken formation's tile is not marked";
    } else {
      EXPECT_EQ(kind(15, 20), c.passes ? kAcross : 0);
    }
  }
}

TEST_F(EnergyBeams, ABeamEndsBeforeHigherGroundAndCrossesLowerGroundAtItsOwnHeight) {
  emitter(10, 20, 6);
  // The beam travels at height 5, that of its emitter. Ground at 6 stops it on the tile before,
  // while ground at 4 is crossed with the beam still recorded at 5.
  height(15, 20) = kGround + 1;
  height(5, 40) = kGround - 1;
  emitter(2, 40, 6);
  update_energy_beams(true, false);
  EXPECT_EQ(kind(14, 20), kAcross);
  EXPECT_EQ(kind(15, 20), 0);
  EXPECT_EQ(kind(16, 20), 0);
  EXPECT_EQ(kind(5, 40), kAcross);
  EXPECT_EQ(beam_height(5, 40), kGround);
  EXPECT_EQ(kind(6, 40), kAcross);
}

TEST_F(EnergyBeams, BeamsAreRecomputedOnlyWhenForcedOrStale) {
  emitter(10, 20, 6);
  update_energy_beams(true, false);
  ASSERT_EQ(kind(12, 20), kAcross);
  // A direct write leaves the beams counted as valid, so the unforced update keeps the old marks
  // until they are declared stale.
  terrain(9, 20) = 0;  // the crystal taken away behind the update's back
  update_energy_beams(false, false);
  EXPECT_EQ(kind(12, 20), kAcross) << "still valid: nothing recomputed";
  mark_energy_beams_stale();
  update_energy_beams(false, false);
  EXPECT_EQ(kind(12, 20), 0);

  terrain(9, 20) = kCharged;
  update_energy_beams(true, false);
  // The changed tile is far from the beam on row 20; staleness does not depend on whether a beam
  // is touched.
  set_terrain(0, 40, 40, kWall);  // any terrain change makes the beams stale
  EXPECT_FALSE(g_beams_valid);
}

TEST_F(EnergyBeams, StandingInABeamHurtsByTheCircuitsStrength) {
  // Indexed by circuit strength 1 or 2, so element 0 is not used.
  int lost[3] = {};
  for (int16_t circuit : {1, 2}) {
    SCOPED_TRACE(circuit);
    fresh();
    g_town.energy_circuit = circuit;
    emitter(10, 20, 6);
    stand(0, 14, 20);
    stand(1, 14, 21);  // beside the beam
    update_energy_beams(true, false);
    EXPECT_EQ(g_chars[0].health, 500) << "without hurt nobody is hurt";
    // Seeded just before the hurting update, so that nothing done earlier can shift the rolls and
    // the two losses can be compared.
    seed(5);  // the same rolls for both strengths
    update_energy_beams(true, true);
    lost[circuit] = 500 - g_chars[0].health;
    EXPECT_EQ(g_chars[1].health, 500);
  }
  EXPECT_GE(lost[1], 10);
  EXPECT_LE(lost[1], 100);
  // The bound is looser than the factor five: a loss of 20 in the weak circuit asks for at least
  // 80 in the strong one.
  EXPECT_GE(lost[2], 4 * lost[1]) << "a strong circuit burns five times as hard";
}

TEST_F(EnergyBeams, ABeamAboveTheTileDoesNotHurtAndCreature225IsNoted) {
  emitter(2, 20, 6);
  // The beam passes at 5 over ground at 4, so the character here is spared, while the one at (8,
  // 20) stands on ground at the beam's own height and is hurt.
  height(6, 20) = kGround - 1;  // the beam crosses above this tile
  stand(0, 6, 20);
  char_record& odd = stand(9, 8, 20);
  odd.creature_type = 225;
  update_energy_beams(true, true);
  EXPECT_EQ(g_chars[0].health, 500);
  EXPECT_LT(odd.health, 500);
  EXPECT_EQ(g_party.sdf[69][10], 1);
  // No update follows the change of mode, so the beam's marks are still in the map and only the
  // mode can keep apply_beam_damage from hurting.
  g_game_mode = kModeOutdoors;
  odd.health = 500;
  apply_beam_damage(9);
  EXPECT_EQ(odd.health, 500) << "nothing outdoors";
}

TEST_F(EnergyBeams, AStrongCircuitBarsTheWayAndAWeakOneDoesNot) {
  struct { int16_t circuit; bool clear; } const kCases[] = {{1, true}, {2, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.circuit);
    fresh();
    g_town.energy_circuit = c.circuit;
    emitter(30, 1, 4);  // south down column 30 to the edge, with no way round it at the top
    // The crystal at (30, 0) and the emitter at (30, 1) block column 30 at the top, and these
    // walls close the tiles on either side. The beam fills the column from row 2 to 63, so every
    // path from west to east has to cross it.
    terrain(29, 0) = terrain(31, 0) = terrain(29, 1) = terrain(31, 1) = kWall;
    rebuild();
    update_energy_beams(true, false);
    stand(0, 28, 20);
    EXPECT_EQ(loc_is_clear(30, 20), c.clear);
    // The walk from (28, 20) to (31, 20) must step through column 30, so a path exists only when
    // the beam lets walkers pass, as with circuit 1.
    EXPECT_EQ(set_char_path(0, 31, 20), c.clear);
  }
}

}  // namespace
