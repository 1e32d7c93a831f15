// Map clicks on small built maps: a click walks the party square by square (outdoors with the
// window shifting at its edge), the refusals and prompts of every state, ending a combat turn by
// clicking the current member, waiting and selecting in town, aiming at a space, the walking
// keys with their repeat and the view they recentre, shut doors seen by the lines to their
// corners, the target letters and the slot counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/move_commands.h"
#include "rules/walk_fixture.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/camera.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/scenario_builder.h"
#include "world/folders.h"
#include "world/items.h"
#include "world/sight.h"
#include "world/visual_records.h"
#include "world/who.h"
#include "world/zones.h"

namespace {

using qtest::log_lines;
using qtest::WalkTown;

constexpr int16_t kCreature = 9;

class MapClicks : public WalkTown {
 protected:
  void SetUp() override {
    WalkTown::SetUp();
    for (int32_t x = 0; x < 64; ++x)
      for (int32_t y = 0; y < 64; ++y) mark_tile_seen(x, y);
    g_active_char = -1;
    g_end_turn_armed = 0;
    g_key_walk_repeat = 0;
  }
  // A click on square (x, y); who -1: whatever lies under the (off-window) point, so nothing.
  static bool click(int32_t x, int32_t y, int16_t who = -1) {
    return act_at_map_spot(who, -1, -1, x * 256 + 128, y * 256 + 128);
  }
};

void start_combat_turn(int16_t actor) {
  g_game_mode = kModeCombat;
  g_cur_actor = actor;
  g_chars[actor].action_points = 8000;
}

TEST_F(MapClicks, AClickInTownWalksTheLeaderSquareBySquareWithItsFollower) {
  stand(0, 10, 10);
  stand(1, 9, 10);
  rebuild_all();
  EXPECT_TRUE(click(14, 10));
  ASSERT_EQ(g_chars[0].action_state, 1);
  for (int32_t step = 1; step <= 4; ++step) {
    process_party_position();
    EXPECT_EQ(square(0), (location{10 + step, 10}));
    EXPECT_EQ(square(1), (location{9 + step, 10}));
  }
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_TRUE(log_lines().empty());
}

class OutdoorClicks : public MapClicks {
 protected:
  void SetUp() override {
    MapClicks::SetUp();
    init_folders();
    reset_party_record();
  }
  qtest::ScenarioBuilder builder_;
};

TEST_F(OutdoorClicks, AClickWalksThePartyAsOneAndTheWindowShiftsAtItsEdge) {
  builder_.section(4, 3);
  builder_.write(data_dir());
  g_game_mode = kModeOutdoors;
  load_outdoor_sections(200, 144);
  move_party_outdoors(200, 144, 0);
  for (int16_t slot = 0; slot < 4; ++slot) stand(slot, 200, 144);
  rebuild_all();
  for (int32_t y = 125; y <= 144; ++y) mark_tile_seen(200, y);
  ASSERT_EQ(g_party.outdoor_origin.y, 2);
  EXPECT_TRUE(click(200, 131));
  for (int16_t slot = 0; slot < 4; ++slot) EXPECT_EQ(g_chars[slot].action_state, 1) << slot;
  for (int32_t step = 1; step <= 12; ++step) {
    process_party_position();
    EXPECT_EQ(g_party.outdoor_loc, (location{200, 144 - step}));
  }
  EXPECT_EQ(g_party.outdoor_origin.y, 2);
  process_party_position();  // local row 35: the window moves one section north
  EXPECT_EQ(g_party.outdoor_loc, (location{200, 131}));
  EXPECT_EQ(g_party.outdoor_origin.y, 1);
  for (int16_t slot = 1; slot < 4; ++slot) EXPECT_EQ(square(slot), square(0));
}

// ---- The lines of every state ----

struct line_case {
  const char* name;
  std::function<void()> setup;
  int16_t who;        // the clicked who-number; -1 nothing there
  location square;    // the clicked square
  bool answer;
  std::vector<std::string> lines;
};

void PrintTo(const line_case& c, std::ostream* os) { *os << c.name; }

class ClickLines : public MapClicks, public ::testing::WithParamInterface<line_case> {};

// The leader stands on (10, 10), a member on (8, 10), a creature on (12, 10); a wall stands on
// (13, 11).
TEST_P(ClickLines, AreLoggedByStateAndTarget) {
  const line_case& c = GetParam();
  stand(0, 10, 10);
  stand(1, 8, 10);
  stand(kCreature, 12, 10);
  rebuild_all();
  add_blockage_rect(true, true, {11 * 256, 13 * 256, 12 * 256, 14 * 256});
  c.setup();
  EXPECT_EQ(click(c.square.x, c.square.y, c.who), c.answer);
  EXPECT_EQ(log_lines(), c.lines);
}

const line_case kLineCases[] = {
    {"InTheBoat", [] { g_party.boat_in_use = 1; }, kCreature, {12, 10}, true,
     {"You have to get out of the boat first."}},
    // Attitude 2: friendly yet not under the player's control in combat.
    {"FriendInCombat", [] { g_chars[kCreature].attitude = 2; start_combat_turn(0); }, kCreature, {12, 10}, true,
     {"Attack: You can't attack friendly townsfolk."}},
    // A charmed hostile is on the party's side, yet not one to talk to.
    {"CharmedTownsperson", [] { g_chars[kCreature].attitude = 12; g_chars[kCreature].statuses[35] = 3; },
     kCreature, {12, 10}, true,
     {"Talk: You can't talk to charmed characters."}},
    // Combat starts; the creature, quicker than the party, takes the first turn and its
    // script (none in the test folder) is looked for.
    {"HostileInTown", [] { g_chars[kCreature].attitude = 12; }, kCreature, {12, 10}, true,
     {"Combat has begun! (To end combat, press the Peace button below.)", "Starting new round.",
      "Failed to load script text (textskills.txt)."}},
    {"FriendWantedNothingThere", [] { g_ui_state = kUiTargetFriend; }, -1, {14, 12}, true,
     {"Select a friendly character to cast this spell on (or hit Escape to cancel)."}},
    {"FoeWantedNothingThere", [] { g_ui_state = kUiTargetCreature; }, -1, {14, 12}, true,
     {"Select a foe to cast this spell on (or hit Escape to cancel)."}},
    {"SpaceWantedNotACreature", [] { g_ui_state = kUiTargetSpace; }, kCreature, {12, 10}, true,
     {"You need to select an empty space to target this ability."}},
    {"SpaceTakenInCombat", [] { start_combat_turn(0); g_ui_state = kUiTargetSpace; }, -1,
     {12, 10}, true, {"You need to select an empty space to use this ability."}},
    {"SpaceOutOfSight", [] { g_ui_state = kUiTargetSpaceLetters; }, -1, {16, 12}, true,
     {"You can't see this target spot."}},
    {"SpaceOutOfTheZone", [] { g_ui_state = kUiTargetSpaceLetters; g_town.usable_rect = {0, 0, 63, 12}; },
     -1, {14, 10}, true, {"You need to select a target space in town."}},
    {"SpaceTooFar", [] { g_ui_state = kUiTargetSpaceLetters; }, -1, {19, 10}, true,
     {"The target space is too far away."}},
    {"TeleportToAnotherHeight",
     [] {
       g_ui_state = kUiTargetSpaceLetters;
       ability_used = 40;
       g_ability_defs[40].nodes[3].node_type = 174;
       g_town.levels[0].height[town_square_index(14, 9)] = 7;
     },
     -1, {14, 9}, true, {"You can only teleport to spaces on the same elevation."}},
    {"TeleportThroughAWall",
     [] {
       g_ui_state = kUiTargetSpaceLetters;
       ability_used = 40;
       g_ability_defs[40].nodes[0].node_type = 174;
       add_blockage_rect(false, true, {9 * 256, 11 * 256, 10 * 256, 12 * 256});
     },
     -1, {12, 8}, true, {"You can only teleport to spaces you have a clear path to."}},
    {"OtherStateCancelsAndWalks", [] { g_ui_state = kUiTargetCreatureAlt; }, -1, {14, 10}, true,
     {"Action canceled."}},
    {"MovedOutThisRound", [] { start_combat_turn(0); g_chars[0].quick_action = 1; }, -1, {14, 10},
     false,
     {"Move: You can't move any more this combat round.", "  (Press space bar to end your turn early.)"}},
    {"MovedOutClickingAFriend",
     [] {
       start_combat_turn(0);
       g_chars[0].quick_action = 1;
     },
     1, {8, 10}, false,
     {"Move: You can't move any more this combat round.", "  (Press space bar to end your turn early.)"}},
};
INSTANTIATE_TEST_SUITE_P(Table, ClickLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapClicks, ACreatureActorInCombatTakesNoClicks) {
  stand(0, 10, 10);
  stand(kCreature, 12, 10);
  rebuild_all();
  g_game_mode = kModeCombat;
  g_cur_actor = -1;
  EXPECT_FALSE(click(14, 10));
  g_cur_actor = kCreature;
  EXPECT_TRUE(click(14, 10));
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(MapClicks, ACanceledPromptStillWalks) {
  stand(0, 10, 10);
  rebuild_all();
  g_ui_state = kUiTargetCreatureAlt;
  click(14, 10);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_chars[0].action_state, 1);
  EXPECT_EQ(g_chars[0].move_target, (location{14, 10}));
}

TEST_F(MapClicks, AHostileInCombatIsAttackedAndTheLetterPromptEnds) {
  stand(0, 10, 10);
  stand(kCreature, 11, 10, 12);
  g_item_defs[7].ability = 1;  // a sword striking with melee ability 1
  g_ability_defs[1].abil_type = 0;
  g_chars[0].items[0].item_type = 7;
  rebuild_all();
  start_combat_turn(0);
  g_ui_state = kUiAskLetter;
  EXPECT_TRUE(click(11, 10, kCreature));
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_chars[0].foe_target, kCreature);
  EXPECT_EQ(log_lines(), std::vector<std::string>{});
}

