// The movement tick and the triggers of the party's steps: the walk cycle of ten ticks, the
// outdoor window shifting at its edge, a town entrance, a discovery area, a town exit, a
// special rectangle, signs, the top edge of a battle zone, the queued specials, the walk offset
// between squares and the view following the leader; bad places in the scenario records are
// logged and ignored.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/movement_tick.h"
#include "rules/walk_fixture.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/camera.h"
#include "shell/settings.h"
#include "shell/shell_feedback.h"
#include "ui/screen_overlays.h"
#include "ui/window_slots.h"
#include "world/folders.h"
#include "world/map_geometry.h"
#include "world/zones.h"

namespace {

using qtest::log_lines;
using qtest::WalkTown;

constexpr int16_t kTown = 5;

class MovementTick : public WalkTown {
 protected:
  // The leader (slot 0) alone on (x, y), walking to (tx, ty).
  void leader_walks(int32_t x, int32_t y, int32_t tx, int32_t ty) {
    stand(0, x, y);
    rebuild_all();
    ASSERT_TRUE(set_char_path(0, tx, ty));
  }
  // Steps the party until the leader stops walking (at most limit steps).
  static void walk_on(int limit) {
    for (int i = 0; i < limit && g_chars[0].path_index >= 0; ++i) process_party_position();
  }
  // A town script whose states 5 and 6 count their runs (special codes 305 and 306).
  int16_t* load_counting_town_script() {
    init_folders();
    write_data_file("Scripts/square.txt",
                    "beginzonescript;\nvariables;\nint fives, sixes;\nbody;\nbeginstate 0; break;\n"
                    "beginstate 5; fives = fives + 1; break;\n"
                    "beginstate 6; sixes = sixes + 1; break;\n");
    std::strcpy(g_town.script_name, "square");
    load_town_script(21);
    return g_town_script != nullptr ? g_town_script->int_values : nullptr;
  }
  void TearDown() override {
    free_all_scripts();
    WalkTown::TearDown();
  }
};

TEST_F(MovementTick, TheWalkCycleTakesTenTicksASquare) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  leader_walks(10, 10, 13, 10);
  resolve_move_conflicts();
  ASSERT_EQ(g_walk_in_progress, 1);
  g_deferred_click = {40, 50};
  for (int tick = 1; tick < kWalkSubsteps; ++tick) {
    EXPECT_FALSE(run_movement_tick()) << tick;
    EXPECT_EQ(square(0), (location{10, 10}));
  }
  EXPECT_TRUE(run_movement_tick());
  EXPECT_EQ(square(0), (location{11, 10}));
  EXPECT_EQ(g_move_substep, 0);
  EXPECT_EQ(g_deferred_click.x, -1);  // replayed
  EXPECT_EQ(g_walk_in_progress, 1);   // the party walks on: the next cycle starts
  for (int tick = 0; tick < 2 * kWalkSubsteps; ++tick) run_movement_tick();
  EXPECT_EQ(square(0), (location{13, 10}));
  EXPECT_FALSE(party_is_moving());
  EXPECT_EQ(g_walk_in_progress, 0);
}

// With the keep-the-party-in-view setting on, the view recentres on the leader once a step takes
// it five squares from the camera's square; with the setting off the view stays put.
TEST_F(MovementTick, TheViewFollowsTheLeaderFiveSquaresOutWhenTheSettingAsks) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  for (int16_t keep : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "setting " << keep);
    g_settings.keep_party_in_view = keep;
    leader_walks(10, 10, 16, 10);
    g_camera_tile = {10, 10};
    const location before = {10 * 256 + 128, 10 * 256 + 128};
    g_camera_pos = before;
    for (int32_t x = 11; x <= 15; ++x) {
      process_party_position();
      ASSERT_EQ(square(0), (location{x, 10}));
      const location leader = {x * 256 + 128, 10 * 256 + 128};
      EXPECT_EQ(g_camera_pos, keep > 0 && x == 15 ? leader : before) << x;
    }
  }
}

// The rectangle's code 305 runs state 5 of the town script, which counts its runs.
TEST_F(MovementTick, ASpecialRectangleFiresAtEachStepInsideUnlessItsCodeRests) {
  const int16_t* counts = load_counting_town_script();
  ASSERT_NE(counts, nullptr);
  const int16_t& runs = counts[0];
  town_level& level = g_town.levels[0];
  level.special_rects[3] = {10, 12, 10, 14};  // squares x 12..14 on row 10
  level.special_codes[3] = 305;
  leader_walks(10, 10, 16, 10);
  process_party_position();  // (11, 10)
  EXPECT_EQ(runs, 0);
  process_party_position();  // (12, 10): inside
  EXPECT_EQ(runs, 1);
  process_party_position();  // (13, 10): still inside, it fires again
  EXPECT_EQ(runs, 2);
  g_party.last_special_rect = 305;  // as a handler records its code
  process_party_position();  // (14, 10): it rests
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(g_party.last_special_rect, 305);
  process_party_position();  // (15, 10): left, the code is forgotten
  EXPECT_EQ(g_party.last_special_rect, -1);
}

