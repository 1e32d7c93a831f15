// Zone transitions against a small scenario data file written into the fixture's data folder:
// entering and leaving towns, the day variants, battle zones, level changes, the fallback when
// the party cannot be placed, and the outdoor window loading and shifting.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "script/script_hosts.h"
#include "shell/camera.h"
#include "script/script_object.h"
#include "shell/shell_feedback.h"
#include "support/outdoor_party.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

extern int16_t g_ui_state;

namespace {

using qtest::logged;

constexpr int16_t kTown = 5;
constexpr location kEntrances[4] = {{30, 10}, {50, 30}, {30, 50}, {10, 30}};
constexpr location kExits[4] = {{201, 240}, {215, 251}, {202, 262}, {190, 250}};

// The scenario file of these tests: towns named by number, with the same entrances and exits,
// and the town's number in the first terrain word of level 0 (to tell which map was read).
class ScenarioFile {
 public:
  explicit ScenarioFile(qtest::ScenarioBuilder& builder) : builder_(builder) {}
  outdoor_section_record& section(int x, int y) { return builder_.section(x, y); }
  town_record& town(int t) {
    town_record& rec = builder_.town(t);
    if (rec.levels[0].terrain[0] == 0) {
      const std::string name = "Town " + std::to_string(t);
      std::strncpy(rec.name, name.c_str(), sizeof rec.name - 1);
      for (int i = 0; i < 4; ++i) {
        rec.entrances[i] = kEntrances[i];
        rec.exits[i] = kExits[i];
      }
      rec.levels[0].terrain[0] = static_cast<int16_t>(t);
    }
    return rec;
  }
  void write(const std::filesystem::path& data_dir) { builder_.write(data_dir); }

 private:
  qtest::ScenarioBuilder& builder_;
};

class ZonesTest : public qtest::OutdoorParty {
 protected:
  void SetUp() override {
    OutdoorParty::SetUp();
    scen_.town(kTown).intro_text[0] = 3;
    scen_.town(kTown).intro_text[1] = 7;
    scen_.town(21);
  }

  // Window slot (c, r) holds section (x, y).
  void expect_slot(int c, int r, int x, int y) {
    const outdoor_section_record& s = g_outdoor_sections[c * 3 + r];
    EXPECT_EQ(s.section_x, x) << "slot " << c << "," << r;
    EXPECT_EQ(s.section_y, y) << "slot " << c << "," << r;
  }

  ScenarioFile scen_{builder_};
};

// ---- Towns ----

TEST_F(ZonesTest, EnterTownFromOutdoorsAndLeaveAgain) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  start_outdoors(200, 250);
  ASSERT_EQ(g_party.outdoor_origin.x, 3);
  ASSERT_EQ(g_party.outdoor_origin.y, 4);

  enter_town(kTown, 1, 0);
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_party.cur_zone, kTown);
  EXPECT_EQ(g_party.cur_level, 0);
  EXPECT_EQ(g_town.town_number, kTown);
  EXPECT_STREQ(g_town.name, "Town 5");
  EXPECT_EQ(g_party.town_visited[kTown], 1);
  // First visit: the intro text waits for the next tick.
  EXPECT_EQ(g_pending_text.library, 3);
  EXPECT_EQ(g_pending_text.string, 7);
  EXPECT_EQ(g_pending_text.second, -1);
  // Entrance 1 sends the column east (step direction 6): its head, the highest present slot,
  // stands on the entrance, on the new level, and the others follow it.
  EXPECT_EQ(g_chars[3].pos.tile_x, kEntrances[1].x);
  EXPECT_EQ(g_chars[3].pos.tile_y, kEntrances[1].y);
  EXPECT_EQ(g_chars[0].pos.tile_x, kEntrances[1].x + 3);
  EXPECT_EQ(g_chars[3].pos.level, 0);
  // The window already held the party's outdoor square: not reloaded.
  EXPECT_EQ(g_party.outdoor_origin.x, 3);
  EXPECT_TRUE(logged("Now entering: Town 5"));

  // Two items on the floor, a common one first.
  g_floor_items[0].item_type = 200;  // common
  g_floor_items[1].item_type = 17;
  g_pending_text = {-1, 0, -1};
  leave_town(2);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_party.outdoor_loc.x, kExits[2].x);
  EXPECT_EQ(g_party.outdoor_loc.y, kExits[2].y);
  EXPECT_EQ(g_party.outdoor_facing, 0);
  EXPECT_EQ(g_party.cur_zone, kTown);  // the last town while outdoors
  // The town keeps its items, uncommon ones first; the floor is emptied.
  EXPECT_EQ(g_town_item_store[kTown][0].item_type, 17);
  EXPECT_EQ(g_town_item_store[kTown][1].item_type, 200);
  EXPECT_EQ(g_town_item_store[kTown][2].item_type, -1);
  EXPECT_EQ(g_floor_items[0].item_type, -1);
  EXPECT_EQ(g_floor_items[1].item_type, -1);

  // A second visit queues no intro.
  enter_town(kTown, 0, 0);
  EXPECT_EQ(g_pending_text.library, -1);
  EXPECT_EQ(g_chars[0].pos.tile_y, kEntrances[0].y + 3);  // entrance 0 sends the column south
}