TEST_F(MapClicks, ClickingTheCurrentMemberTwiceEndsItsTurnAndTheHintShowsOnce) {
  char_record& actor = stand(0, 10, 10);
  std::snprintf(actor.name, sizeof actor.name, "Maren");
  rebuild_all();
  start_combat_turn(0);
  click(10, 10, 0);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "Are you sure you want to end this character's turn? (Select again to end turn.)",
                             "  (You can turn off this warning in Game Options.)"}));
  EXPECT_EQ(g_end_turn_armed, 1);
  init_message_log();
  click(10, 10, 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Maren waits."});
  init_message_log();
  g_end_turn_armed = 0;  // the next turn starts
  click(10, 10, 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "Are you sure you want to end this character's turn? (Select again to end turn.)"});
}

TEST_F(MapClicks, InTownAClickSelectsAMemberAndASecondOneWaitsATurn) {
  stand(0, 10, 10);
  stand(1, 9, 10);
  rebuild_all();
  ASSERT_TRUE(select_active_char(0, 0));
  const uint32_t time = g_party.game_time;
  click(9, 10, 1);
  EXPECT_EQ(g_active_char, 1);
  EXPECT_TRUE(log_lines().empty());
  click(9, 10, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"You wait."});
  EXPECT_EQ(g_party.game_time, time + 1);
}