TEST_F(MovementTick, ASignNearTheNewSquareBecomesTheCaption) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  town_level& level = g_town.levels[0];
  level.sign_locs[4] = {12, 11};
  std::snprintf(level.sign_texts[4], sizeof level.sign_texts[4], "Beware_the_dog_");
  leader_walks(8, 10, 13, 10);
  walk_on(2);  // (10, 10): two squares away
  EXPECT_STREQ(g_terrain_string, "");
  process_party_position();  // (11, 10)
  EXPECT_STREQ(g_terrain_string, "The sign says: Beware\"the\"dog\"");
  EXPECT_EQ(g_terrain_string_loc, (location{11, 10}));
  EXPECT_EQ(g_terrain_string_radius, 3);
  g_terrain_string_shown = 40;
  process_party_position();  // (12, 10): the same text keeps its fade
  EXPECT_EQ(g_terrain_string_loc, (location{12, 10}));
  EXPECT_EQ(g_terrain_string_shown, 40);
}

TEST_F(MovementTick, LeavingABattleZoneOverItsTopEdge) {
  g_party.cur_zone = 185;
  g_town.usable_rect = {10, 0, 63, 63};
  stand(0, 20, 10);
  stand(1, 21, 12);
  EXPECT_FALSE(process_party_position());  // nobody moved, nobody left
  stand(0, 20, 9);
  EXPECT_FALSE(process_party_position());  // one member is still in the field
  stand(1, 21, 8);
  EXPECT_TRUE(process_party_position());
}

TEST_F(MovementTick, QueuedSpecialsRunOneATimeThenThePendingText) {
  const int16_t* counts = load_counting_town_script();
  ASSERT_NE(counts, nullptr);
  g_pending_specials[4] = 306;
  g_pending_specials[1] = 305;
  g_pending_text = {3, 9, -1};
  g_ui_state = kUiTalk;
  run_pending_special();  // waits while a screen is open
  EXPECT_EQ(g_pending_specials[1], 305);
  EXPECT_EQ(counts[0], 0);
  g_ui_state = kUiNone;
  run_pending_special();
  EXPECT_EQ(g_pending_specials[1], -1);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(g_pending_specials[4], 306);
  run_pending_special();
  EXPECT_EQ(g_pending_specials[4], -1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(g_pending_text.library, 3);
  run_pending_special();
  EXPECT_EQ(g_pending_text.library, -1);
}

struct offset_case {
  const char* name;
  location to;
  int16_t substep;
  screen_rect expected;
};

void PrintTo(const offset_case& c, std::ostream* os) { *os << c.name; }

class WalkOffsets : public WalkTown, public ::testing::WithParamInterface<offset_case> {};

TEST_P(WalkOffsets, FollowTheIsometricAxes) {
  const offset_case& c = GetParam();
  g_move_substep = c.substep;
  screen_rect rect = {100, 200, 150, 240};
  interp_walk_offset(rect, 10, 10, c.to.x, c.to.y);
  EXPECT_EQ(rect.top, c.expected.top);
  EXPECT_EQ(rect.left, c.expected.left);
  EXPECT_EQ(rect.bottom, c.expected.bottom);
  EXPECT_EQ(rect.right, c.expected.right);
}

const offset_case kOffsetCases[] = {
    {"EastHalfway", {11, 10}, 5, {111, 216, 161, 256}},
    {"WestHalfway", {9, 10}, 5, {89, 184, 139, 224}},
    {"SouthHalfway", {11 - 1, 11}, 5, {111, 184, 161, 224}},
    {"NorthAlmost", {10, 9}, 9, {81, 228, 131, 268}},
    {"SouthEastAlmost", {12, 12}, 9, {138, 200, 188, 240}},
    {"AtTheStart", {11, 10}, 0, {100, 200, 150, 240}},
};
INSTANTIATE_TEST_SUITE_P(Table, WalkOffsets, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Outdoors and between zones, against a small scenario data file ----

class ZoneWalk : public WalkTown {
 protected:
  void SetUp() override {
    WalkTown::SetUp();
    init_folders();
    reset_party_record();
    g_party.last_special_rect = -1;
    town_record& town = builder_.town(kTown);
    std::snprintf(town.name, sizeof town.name, "Town 5");
    for (int i = 0; i < 4; ++i) {
      town.entrances[i] = {30, 10 + 10 * i};
      town.exits[i] = {200 + i, 150};
    }
    town.usable_rect = {0, 0, 63, 40};
  }
  outdoor_section_record& centre() { return builder_.section(4, 3); }
  // The party of four on outdoor square (x, y), the window around it.
  void start_outdoors(int32_t x, int32_t y) {
    builder_.write(data_dir());
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(x, y);
    move_party_outdoors(x, y, 0);
    ASSERT_EQ(g_quit_flag, 0);
    for (int16_t slot = 0; slot < 4; ++slot) stand(slot, x, y);
    rebuild_all();
  }
  // Every member walks to (x, y), as the move order has it outdoors.
  static void party_walks_to(int32_t x, int32_t y) {
    for (int16_t slot = 0; slot < 4; ++slot) ASSERT_TRUE(set_char_path(slot, x, y)) << slot;
  }
  qtest::ScenarioBuilder builder_;
};

TEST_F(ZoneWalk, OutdoorsThePartyWalksAsOneAndTheWindowShiftsAtItsEdge) {
  start_outdoors(200, 144);
  ASSERT_EQ(g_party.outdoor_origin.y, 2);  // square 144 is local row 48
  party_walks_to(200, 131);
  for (int step = 1; step <= 12; ++step) {
    process_party_position();
    EXPECT_EQ(g_party.outdoor_loc, (location{200, 144 - step}));
    EXPECT_EQ(g_party.outdoor_origin.y, 2) << step;
  }
  for (int16_t slot = 1; slot < 4; ++slot) EXPECT_EQ(square(slot), square(0));
  process_party_position();  // local row 35: the window moves one section north
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 131}));
  EXPECT_EQ(g_party.outdoor_origin.y, 1);
  EXPECT_EQ(g_outdoor_sections[4].section_y, 2);
  EXPECT_EQ(g_chars[0].action_state, 0);
}