TEST_F(ZonesTest, OutOfRangeTownChangesNothing) {
  start_outdoors(200, 250);
  enter_town(201, 0, 0);
  EXPECT_TRUE(logged("Tried to load town out of range."));
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  enter_town(-1, 0, 0);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
}

TEST_F(ZonesTest, EnteringAtAnExplicitSquareAndTheWindowFollowsTheOutdoorSquare) {
  scen_.write(data_dir());
  g_party.outdoor_loc = {100, 100};  // nothing loaded yet
  const location at = {40, 41};
  enter_town(kTown, 0, 0, &at);
  EXPECT_EQ(g_chars[3].pos.tile_x, 40);
  EXPECT_EQ(g_chars[3].pos.tile_y, 41);
  EXPECT_EQ(g_party.outdoor_origin.x, 1);
  EXPECT_EQ(g_party.outdoor_origin.y, 1);
  expect_slot(1, 1, 2, 2);
}

TEST_F(ZonesTest, AnUnplaceableEntranceFallsBackToEntranceZeroFacingFour) {
  scen_.town(kTown).entrances[3] = {-5, 70};  // off the town
  start_outdoors(200, 250);
  enter_town(kTown, 3, 0);
  EXPECT_EQ(g_party.cur_zone, kTown);
  EXPECT_EQ(g_chars[3].pos.tile_x, kEntrances[0].x);
  EXPECT_EQ(g_chars[3].pos.tile_y, kEntrances[0].y);
  EXPECT_EQ(g_chars[0].pos.tile_y, kEntrances[0].y + 3);  // the column runs south
}

TEST_F(ZonesTest, APartyThatCannotBePlacedAtAllEndsInTheFallbackTown) {
  for (location& e : scen_.town(kTown).entrances) e = {-5, -5};
  scen_.town(21).entrances[0] = {12, 13};
  store_sdf(21, 29, 1);  // town 21 uses its entrance
  start_outdoors(200, 250);
  enter_town(kTown, 1, 0);
  EXPECT_TRUE(logged("Error! Couldn't place party when entering zone."));
  EXPECT_EQ(g_party.cur_zone, 21);
  // The window loaded at (420, 471) on the way does not hold the party's outdoor square, so
  // entering the fallback town loads it around that square again.
  EXPECT_EQ(g_party.outdoor_origin.x, 3);
  EXPECT_EQ(g_party.outdoor_origin.y, 4);
  EXPECT_EQ(g_chars[3].pos.tile_x, 12);
  EXPECT_EQ(g_chars[3].pos.tile_y, 13);
}

TEST_F(ZonesTest, TownTwentyOneArrivesAtItsGateUntilItsFlagIsSet) {
  start_outdoors(200, 250);
  enter_town(21, 0, 0);
  EXPECT_EQ(g_chars[3].pos.tile_x, 22);
  EXPECT_EQ(g_chars[3].pos.tile_y, 36);
  EXPECT_EQ(g_chars[0].pos.tile_y, 33);  // counts as entrance 2: the column runs north
}

TEST_F(ZonesTest, ABoatComesAlongAndThePartyStandsOnIt) {
  start_outdoors(200, 250);
  map_object_record& boat = g_map_objects[3];
  boat.object_type = 20;
  boat.outdoors = 1;
  boat.town = -1;
  g_party.boat_in_use = 3;
  g_party.row_target_x = 7;
  enter_town(kTown, 1, 0);
  EXPECT_EQ(boat.outdoors, 0);
  EXPECT_EQ(boat.town, kTown);
  EXPECT_EQ(boat.pos.box.left, kEntrances[1].x * 256);
  EXPECT_EQ(boat.pos.box.top, kEntrances[1].y * 256);
  EXPECT_EQ(boat.pos.box.right - boat.pos.box.left, 256);
  EXPECT_EQ(g_party.row_target_x, 0);
  EXPECT_EQ(g_chars[2].pos.tile_x, kEntrances[1].x);
  EXPECT_EQ(g_chars[2].pos.tile_y, kEntrances[1].y);
}