TEST_F(MapClicks, AMemberSetAsideIsActiveAgainWhenClicked) {
  char_record& member = stand(1, 9, 10);
  std::snprintf(member.name, sizeof member.name, "Grumak");
  stand(0, 10, 10);
  rebuild_all();
  select_active_char(0, 0);
  member.acted_mark = 1;
  EXPECT_FALSE(select_active_char(1, 0));
  click(9, 10, 1);
  EXPECT_EQ(member.acted_mark, 0);
  EXPECT_EQ(g_active_char, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Grumak is active again."});
}

TEST_F(MapClicks, AnAimedSpaceInReachIsTaken) {
  stand(0, 10, 10);
  rebuild_all();
  ability_used = 40;  // an ability that neither strikes nor casts a pose: the aim stays
  g_ability_defs[40].abil_type = 6;
  g_ui_state = kUiTargetSpaceLetters;
  click(14, 12);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_abil_target_loc, (location{14 * 256 + 128, 12 * 256 + 128}));
  EXPECT_TRUE(log_lines().empty());
}

// ---- Shut doors ----

// A shut door on (12, 10), set in a wall running north to south along column 12. The door
// blocks sight across its own square, so the lines to its box centre are always cut; the
// screen point (20, 20) lies on its square.
class ShutDoor : public MapClicks {
 protected:
  static constexpr int16_t kDoor = 30;
  static constexpr int16_t kDoorType = 4;
  static constexpr int16_t kPoint = 20;