TEST_F(ZoneWalk, OutdoorsOnlyAWalkToAnObjectCarriesOnAfterArrival) {
  start_outdoors(200, 144);
  for (int16_t slot = 1; slot < 4; ++slot) reset_char_record(g_chars[slot]);
  g_chars[0].action_state = 3;  // the walk toward an attack ends idle outdoors
  ASSERT_TRUE(set_char_path(0, 200, 143));
  process_party_position();
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 143}));
  EXPECT_EQ(g_chars[0].action_state, 0);
  g_chars[0].action_state = 5;  // the walk to a map object ends ready to use it
  ASSERT_TRUE(set_char_path(0, 200, 142));
  process_party_position();
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 142}));
  EXPECT_EQ(g_chars[0].action_state, 12);
}

TEST_F(ZoneWalk, AStepIntoATownEntranceEntersTheTown) {
  centre().town_entrance_rects[2] = {140, 199, 141, 201};
  centre().town_entrance_towns[2] = kTown;
  start_outdoors(200, 144);
  party_walks_to(200, 138);
  for (int step = 0; step < 6 && g_game_mode == kModeOutdoors; ++step) process_party_position();
  ASSERT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_party.cur_zone, kTown);
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 141}));  // entered on its bottom row
  // So by entrance 2: the column's head, the highest present slot, stands on it.
  int16_t head = 0;
  for (int16_t slot = 5; slot > 0 && head == 0; --slot)
    if (g_chars[slot].creature_type >= 0 && g_chars[slot].health >= 0) head = slot;
  EXPECT_EQ(square(head), (location{30, 30}));
}

TEST_F(ZoneWalk, EntrancesAndPlacesOutOfRangeAreLoggedAndIgnored) {
  centre().town_entrance_rects[0] = {143, 200, 143, 200};
  centre().town_entrance_towns[0] = 250;
  // Discovery areas are relative to their section: (8, 47) of section (4, 2) is (200, 143).
  outdoor_section_record& north = builder_.section(4, 2);
  north.discovery_rects[1] = {47, 8, 47, 8};
  north.discovery_places[1] = 300;
  north.discovery_rects[2] = {46, 8, 46, 8};
  north.discovery_places[2] = 0;
  start_outdoors(200, 144);
  party_walks_to(200, 141);
  process_party_position();
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_TRUE(logged("Error: Discovery area names a place out of range: 300."));
  EXPECT_TRUE(logged("Error: Town entrance leads to a town out of range: 250."));
  EXPECT_FALSE(is_location_discovered(0));
  process_party_position();  // (200, 142): place 0 is discovered
  EXPECT_TRUE(is_location_discovered(0));
}

TEST_F(ZoneWalk, AnOutdoorSignIsReadOnTheWay) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  centre().sign_locs[7] = {201, 141};
  std::snprintf(centre().sign_texts[7], sizeof centre().sign_texts[7], "North: the fens");
  start_outdoors(200, 144);
  party_walks_to(200, 140);
  process_party_position();  // (200, 143): two rows away
  EXPECT_STREQ(g_terrain_string, "");
  process_party_position();  // (200, 142)
  EXPECT_STREQ(g_terrain_string, "The sign says: North: the fens");
}

TEST_F(ZoneWalk, WalkingOffTheUsableAreaLeavesTheTown) {
  start_outdoors(200, 144);
  enter_town(kTown, 1, 0);
  ASSERT_EQ(g_game_mode, kModeTown);
  stand(0, 38, 20);
  for (int16_t slot = 1; slot < 4; ++slot) reset_char_record(g_chars[slot]);
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 42, 20));
  process_party_position();  // (39, 20)
  process_party_position();  // (40, 20): the last usable column
  EXPECT_EQ(g_game_mode, kModeTown);
  process_party_position();  // (41, 20): off the east edge
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_party.outdoor_loc, (location{203, 150}));  // exit 3
}

}  // namespace