TEST_F(ZonesTest, BattleZoneKeepsNothing) {
  scen_.town(183);
  start_outdoors(200, 250);
  enter_town(183, 2, 0);
  EXPECT_EQ(g_party.cur_zone, 183);
  EXPECT_EQ(g_chars[3].pos.tile_x, 32);  // every battle starts on the same square
  EXPECT_EQ(g_chars[3].pos.tile_y, 39);
  EXPECT_FALSE(logged("Now entering: Town 183"));
  g_floor_items[4].item_type = 17;
  leave_town(0);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_floor_items[4].item_type, 17);  // nothing was stored (storing clears the floor)
}

TEST_F(ZonesTest, CreaturesOfTheOldZoneAreCleared) {
  start_outdoors(200, 250);
  g_chars[40].creature_type = 9;
  g_chars[5].creature_type = 9;  // an ally stays
  g_map_objects[30].object_type = 4;
  g_map_objects[2].object_type = 20;  // a vehicle stays
  enter_town(kTown, 0, 0);
  EXPECT_EQ(g_chars[40].creature_type, -1);
  EXPECT_EQ(g_chars[5].creature_type, 9);
  EXPECT_EQ(g_map_objects[30].object_type, -1);
  EXPECT_EQ(g_map_objects[2].object_type, 20);
}

// ---- Day variants ----

struct VariantCase {
  const char* name;
  int16_t town;
  uint32_t day;
  int16_t event;     // the override set, -1 none
  int16_t override;  // its forestalled day
  int16_t variant;
};

class DayVariantTest : public ZonesTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(DayVariantTest, Variant) {
  const VariantCase& c = GetParam();
  g_party.game_time = (c.day - 1) * kTicksPerDay;
  if (c.event >= 0) g_party.event_day_override[c.event] = c.override;
  EXPECT_EQ(town_day_variant(c.town), c.variant);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayVariantTest,
    ::testing::Values(VariantCase{"Town0Day9", 0, 9, -1, 0, 0},
                      VariantCase{"Town0Day10", 0, 10, -1, 0, 1},
                      VariantCase{"Town0Day55", 0, 55, -1, 0, 3},
                      VariantCase{"Town8Day130", 8, 130, -1, 0, 10},
                      VariantCase{"Town8Day130Forestalled", 8, 130, 2, 100, 9},
                      VariantCase{"Town12SharesOverride2", 12, 170, 2, 130, 13},
                      VariantCase{"Town16Day250", 16, 250, -1, 0, 19},
                      VariantCase{"Town4OverrideNotBelow", 4, 80, 1, 70, 6},
                      VariantCase{"OtherTown", 5, 300, -1, 0, 5}),
    [](const ::testing::TestParamInfo<VariantCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ZonesTest, EnteringAChangedTownLoadsTheVariantMapUnderItsOwnNumber) {
  scen_.town(8);
  scen_.town(10);
  start_outdoors(200, 250);
  g_party.game_time = 129 * kTicksPerDay;  // day 130
  enter_town(8, 0, 0);
  EXPECT_EQ(g_party.cur_zone, 8);
  EXPECT_EQ(g_town.town_number, 8);
  EXPECT_STREQ(g_town.name, "Town 8");              // the town's own record
  EXPECT_EQ(g_town.levels[0].terrain[0], 10);       // the variant's map
}

TEST_F(ZonesTest, ChangeDayMarksTheTownChangedAndUsesItsIntro) {
  town_record& t = scen_.town(kTown);
  t.change_day = 3;
  t.change_day_override = -1;
  t.changed_intro_text[0] = 4;
  t.changed_intro_text[1] = 9;
  start_outdoors(200, 250);
  g_party.game_time = 2 * kTicksPerDay;  // day 3
  enter_town(kTown, 0, 0);
  EXPECT_EQ(g_party.town_changed[kTown], 1);
  EXPECT_EQ(g_pending_text.library, 4);
  EXPECT_EQ(g_pending_text.string, 9);
}

// ---- Levels ----

TEST_F(ZonesTest, ChangeLevelMovesThePartyToTheOtherLevel) {
  start_outdoors(200, 250);
  enter_town(kTown, 0, 0);
  g_chars[1].path_index = 4;
  g_chars[1].action_state = 2;
  change_level(20, 21, 2);
  EXPECT_EQ(g_party.cur_level, 1);
  for (int16_t slot = 0; slot < 4; ++slot) EXPECT_EQ(g_chars[slot].pos.level, 1);
  EXPECT_EQ(g_chars[3].pos.tile_x, 20);
  EXPECT_EQ(g_chars[3].pos.tile_y, 21);
  EXPECT_EQ(g_chars[1].path_index, -1);
  EXPECT_EQ(g_chars[1].action_state, 0);
  EXPECT_TRUE(char_slot_present(0));

  change_level(22, 23, 0);
  EXPECT_EQ(g_party.cur_level, 0);
  EXPECT_EQ(g_chars[0].pos.level, 0);
}

// The camera looks at the centre of the square the party arrives on, in world units.
TEST_F(ZonesTest, TheViewIsCentredOnTheArrivalSquare) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  const auto centred_on = [](int32_t x, int32_t y) {
    return g_camera_pos.x == x * 256 + 128 && g_camera_pos.y == y * 256 + 128;
  };
  start_outdoors(200, 250);
  EXPECT_TRUE(centred_on(200, 250)) << g_camera_pos.x << ", " << g_camera_pos.y;
  enter_town(kTown, 1, 0);
  EXPECT_TRUE(centred_on(kEntrances[1].x, kEntrances[1].y))
      << g_camera_pos.x << ", " << g_camera_pos.y;
  change_level(20, 21, 2);
  EXPECT_TRUE(centred_on(20, 21)) << g_camera_pos.x << ", " << g_camera_pos.y;
  leave_town(2);
  EXPECT_TRUE(centred_on(kExits[2].x, kExits[2].y)) << g_camera_pos.x << ", " << g_camera_pos.y;
}