  void SetUp() override {
    MapClicks::SetUp();
    init_folders();
    write_data_file("Scripts/door.txt",
                    "beginobjectscript;\nbody;\nbeginstate init_state; break;\n"
                    "beginstate use_state; print_str(\"The door creaks open.\"); break;\n");
    object_def& def = g_object_defs[kDoorType];
    def.object_type = 10;   // a usable kind
    def.blockage_type = 3;  // blocks sight and movement
    map_object_record& door = g_map_objects[kDoor];
    door.object_type = kDoorType;
    door.blocks = 1;
    init_pos_record(door.pos, 12 * 256, 10 * 256, 256, 256, 0, 0);
    door.pos.level = g_party.cur_level;
    std::strcpy(door.script_name, "door");
    create_object_ai(kDoor);
    ASSERT_NE(g_object_scripts[kDoor], nullptr);
    // Every entry of the pick buffer names the door's square, and the view is centred there.
    g_window_rect = {0, 0, 2 * kPoint, 2 * kPoint};
    for (int i = 0; i < kPoint * kPoint; ++i) {
      pick_.push_back(12);
      pick_.push_back(10);
    }
    g_pick_buffer = reinterpret_cast<uint8_t*>(pick_.data());
    g_view_center = {kPoint, kPoint};
    g_camera_pos = {12 * 256 + 128, 10 * 256 + 128};
    g_view_ref_height = get_height_at(12, 10);
  }
  void TearDown() override {
    free_all_scripts();
    g_pick_buffer = nullptr;
    MapClicks::TearDown();
  }
  // A wall on squares (x, 5) to (x, 15), but for the door's row when it holds the door.
  static void wall(int32_t x) {
    for (int32_t y = 5; y <= 15; ++y) {
      if (x == 12 && y == 10) continue;
      add_blockage_rect(true, true, {y * 256, x * 256, (y + 1) * 256, (x + 1) * 256});
    }
  }
  // The door's blockage, its wall, another wall on column 10 when asked, and what the party
  // sees; after the party stands.
  static void build(bool wall_between = false) {
    rebuild_all();
    wall(12);
    if (wall_between) wall(10);
    g_visibility_center = {-1, -1};
    update_visibility();
  }

  std::vector<int32_t> pick_;
};

struct door_case {
  const char* name;
  location leader;
  bool wall_between;  // another wall along column 10
  bool dark;          // the town's darkness: only squares within 2 of the party are seen
  bool seen;
};

void PrintTo(const door_case& c, std::ostream* os) { *os << c.name; }

class ShutDoorSight : public ShutDoor, public ::testing::WithParamInterface<door_case> {};

// A click on the door and the list of objects by letter both take the door exactly when a party
// member sees it.
TEST_P(ShutDoorSight, DecidesWhetherAClickOrALetterTakesIt) {
  const door_case& c = GetParam();
  stand(0, c.leader.x, c.leader.y);
  store_sdf(190, 4, c.dark ? 1 : 0);
  build(c.wall_between);
  const int16_t door = c.seen ? static_cast<int16_t>(kWhoObjectBase + kDoor) : int16_t{-1};
  EXPECT_EQ(find_target_at_point(kPoint, kPoint), door);
  build_target_letters(1);
  EXPECT_EQ(g_target_letters[0], door);
}

const door_case kDoorCases[] = {
    {"InFront", {11, 10}, false, false, true},
    {"AcrossTheRoom", {8, 7}, false, false, true},
    {"FromTheOtherSide", {14, 10}, false, false, true},
    {"BehindAnotherWall", {8, 10}, true, false, false},
    {"InFrontInTheDark", {11, 10}, false, true, true},
    {"AcrossTheRoomInTheDark", {8, 7}, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Table, ShutDoorSight, ::testing::ValuesIn(kDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShutDoor, AClickOnTheDoorInFrontOfThePartyUsesIt) {
  stand(0, 11, 10);
  build();
  EXPECT_TRUE(act_at_map_spot(-1, kPoint, kPoint, 12 * 256 + 128, 10 * 256 + 128));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"The door creaks open."});
  EXPECT_EQ(g_chars[0].action_state, 0);
}

// ---- Walking keys ----

TEST_F(MapClicks, AHeldKeyStepsAtOnceThenRepeatsAfterFourteenTicks) {
  stand(0, 10, 10);
  rebuild_all();
  g_arrow_held[kArrowRight] = 1;
  const auto walking = [] { return g_chars[0].action_state == 1; };
  const auto stop = [] {
    g_chars[0].action_state = 0;
    g_chars[0].path_index = -1;
  };
  walk_with_keys();
  EXPECT_TRUE(walking());
  EXPECT_EQ(g_chars[0].move_target, (location{11, 10}));
  stop();
  for (int tick = 2; tick <= 15; ++tick) {
    walk_with_keys();
    EXPECT_FALSE(walking()) << tick;
  }
  walk_with_keys();
  EXPECT_TRUE(walking());
  stop();
  walk_with_keys();  // the key is still held: every tick steps now
  EXPECT_TRUE(walking());
  stop();
  g_arrow_held[kArrowRight] = 0;
  walk_with_keys();
  EXPECT_EQ(g_key_walk_repeat, 0);
}

