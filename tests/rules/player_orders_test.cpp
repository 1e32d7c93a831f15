// Player orders, control, hostility and anger on a blank town.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "rules_world.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/game_ticks.h"
#include "shell/map_clicks.h"
#include "shell/shell_feedback.h"
#include "world/blockage.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/sight.h"

namespace {

using qtest::RulesWorld;

// Places a few characters and map objects on a blank town, gives orders, and checks the resulting
// records, log lines and script variables. Slots 0 and 1 serve as party members, slots from 20 up
// as other creatures. Using an object either happens at once or stores 1000 plus the object's slot
// in friend_target and starts a walk; resume_party_action completes the order after the walk has
// ended. Attack and anger tests follow the same pattern through foe_target, attitude and the
// threat table. Scripts need their folders, file and script_name in place before create_object_ai
// is called.
class PlayerOrders : public RulesWorld {
 protected:
  // A plain map object (no script, no vehicle) on square (x, y).
  static map_object_record& put_object(int16_t slot, int32_t x, int32_t y) {
    map_object_record& obj = g_map_objects[slot];
    init_map_object(obj);
    obj.object_type = 4;
    // The object fills its whole square: at (6, 5) it starts at 1536, 1280 and is 256 units wide
    // and high.
    init_pos_record(obj.pos, x * 256, y * 256, 256, 256, 0, 0);
    obj.pos.level = 0;
    return obj;
  }
};

struct hostility_case {
  const char* name;
  int16_t attitude, charm;
  bool hostile;
};

class Hostility : public RulesWorld, public ::testing::WithParamInterface<hostility_case> {};

TEST_P(Hostility, ToTheParty) {
  const hostility_case& c = GetParam();
  // The status is set on the returned record because put_char resets it first.
  put_char(20, 0, 5, 5, c.attitude).statuses[35] = c.charm;
  EXPECT_EQ(is_hostile_to_party(20), c.hostile);
}

// Charm swaps the sides of friends and foes: attitude 2 becomes hostile and 10 stops being so,
// while the neutral 4 stays neutral. Attitude 7 counts as hostile even without charm.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hostility,
    ::testing::Values(hostility_case{"Friend", 2, 0, false},
                      hostility_case{"CharmedFriend", 2, 4, true},
                      hostility_case{"Neutral", 4, 0, false},
                      hostility_case{"CharmedNeutral", 4, 4, false},
                      hostility_case{"Unfriendly", 7, 0, true},
                      hostility_case{"Hostile", 10, 0, true},
                      hostility_case{"CharmedHostile", 10, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerOrders, UnfriendlyIsHostileToThePartyYetOnItsSide) {
  put_char(20, 0, 5, 5, 7);
  put_char(21, 0, 6, 5, 2);
  put_char(0, 0, 7, 5, 0);
  EXPECT_TRUE(is_hostile_to_party(20));
  // The two checks differ on purpose: attitude 7 is hostile to the party, yet no enemy of a
  // creature with attitude 2.
  EXPECT_FALSE(chars_are_enemies(20, 21));
}

TEST_F(PlayerOrders, ControlByModeCharmAndAttitude) {
  put_char(0, 0, 5, 5, 0).statuses[36] = 2;  // terrified
  put_char(1, 0, 6, 5, 0);
  put_char(20, 0, 7, 5, 1);
  put_char(21, 0, 8, 5, 2);
  EXPECT_TRUE(is_player_controlled(0));  // terror matters only in combat
  // No character was put in slot 70.
  EXPECT_FALSE(is_player_controlled(20 + 50));
  EXPECT_TRUE(is_player_controlled(21));  // town: attitudes below 3
  // Combat narrows control: attitude 1 is still controlled but attitude 2, accepted in town, no
  // longer is, and the terrified member drops out.
  g_game_mode = kModeCombat;
  EXPECT_FALSE(is_player_controlled(0));
  EXPECT_TRUE(is_player_controlled(1));
  EXPECT_TRUE(is_player_controlled(20));
  EXPECT_FALSE(is_player_controlled(21));
  g_game_mode = kModeOutdoors;
  EXPECT_TRUE(is_player_controlled(0));
}

TEST_F(PlayerOrders, AttackingATownspersonTurnsTheGroupThatSeesIt) {
  put_char(0, 0, 4, 5, 0);
  put_char(20, 0, 6, 5, 2);
  put_char(21, 0, 8, 5, 2);
  put_char(22, 0, 9, 7, 2);
  put_char(23, 0, 30, 30, 2);  // too far to notice
  put_char(24, 0, 7, 6, 3);    // another attitude: not of the group
  // The victim comes first, the attacker second. Slots 21 and 22 share the victim's attitude 2 and
  // stand within three squares of it, so they turn as well.
  anger_char_at(20, 0);
  for (int16_t slot : {20, 21, 22}) {
    EXPECT_EQ(g_chars[slot].attitude, 10) << slot;
    // 0 is the attacker's slot; no foe is -1.
    EXPECT_EQ(g_chars[slot].foe_target, 0) << slot;
    EXPECT_GE(get_threat(slot, 0), 5) << slot;
  }
  EXPECT_EQ(g_chars[23].attitude, 2);
  EXPECT_EQ(g_chars[23].foe_target, -1);
  EXPECT_EQ(g_chars[24].attitude, 3);
  anger_char_at(1, 0);  // party slots are never angered
  EXPECT_EQ(g_chars[1].foe_target, -1);
}

TEST_F(PlayerOrders, StopEndsAWalkOnly) {
  char_record& ch = put_char(0, 0, 4, 5, 0);
  ch.action_state = 7;
  ch.path_index = 3;
  // The return value is the state before the call, so a caller learns what was going on even
  // though the walk is already cleared.
  EXPECT_EQ(stop_char_action(0), 7);
  EXPECT_EQ(ch.action_state, 0);
  EXPECT_EQ(ch.path_index, -1);
  ch.action_state = 11;
  // State 11 is reported but left running, unlike the walk state 7.
  EXPECT_EQ(stop_char_action(0), 11);
  EXPECT_EQ(ch.action_state, 11);
}

TEST_F(PlayerOrders, FarObjectIsUsedAtOnceWhenThePartyStandsBy) {
  put_char(0, 0, 5, 5, 0);
  char_record& helper = put_char(1, 0, 10, 5, 0);
  put_object(40, 6, 5);
  // Member 1 is four squares from the object, but the member in slot 0 stands right beside it,
  // which is enough.
  EXPECT_TRUE(use_map_object(1, 40));
  EXPECT_EQ(helper.action_state, 0);
  // 1000 + 40: the offset marks the target as a map object and not a character slot.
  EXPECT_EQ(helper.friend_target, 1040);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PlayerOrders, AnObjectWhoseScriptTakesTheUseHandsTheTurnBackToTheLeader) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  put_char(0, 0, 5, 5, 0);
  char_record& user = put_char(1, 0, 10, 5, 0);
  map_object_record& lever = put_object(40, 11, 5);
  init_folders();
  write_data_file("Scripts/lever.txt",
                  "beginobjectscript;\nvariables;\nint uses;\nbody;\nbeginstate 0; break;\n"
                  "beginstate 100; uses = uses + 1; break;\n");
  std::strcpy(lever.script_name, "lever");
  create_object_ai(40);
  ASSERT_NE(g_object_scripts[40], nullptr);
  // Slot 1 has to be the active one first, or the return to slot 0 checked below would prove
  // nothing.
  ASSERT_TRUE(select_active_char(1, 0));
  // The member arrives beside the lever it walked to.
  user.action_state = 5;
  user.friend_target = 1040;
  EXPECT_TRUE(use_map_object(1, 40));
  // int_values[0] is the script's first variable, uses; a value of 1 shows that state 100 ran
  // exactly once.
  EXPECT_EQ(g_object_scripts[40]->int_values[0], 1);
  EXPECT_EQ(user.action_state, 0);
  EXPECT_EQ(g_turn_passed, 1);
  EXPECT_EQ(g_active_char, 0);
  free_all_scripts();
}

TEST_F(PlayerOrders, UnreachableObjectRefusesTheWalk) {
  put_char(0, 0, 5, 5, 0);
  put_object(40, 20, 20);
  // Walls all around the object's square.
  add_blockage_rect(true, true, world_rect{19 * 256, 19 * 256, 19 * 256 + 16, 22 * 256});
  // Top comes first, so this is the south side: y from 5360 to 5632, all of row 21 and the last 16
  // units of row 20. Each of the four walls spans squares 19 to 21 lengthwise, so they meet at the
  // corners.
  add_blockage_rect(true, true, world_rect{21 * 256 - 16, 19 * 256, 22 * 256, 22 * 256});
  add_blockage_rect(true, true, world_rect{19 * 256, 19 * 256, 22 * 256, 19 * 256 + 16});
  add_blockage_rect(true, true, world_rect{19 * 256, 21 * 256 - 16, 22 * 256, 22 * 256});
  EXPECT_FALSE(use_map_object(0, 40));
  EXPECT_TRUE(logged("Use Object: You can't get there."));
  EXPECT_EQ(logged_kind("Use Object: You can't get there."), 1);
  // A refused walk must not leave the object as a pending target, or a later resume could pick it
  // up.
  EXPECT_EQ(g_chars[0].friend_target, -1);
  EXPECT_EQ(g_chars[0].action_state, 0);
}

// A door seven squares from the party: the order walks the member there and the door's script
// runs only once it stands next to it.
class DoorOrder : public PlayerOrders {
 protected:
  void SetUp() override {
    PlayerOrders::SetUp();
    init_folders();
    write_data_file("Scripts/door.txt",
                    "beginobjectscript;\nvariables;\nint used;\nbody;\n"
                    "beginstate 0; break;\nbeginstate 100; used = used + 1; break;\n");
  }
  void TearDown() override {
    // The scripts are freed before the base class takes the world down.
    free_all_scripts();
    PlayerOrders::TearDown();
  }
  // Reads the variable used, so create_object_ai must have succeeded before this is called.
  static int16_t door_uses() { return g_object_scripts[kDoor]->int_values[0]; }
  static constexpr int16_t kDoor = 40;
};

TEST_F(DoorOrder, ADoorOutOfReachIsUsedAfterTheWalkThere) {
  char_record& ch = put_char(0, 0, 5, 5, 0);
  ch.walk_speed = 4;
  map_object_record& door = put_object(kDoor, 12, 5);
  std::strcpy(door.script_name, "door");
  create_object_ai(kDoor);
  ASSERT_NE(g_object_scripts[kDoor], nullptr);
  // Reset so that the 1 at the end can only come from using the door.
  g_turn_passed = 0;
  g_town.usable_rect = {0, 0, 63, 63};
  rebuild_town_blockage(kTownArea);
  std::memset(g_town_seen, 1, sizeof g_town_seen);  // the party knows the street

  // False means the door has not been used yet; here the walk has only been started.
  EXPECT_FALSE(use_map_object(0, kDoor));
  EXPECT_EQ(door_uses(), 0);
  EXPECT_EQ(ch.friend_target, 1000 + kDoor);
  ASSERT_GE(ch.path_index, 0);
  // Still walking: a repeated order does not use the door from afar.
  EXPECT_FALSE(use_map_object(0, kDoor));
  EXPECT_EQ(door_uses(), 0);

  // The limit of 40 steps ends the test with a failure instead of a hang if the walk never
  // finishes.
  for (int step = 0; step < 40 && ch.path_index >= 0; ++step) walk_char_step(0);
  ASSERT_EQ(ch.path_index, -1);
  // Less than 256 units between the boxes is less than one square, close enough to use the door.
  EXPECT_LT(world_rect_gap(door.pos.box, ch.pos.box), 256);
  EXPECT_EQ(door_uses(), 0);

  resume_party_action();  // what the movement code does when the walk ends
  EXPECT_EQ(door_uses(), 1);
  EXPECT_EQ(ch.action_state, 0);
  EXPECT_EQ(g_turn_passed, 1);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PlayerOrders, OtherObjectsWaitWhileSailing) {
  put_char(0, 0, 5, 5, 0);
  put_object(40, 6, 5);
  g_party.boat_in_use = 3;
  // The result is true although the use is refused, so true cannot be read as proof that the
  // object was used. An unknown slot gives false.
  EXPECT_TRUE(use_map_object(0, 40));
  EXPECT_TRUE(logged("Use Object: You can't use this when you're in a boat."));
  EXPECT_FALSE(use_map_object(0, 500));  // no such object
}

TEST_F(PlayerOrders, AttackRefusals) {
  char_record& pc = put_char(0, 0, 5, 5, 0);
  pc.action_points = 1000;
  put_char(20, 0, 6, 5, 10);
  attack_char(0, 20);
  EXPECT_TRUE(logged("Attack: You need to have a weapon equipped to attack this foe."));
  // The foe is remembered even though the attack was refused for want of a weapon.
  EXPECT_EQ(pc.foe_target, 20);
  pc.attack_mode = 1;
  attack_char(0, 20);
  EXPECT_TRUE(logged("Attack: You need to have a missile weapon equipped to attack this foe."));
  g_game_mode = kModeCombat;
  pc.statuses[35] = 3;
  init_message_log();
  attack_char(0, 20);
  EXPECT_TRUE(logged("Attack: This character is not currently under your control."));
  // One point below 1000 makes the order silent. Status 35 is still set, so the action points are
  // checked before control: otherwise the control message would appear again.
  pc.action_points = 999;
  init_message_log();
  attack_char(0, 20);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PlayerOrders, MeleeCannotReachAFoeOnALedge) {
  // In town attitude 2 is player controlled, so the order gets past the control check.
  char_record& c = put_char(20, 0, 5, 5, 2);
  c.action_points = 1000;
  c.abil_slots[0].num = 1;
  put_char(21, 0, 6, 5, 10);
  // The foe is on the neighbouring square, so only the height difference of 7 - 5 = 2 puts it out
  // of reach.
  g_town.levels[0].height[town_square_index(6, 5)] = 7;  // two steps above the 5 of the floor
  attack_char(20, 21);
  EXPECT_TRUE(logged("Attack: You can't reach this foe with your melee attack."));
}

}  // namespace