TEST_F(ZonesTest, TownOnlyCallsRefuseOutdoors) {
  start_outdoors(200, 250);
  change_level(20, 21, 2);
  EXPECT_TRUE(logged("Error: Called change_level outside of town."));
  run_group_teleport(1, 5, 5);
  EXPECT_TRUE(logged("Error: Called run_group_teleport outside of town."));
  EXPECT_EQ(g_party.cur_level, 0);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
}

TEST_F(ZonesTest, ShiftIsRefusedInTown) {
  start_outdoors(200, 250);
  enter_town(kTown, 0, 0);
  shift_outdoor_world(2);
  EXPECT_TRUE(logged("Error: Called shift_outdoor_world in town."));
  EXPECT_EQ(g_party.outdoor_origin.y, 4);
}

// ---- The outdoor window ----

TEST_F(ZonesTest, WindowOffTheMapLeavesSlotsEmpty) {
  start_outdoors(10, 470);  // origin (-1, 8): column 0 and row 2 lie off the map
  EXPECT_EQ(g_party.outdoor_origin.x, -1);
  EXPECT_EQ(g_party.outdoor_origin.y, 8);
  expect_slot(0, 0, -1, -1);
  expect_slot(1, 2, -1, -1);
  expect_slot(1, 1, 0, 9);
  expect_slot(2, 0, 1, 8);
}

TEST_F(ZonesTest, PlacedGroupsAreMadeUnlessTheirFlagIsSet) {
  outdoor_section_record& s = scen_.section(4, 5);
  s.encounters[8].main_types[0] = 3;
  s.encounters[8].loc = {10, 12};
  s.encounters[8].meeting_range = 0x00050009;
  s.encounters[9].extra_types[0] = 6;
  s.encounters[9].loc = {1, 2};
  s.encounters[9].sdf_guard[0] = 40;
  s.encounters[9].sdf_guard[1] = 3;
  s.encounters[10].loc = {5, 5};  // no creature: skipped
  s.encounters[2].main_types[0] = 7;  // a random encounter: not placed
  store_sdf(40, 3, 1);
  start_outdoors(200, 250);

  int active = 0;
  for (const outdoor_group_record& g : g_party.outdoor_groups) active += g.active > 0;
  EXPECT_EQ(active, 1);
  const outdoor_group_record& g = g_party.outdoor_groups[0];
  EXPECT_EQ(g.home.x, 4 * 48 + 10);
  EXPECT_EQ(g.home.y, 5 * 48 + 12);
  const int32_t range = g.encounter.meeting_range;
  EXPECT_EQ(range, 0x00050000);

  // Moving the window three sections west leaves the group behind.
  shift_outdoor_world(1);
  EXPECT_EQ(g_party.outdoor_groups[0].active, 1);
  shift_outdoor_world(1);
  shift_outdoor_world(1);
  EXPECT_EQ(g_party.outdoor_groups[0].active, 0);
}