// Before a key step the view recentres on the walker when it stands more than four squares
// (on either axis) from the camera's square.
TEST_F(MapClicks, AKeyStepRecentresTheViewBeyondFourSquares) {
  struct view_case {
    location camera;  // the camera's square
    bool recentred;
  };
  const view_case cases[] = {
      {{14, 10}, false}, {{15, 10}, true}, {{6, 14}, false}, {{13, 5}, true}, {{10, 10}, false}};
  stand(0, 10, 10);
  rebuild_all();
  g_arrow_held[kArrowRight] = 1;
  for (const view_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera on " << c.camera);
    g_chars[0].action_state = 0;
    g_chars[0].path_index = -1;
    g_key_walk_repeat = 0;
    g_camera_tile = c.camera;
    const location before = {c.camera.x * 256 + 128, c.camera.y * 256 + 128};
    g_camera_pos = before;
    walk_with_keys();
    EXPECT_EQ(g_chars[0].move_target, (location{11, 10}));
    const location walker = {10 * 256 + 128, 10 * 256 + 128};
    EXPECT_EQ(g_camera_pos, c.recentred ? walker : before);
  }
}

TEST_F(MapClicks, WithTheArrowsScrollingOnlyTheKeypadWalks) {
  stand(0, 10, 10);
  rebuild_all();
  g_settings.arrow_keys_scroll = 1;
  g_arrow_held[kArrowUp] = 1;
  walk_with_keys();
  EXPECT_EQ(g_chars[0].action_state, 0);
  g_keypad_held[7] = 1;  // keypad 9: one square north-east on the screen, y - 1 on the map
  walk_with_keys();
  EXPECT_EQ(g_chars[0].move_target, (location{10, 9}));
}

TEST_F(MapClicks, AKeyStepOntoACreatureActsOnIt) {
  stand(0, 10, 10);
  stand(kCreature, 10, 11, 12);
  g_chars[kCreature].statuses[35] = 2;  // a charmed hostile: the talk is refused with a line
  rebuild_all();
  g_arrow_held[kArrowDown] = 1;
  walk_with_keys();
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Talk: You can't talk to charmed characters."});
  EXPECT_EQ(g_chars[0].action_state, 0);
}

// ---- Target letters and slot counts ----

TEST_F(MapClicks, LettersListAtMost26CreaturesInSightWithinTwelveSquares) {
  g_party.cur_zone = 185;  // a battle zone: every square is in view
  stand(0, 10, 10);
  stand(8, 22, 10);  // 12 squares away
  stand(9, 23, 10);  // 13: too far
  stand(10, 12, 12).pos.level = 1;
  for (int16_t slot = 11; slot < 40; ++slot) stand(slot, 5 + slot % 10, 15 + slot / 10);
  rebuild_all();
  build_target_letters(0);
  EXPECT_EQ(g_target_letters[0], 8);
  EXPECT_EQ(g_target_letters[1], 11);
  EXPECT_EQ(g_target_letters[25], 35);
  build_target_letters(1);
  EXPECT_EQ(g_target_letters[0], -1);
}

TEST_F(MapClicks, SlotCountsReachTheHighestSlotInUse) {
  for (item_record& item : g_floor_items) reset_item(item);
  for (effect_record& effect : g_effects) reset_effect_record(effect);
  stand(0, 10, 10);
  stand(41, 20, 20);
  g_floor_items[17].item_type = 3;
  g_effects[4].kind = 1001;
  update_slot_counts();
  EXPECT_EQ(g_char_slot_count, 42);
  EXPECT_EQ(g_floor_item_slot_count, 18);
  EXPECT_EQ(g_effect_slot_count, 5);
  g_game_mode = kModeOutdoors;
  update_slot_counts();
  EXPECT_EQ(g_char_slot_count, 1);  // outdoors only the party counts
  reset_slot_counts();
  EXPECT_EQ(g_char_slot_count, kCharSlots);
}

}  // namespace