// A placed group whose square lies outside its section would be made far off the map, where the
// game's arithmetic on its place overflows: it is left out with a line naming it.
TEST_F(ZonesTest, APlacedGroupOffItsSectionIsLeftOutWithALine) {
  outdoor_section_record& s = scen_.section(4, 5);
  s.encounters[8].main_types[0] = 3;
  s.encounters[8].loc = {0x05050041, 12};
  s.encounters[9].main_types[0] = 3;
  s.encounters[9].loc = {10, -3};
  s.encounters[10].main_types[0] = 3;
  s.encounters[10].loc = {47, 0};  // the section's last column: kept
  start_outdoors(200, 250);

  int active = 0;
  for (const outdoor_group_record& g : g_party.outdoor_groups) active += g.active > 0;
  EXPECT_EQ(active, 1);
  EXPECT_EQ(g_party.outdoor_groups[0].home.x, 4 * 48 + 47);
  EXPECT_TRUE(qtest::logged("Error: Section 49's wandering group 8 lies off the map and is left out."));
  EXPECT_TRUE(qtest::logged("Error: Section 49's wandering group 9 lies off the map and is left out."));
}

struct ShiftCase {
  const char* name;
  int16_t direction;
  int origin_dx, origin_dy;
  int fresh_line;   // the row (rows) or column read anew
  bool rows;
};

class ShiftTest : public ZonesTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, KeepsSixSlotsAndReadsThree) {
  const ShiftCase& c = GetParam();
  start_outdoors(200, 250);  // origin (3, 4)
  // Mark what is in memory, so a kept slot can be told from one read again.
  for (int i = 0; i < 9; ++i) {
    std::strcpy(g_outdoor_sections[i].name, "kept");
    g_party.section_script_state[i] = static_cast<int16_t>(100 + i);
    g_section_scripts[i] = new_script();
  }
  script_object* before[9];
  std::memcpy(before, g_section_scripts, sizeof before);

  shift_outdoor_world(c.direction);
  EXPECT_EQ(g_party.outdoor_origin.x, 3 + c.origin_dx);
  EXPECT_EQ(g_party.outdoor_origin.y, 4 + c.origin_dy);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) {
      const int slot = col * 3 + row;
      expect_slot(col, row, 3 + c.origin_dx + col, 4 + c.origin_dy + row);
      const bool fresh = (c.rows ? row : col) == c.fresh_line;
      if (fresh) {
        EXPECT_STRNE(g_outdoor_sections[slot].name, "kept");
        EXPECT_EQ(g_section_scripts[slot], nullptr);
        continue;
      }
      // A kept slot came from the slot that held its section before.
      const int from = (col + c.origin_dx) * 3 + (row + c.origin_dy);
      EXPECT_STREQ(g_outdoor_sections[slot].name, "kept");
      EXPECT_EQ(g_party.section_script_state[slot], 100 + from);
      EXPECT_EQ(g_section_scripts[slot], before[from]);
    }
  free_section_scripts();
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ShiftTest,
    ::testing::Values(ShiftCase{"North", 0, 0, -1, 0, true},
                      ShiftCase{"West", 1, -1, 0, 0, false},
                      ShiftCase{"South", 2, 0, 1, 2, true},
                      ShiftCase{"East", 3, 1, 0, 2, false}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

TEST_F(ZonesTest, AStepNearACornerShiftsTwiceRowFirst) {
  start_outdoors(200, 250);  // origin (3, 4): window squares 144..287 x 192..335
  shift_outdoor_world_near(144 + 35, 192 + 35);
  EXPECT_EQ(g_party.outdoor_origin.x, 2);
  EXPECT_EQ(g_party.outdoor_origin.y, 3);
  expect_slot(0, 0, 2, 3);

  shift_outdoor_world_near(96 + 72, 144 + 72);  // the middle: no shift
  EXPECT_EQ(g_party.outdoor_origin.x, 2);
  EXPECT_EQ(g_party.outdoor_origin.y, 3);
  shift_outdoor_world_near(96 + 109, 144 + 108);  // local x above 108 only
  EXPECT_EQ(g_party.outdoor_origin.x, 3);
  EXPECT_EQ(g_party.outdoor_origin.y, 3);
}

}  // namespace
