// The built-in functions, called from script expressions against a small world built in memory:
// a party of four, two creatures in a group, a map object, a few flags. Each case evaluates one
// expression in a script of a given kind and checks the value and the message.
#include "script/builtins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "script/script_object.h"
#include "script_test_support.h"
#include "shell/camera.h"
#include "ui/screens.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"

namespace {

// These are slots in g_chars and g_map_objects, while scripts name characters and objects by id.
// Only for party members are the two equal here, so a mix-up of slot and id shows up with the
// creatures and the chest.
constexpr int16_t kGuard = 10;   // the creature whose script it is: world id 500
constexpr int16_t kScout = 11;   // another creature, far away: world id 501
constexpr int16_t kPrisoner = 12;  // a creature that cannot walk, beside the scout: world id 502
constexpr int16_t kChest = 30;   // a map object with id 7
// Serves both as the party's current zone and as the owner of town scripts, so which_town gives 21
// and get_crime_level reads the entry set for this town.
constexpr int16_t kTown = 21;
// The variable's value when the expression failed; a function that refuses a call answers its
// value (-1, or 0 for the creature/object-only refusals) and the assignment goes on.
constexpr int16_t kUnchanged = -999;

// Sets the tile, the fine position and the box together so that they agree whichever one a
// function reads. A tile is 256 units wide and the box is its central 128: tile 14 gives x = 14 *
// 256 + 64 = 3648 and a box from 3648 to 3776.
void put(pos_record& pos, int32_t tile_x, int32_t tile_y) {
  pos.tile_x = tile_x;
  pos.tile_y = tile_y;
  pos.x = tile_x * 256 + 64;
  pos.y = tile_y * 256 + 64;
  pos.box = {pos.y, pos.x, pos.y + 128, pos.x + 128};
  pos.level = 0;
}

class Builtins : public qtest::ScriptWorld {
 protected:
  void SetUp() override {
    qtest::ScriptWorld::SetUp();
    init_trig_tables();
    init_party_record();
    reset_party_record();
    // All slots are cleared before the few used ones are filled in, so leftovers from another test
    // can't be counted as friends, enemies or targets. The clearing must stay ahead of the
    // assignments below, or it would wipe them.
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    init_town_record(g_town);
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_party.cur_zone = kTown;
    g_party.cur_level = 0;
    g_party.coins = 250;
    g_party.difficulty = 2;
    g_party.step_count = 1234;
    g_party.reputation = 15;
    // One positive and one negative count: has_spec_item gives 2 for the first and 0 for the
    // second, so the combined case expects 2 * 10 + 0 = 20.
    g_party.spec_items[5] = 2;
    g_party.spec_items[6] = -3;
    g_party.quest_status[8] = 3;
    g_party.sdf[4][5] = 9;
    g_party.town_crime[kTown] = 4;
    // On the guard's row, 20 - 14 = 6 squares from it. Approaching within 10 is therefore already
    // done, while approaching within 1 takes a walk.
    g_town.levels[0].nav_points[2] = {20, 10};
    // Terrain is a flat array of 64 per column or row; both coordinates are 5 here, so the case
    // does not depend on which comes first.
    g_town.levels[0].terrain[5 * 64 + 5] = 33;
    g_talk_personality = 12;

    // The party on tiles (10..13, 10); slot 1 is charmed; slot 5 is a fallen ally.
    for (int16_t slot = 0; slot < 4; ++slot) {
      char_record& pc = g_chars[slot];
      pc.creature_type = 0;
      pc.health = 20;
      // Party members have their slot as world id, which is why scripts in the table can write
      // char_ok or dist_to_char with small numbers for them.
      pc.world_id = slot;
      pc.attitude = 2;
      // The row ends at (13, 10), next to the guard at (14, 10), while slot 0 is 4 squares from
      // it. Slot 3 is also 2 squares from (11, 10), which is why party_within_dist accepts a
      // distance of 2 there and refuses 1.
      put(pc.pos, 10 + slot, 10);
    }
    // Leaves three of the four members uncharmed. For the guard this member counts as a friend, so
    // friends_nearby * 10 + enemies_nearby is 1 * 10 + 3 = 13.
    g_chars[1].statuses[35] = 1;
    // The trait dread_curse looks for; one member having it is enough for the answer 1.
    g_chars[2].traits[60] = 1;
    g_chars[5].creature_type = 0;
    // Makes a_pc_is_dead true without changing the party of four: random_party_member must not
    // draw this slot.
    g_chars[5].health = -1;
    g_chars[5].world_id = 5;

    char_record& guard = g_chars[kGuard];
    guard.creature_type = 5;
    guard.world_id = 500;
    put(guard.pos, 14, 10);
    guard.attitude = 10;
    // Together with strategy and aggression this is read in one expression: 3 * 1000 + 4 * 100 +
    // 60 = 3460.
    guard.courage = 3;
    guard.strategy = 4;
    guard.aggression = 60;
    guard.level = 7;
    guard.health = 33;
    guard.max_health = 40;
    guard.health_bonus = 2;
    guard.attack_bonus = 4;
    guard.statuses[12] = 6;
    guard.memory_cells[3] = 77;
    // Six squares from where the guard stands, the distance my_dist_from_start gives. It is
    // farther than the 2 squares return_to_start is asked for, so that call has a walk to make.
    guard.start_loc = {20, 10};
    guard.message = 9;
    guard.foe_target = 2;
    guard.last_attacker = 3;
    // Only combat would use this value; in town mode my_ap gives 10 whatever is stored here.
    guard.action_points = 4500;
    // get_stat adds the acquired and the innate part: 2 + 6 = 8.
    guard.stats_acquired[5] = 2;
    guard.stats_innate[5] = 6;

    char_record& scout = g_chars[kScout];
    scout.creature_type = 5;
    scout.world_id = 501;
    scout.health = 10;
    put(scout.pos, 30, 30);
    // The empty entries between the two members check that counting and searching a group go on
    // past a gap. The last member is the far scout, so can_see_char(30004), which names group 4,
    // gives 0 although the guard is in the group as well.
    for (int16_t& id : g_party.groups[4]) id = -1;
    g_party.groups[4][0] = 500;
    g_party.groups[4][3] = 501;

    // The prisoner cannot walk (no walk speed): every walk it is given is refused.
    char_record& prisoner = g_chars[kPrisoner];
    prisoner.creature_type = 5;
    prisoner.world_id = 502;
    prisoner.health = 10;
    // Makes the refusal of a walk certain, so the cases that name 502 test what a function answers
    // when no walk can start, without depending on the map.
    prisoner.walk_speed = 0;
    put(prisoner.pos, 32, 30);
    // Eight squares from its place, so return_to_start(502, 2) can't answer 1 because the prisoner
    // is already near; the 1 comes from the refused walk.
    prisoner.start_loc = {40, 30};

    map_object_record& chest = g_map_objects[kChest];
    // Type 12 and id 7 are kept different so that a function returning the wrong one fails. For
    // the script of the chest itself, me stands for the same object: 12 + 12 * 100 + 0 for the
    // missing object 99 is 1212.
    chest.object_type = 12;
    chest.id = 7;
    chest.tool_difficulty = 3;
    chest.memory_cells[2] = 55;
    chest.message = 4;
    put(chest.pos, 16, 12);
  }
  void TearDown() override {
    clear_script(script_);
    qtest::ScriptWorld::TearDown();
  }

  // Evaluates "a = <expression>;" on line 2 of a script of the kind; the value of a afterwards.
  int16_t eval(int16_t kind, const std::string& expression) {
    // The script is built anew for each call, but the party, characters and objects are not reset.
    // Tests that call eval several times rely on this to see the effect of one call in the next.
    clear_script(script_);
    init_script(script_);
    const std::string text =
        "beginzonescript; variables; int a; location l; body; beginstate 0;\na = " + expression +
        ";\nbreak;\n";
    EXPECT_TRUE(qtest::tokenize_text(script_, text, kind));
    // The owner means something different for each kind: a slot in g_chars or g_map_objects, a
    // town number, -1 for a dialogue that has none, and a section number for the remaining kind.
    script_.owner = kind == kScriptCreature ? kGuard
                    : kind == kScriptObject ? kChest
                    : kind == kScriptTown   ? kTown
                    : kind == kScriptDialogue ? -1
                                              : 40;
    // Set after the text is read and before it runs. A failed expression skips the assignment and
    // leaves this value, which tells it apart from a function that refused the call and answered
    // -1.
    script_.int_values[0] = kUnchanged;
    // Cleared just before the run, so the log afterwards holds only what the expression itself
    // reported.
    init_message_log();
    run_statements(script_, find_script_state(script_, 0));
    // The variable a is the first one declared, hence index 0.
    return script_.int_values[0];
  }
  // Stays in place after eval returns, so a test can still check script_.error or call a function
  // directly with this script.
  script_object script_{};
};

struct builtin_case {
  const char* name;
  int16_t kind;
  const char* expression;
  int16_t value;
  const char* message;  // the one line logged, or empty
};

// Google Test uses this to print the parameter, so a failure shows the script expression.
void PrintTo(const builtin_case& c, std::ostream* os) { *os << c.expression; }

// Google Test makes a new fixture for each parameter, so SetUp rebuilds the world and a case that
// starts a walk can't disturb the next one.
class BuiltinCalls : public Builtins, public ::testing::WithParamInterface<builtin_case> {};

TEST_P(BuiltinCalls, AnswerAndReport) {
  const builtin_case& c = GetParam();
  EXPECT_EQ(eval(c.kind, c.expression), c.value) << c.expression;
  const std::vector<std::string> lines = log_lines();
  if (c.message[0] == 0) {
    // The message after the check is evaluated only when the check fails. The log then has at
    // least one line, so front() is valid.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(script_.error, 0);
  } else {
    // script_.error is left unchecked here because not every message flags the script: a bad flag
    // number logs a line and leaves error at 0. ErrorsFlagTheScriptButABadFlagDoesNot covers the
    // difference.
    EXPECT_EQ(lines, std::vector<std::string>{c.message});
  }
}

// Short names for the kinds, to keep each case of the table on a line or two.
constexpr int16_t C = kScriptCreature;
constexpr int16_t O = kScriptObject;
constexpr int16_t T = kScriptTown;
constexpr int16_t D = kScriptDialogue;
constexpr int16_t S = kScriptSection;

// Many cases join several calls in one number, with factors that keep the answers apart.
// what_group_in(501) * 10 + what_group_in(999) is 4 * 10 - 1 = 39, and get_attitude(500) * 10 +
// get_attitude(999) is 10 * 10 + 4 = 104, so an absent character counts as attitude 4. For the
// approach functions 1 means there is nothing left to do, either because the mover is near enough
// or because no walk can start, and 0 means it is on its way. move_to_loc and flee_char differ:
// without a way they give 0.
const builtin_case kCalls[] = {
    // No-parameter functions.
    {"Difficulty", T, "difficulty", 2, ""},
    {"IsTown", S, "is_town * 10 + is_combat", 10, ""},
    {"CrimeLevelInTownScript", T, "get_crime_level", 4, ""},
    {"CrimeLevelElsewhere", C, "get_crime_level", -1,
     "t.txt Error: Function call error (no parameters) in line 2."},
    {"CoinsTickTownLayer", T, "coins_amount + get_current_tick + which_town + on_which_layer",
     250 + 1234 + 21, ""},
    {"PrestigeAndBoat", T, "get_prestige + in_boat", 15, ""},
    {"PersonalityInDialogue", D, "current_personality", 12, ""},
    {"PersonalityElsewhere", T, "current_personality", -1,
     "t.txt Error: Function call error (no parameters) in line 2."},
    {"MyIdCreature", C, "my_id", 500, ""},
    {"MyIdObject", O, "my_id", 7, ""},
    {"MyIdInTownScript", T, "my_id", 0, "t.txt Error: Creature/object-only function in line 2."},
    {"MyLocation", C, "my_loc_x * 100 + my_loc_y", 1410, ""},
    {"ObjectLocation", O, "my_loc_x * 100 + my_loc_y", 1612, ""},
    {"MyMessage", C, "my_current_message * 10", 90, ""},
    {"ObjectMessage", O, "my_current_message", 4, ""},
    {"ObjectDistToParty", O, "dist_to_party", 2, ""},
    {"DoingNothing", C, "am_i_doing_action", 0, ""},
    {"UncharmedParty", O, "num_party_uncharmed", 3, ""},
    {"IsOut", C, "is_out", 0, ""},
    {"WhoShotMe", C, "who_shot_me", 3, ""},
    {"WhoShotMeInObjectScript", O, "who_shot_me", 0,
     "t.txt Error: Creature-only function in line 2."},
    {"GetTarget", C, "get_target", 2, ""},
    {"FriendTarget", C, "get_friend_target * 10 + friendly_target_ok", -10, ""},
    {"MyGroup", C, "my_group", 4, ""},
    {"MyDistFromStart", C, "my_dist_from_start", 6, ""},
    {"ApOutsideCombat", C, "my_ap", 10, ""},
    {"FallenPartyMember", T, "a_pc_is_dead", 1, ""},
    {"NothingSummoned", T, "get_summoned_char_id", -1, ""},
    {"CutsceneCanProceed", T, "cutscene_can_proceed", 1, ""},
    {"NotTalking", T, "is_talking", 0, ""},
    // Unary functions.
    {"CharOk", T, "char_ok(500) * 10 + char_ok(999)", 10, ""},
    {"CharOkMe", C, "char_ok(me)", 1, ""},
    {"WhatGroupIn", T, "what_group_in(501) * 10 + what_group_in(999)", 39, ""},
    {"CharsInGroup", T, "num_chars_in_group(4)", 2, ""},
    {"Attitude", T, "get_attitude(500) * 10 + get_attitude(999)", 104, ""},
    {"ObjectType", O, "object_type(7) + object_type(me) * 100 + object_type(99)", 1212, ""},
    {"ObjectTypeOutsideObjectScripts", C, "object_type(7)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"CreatureType", T, "creature_type(500) * 10 + creature_type(999)", 50, ""},
    {"CreatureTypeOfMeOutsideCreatures", T, "creature_type(me)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"CreatureTypeOfMe", C, "creature_type(me)", 5, ""},
    {"SpecialItems", T, "has_spec_item(5) * 10 + has_spec_item(6)", 20, ""},
    {"SpecialItemOutOfRange", T, "has_spec_item(100)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"CourageStrategyAggression", T,
     "get_courage(500) * 1000 + get_strategy(500) * 100 + get_aggression(500)", 3460, ""},
    {"Level", T, "get_level(500) * 10 + get_level(999)", 71, ""},
    {"ReturnSummonChar", T, "return_summon_char(1)", 160, "dont use return_summon_char"},
    {"CanSeeNearChar", C, "can_see_char(0)", 1, ""},
    {"CanSeeFarChar", C, "can_see_char(501)", 0, ""},
    {"CanSeeGroupGivesLastMember", C, "can_see_char(30004)", 0, ""},
    {"CanSeeOutsideCreatures", T, "can_see_char(0)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"CreatureOnObject", T, "creature_on_obj(7)", -1, ""},
    {"CreatureOnMissingObject", T, "creature_on_obj(99)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"MemoryCellCreature", C, "get_memory_cell(3)", 77, ""},
    {"MemoryCellObject", O, "get_memory_cell(2)", 55, ""},
    {"MemoryCellOutOfRange", C, "get_memory_cell(10)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"DistToChar", C, "dist_to_char(0)", 4, ""},
    {"DistToMissingChar", C, "dist_to_char(999)", 10000, ""},
    {"NearestCharInTownScript", T, "get_nearest_char(5)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"NearestPartyChar", C, "get_nearest_party_char(5)", 3, ""},
    {"QuestStatus", T, "get_quest_status(8) * 10 + get_quest_status(300)", 30, ""},
    {"AttackBonus", T, "get_attack_bonus(500)", 4, ""},
    {"CharLoc", T, "char_loc_x(501) * 100 + char_loc_y(501) + char_loc_x(999)", 3030, ""},
    {"CharPresent", T, "char_present(501) * 10 + char_present(999)", 10, ""},
    {"DreadCurseSeen", T, "dread_curse(0)", 1, ""},
    // The charmed party member stands on the creature's side.
    {"FriendsAndEnemiesNearby", C, "friends_nearby(10) * 10 + enemies_nearby(10)", 13, ""},
    {"TargetOk", C, "target_ok", 1, ""},
    {"NobodyNearbyForObjects", O, "friends_nearby(10)", 0, ""},
    {"PcId", T, "get_pc_id(2)", 2, ""},
    {"PcIdOutOfRange", T, "get_pc_id(8)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"HealthValues", T,
     "get_health(500) * 100 + get_max_health(500) + get_health_bonus(500) + get_summon_level(500)",
     3342, ""},
    {"ToolDifficulty", T, "get_obj_tool_difficulty(7) * 10 + pc_can_disarm_obj(7)", 30, ""},
    {"ToolDifficultyOfMissingObject", T, "get_obj_tool_difficulty(99)", -1,
     "t.txt Error: Function call error (unary) in line 2."},
    {"PartyAdditionsDoNothing", T, "add_char_to_party(1) + char_in_party(1)", 0, ""},
    {"TrapLevelBelow20", T, "trap_lev_to_xp_lev(19)", 38, ""},
    {"TrapLevelFrom20", T, "trap_lev_to_xp_lev(20)", 50, ""},
    // Binary functions.
    {"Flags", T, "get_sdf(4, 5) + get_flag(4, 5) * 10 + gf(4, 6) * 100", 99, ""},
    {"BadFlagKeepsTheScriptRunning", T, "gf(320, 0)", -1, "t.txt Error: Bad SDF in line 2."},
    {"BadFlagColumn", T, "get_flag(0, 30)", -1, "t.txt Error: Bad SDF in line 2."},
    {"CharInGroup", T, "char_in_group(500, 4) * 10 + char_in_group(0, 4)", 10, ""},
    {"TickDifferenceAcrossTheWrap", T, "tick_difference(9990, 5)", 15, ""},
    {"TickDifference", T, "tick_difference(5, 9)", 4, ""},
    {"CharStatus", T, "get_char_status(500, 12) * 10 + get_char_status(500, 50)", 60, ""},
    {"DistToNavPoint", T, "dist_to_nav_point(500, 2)", 6, ""},
    {"DistToNavPointOfNobody", T, "dist_to_nav_point(999, 2)", -1,
     "t.txt Error: Function call error (binary) in line 2."},
    {"DistToNavPointOutOfRange", T, "dist_to_nav_point(500, 8)", -1,
     "t.txt Error: Function call error (binary) in line 2."},
    {"Stat", T, "get_stat(500, 5) * 10 + get_stat(999, 5)", 80, ""},
    {"PartyDistToSpot", T, "party_dist_to_spot(13, 14)", 4, ""},
    {"NearCharOfTypeFindsItself", C, "near_char_of_type(5, 20)", 500, ""},
    {"NearCharOfTypeInReach", C, "near_char_of_type(0, 1)", 3, ""},
    {"NearCharOfTypeNone", C, "near_char_of_type(9, 20)", -1, ""},
    {"DayReached", T, "day_reached(1, -1) * 10 + day_reached(5, -1)", 10, ""},
    {"ReturnToStartWithoutAWay", C, "return_to_start(502, 2)", 1, ""},
    {"SwapItemToNoItem", T, "swap_item_to_item(3, 600)", -1,
     "t.txt Error: Function call error (binary) in line 2."},
    // Trinary functions.
    {"Dice", T, "get_ran(1, 4, 4) * 10 + get_ran(0, 1, 6)", 40, ""},
    {"MiddleNumHasNoFunction", T, "middle_num(1, 2, 3)", -1,
     "t.txt Error: Function call error (trinary) in line 2."},
    {"LastNumHasNoFunction", T, "last_num(1, 2, 3)", -1,
     "t.txt Error: Function call error (trinary) in line 2."},
    {"TerrainIgnoresTheLevelArgument", T, "get_terrain(1, 5, 5) * 100 + get_terrain(0, 5, 5)", 3333,
     ""},
    {"PartyWithinDist", T, "party_within_dist(11, 10, 2) * 10 + party_within_dist(11, 10, 1)", 10,
     ""},
    {"DistToLoc", T, "dist_to_loc(500, 14, 13)", 3, ""},
    {"DistToLocOfNobody", T, "dist_to_loc(999, 0, 0)", 10000, ""},
    {"IsField", T, "is_field(5, 5, 0)", 1, ""},
    {"ApproachCharAlreadyNear", C, "approach_char(me, 0, 5)", 1, ""},
    {"ApproachCharWithoutAWay", C, "approach_char(502, 0, 2)", 1, ""},
    {"ApproachAbsentChar", C, "approach_char(me, 999, 2)", 1, ""},
    {"ApproachObjectWithoutAWay", C, "approach_object(502, 7, 1)", 1, ""},
    {"ApproachNavPointThere", C, "approach_nav_point(me, 2, 10)", 1, ""},
    {"ApproachUnsetNavPoint", C, "approach_nav_point(me, 3, 1)", 1, ""},
    {"ApproachNavPointWalks", C, "approach_nav_point(me, 2, 1)", 0, ""},
    {"ApproachNavPointOutOfRange", C, "approach_nav_point(me, 8, 1)", -1,
     "t.txt Error: Function call error (trinary) in line 2."},
    {"MoveToLocThere", C, "move_to_loc(me, 14, 11)", 1, ""},
    {"MoveToLocWithoutAWay", C, "move_to_loc(me, 20, 20)", 0, ""},
    {"MaintainDistHeld", C, "maintain_dist_to_char(me, 0, 4)", 1, ""},
    {"MaintainDistWithoutAWay", C, "maintain_dist_to_char(502, 0, 10)", 1, ""},
    {"FleeFarEnough", C, "flee_char(me, 0, 3)", 1, ""},
    {"FleeWithoutAWay", C, "flee_char(502, 501, 8)", 0, ""},
    // The seeded roll holds the guard back from a foe; it counts itself among its allies.
    {"TargetChoices", C, "get_foe_target(me, 5, 0) * 10 + get_friendly_target(me, 5, 0)", 1, ""},
    // Wrong numbers and kinds of arguments.
    {"UnaryWithoutArgument", T, "get_health()", kUnchanged,
     "t.txt Error: Bad expression in line 2."},
    {"BinaryWithOneArgument", T, "get_sdf(4)", kUnchanged,
     "t.txt Error: Bad expression in line 2."},
    {"BinaryWithThreeArguments", T, "get_sdf(4, 5, 6)", kUnchanged,
     "t.txt Error: Bad expression in line 2."},
    {"TrinaryWithTwoArguments", T, "get_ran(1, 6)", kUnchanged,
     "t.txt Error: Bad expression in line 2."},
    {"LocationArgument", T, "get_health(l)", kUnchanged,
     "t.txt Error: Unmatched left parenthesis in line 2."},
    {"NoParamWithArgument", T, "difficulty(3)", kUnchanged,
     "t.txt Error: Bad expression in line 2."},
};

// The name field becomes the end of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Calls, BuiltinCalls, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Builtins, ErrorsFlagTheScriptButABadFlagDoesNot) {
  // Answers -1 and logs a line like the call after it, yet leaves the script unflagged. A script
  // may therefore go on after asking for a flag that does not exist.
  eval(kScriptTown, "gf(320, 0)");
  EXPECT_EQ(script_.error, 0);
  eval(kScriptTown, "middle_num(1, 2, 3)");
  EXPECT_EQ(script_.error, 1);
  // The refusal by kind of script answers 0 instead of -1, but flags the script all the same.
  eval(kScriptTown, "my_id");
  EXPECT_EQ(script_.error, 1);
}

TEST_F(Builtins, NumbersWithoutAFunction) {
  // Run only to load the script, so that the direct calls below have one to report on; the log is
  // then emptied.
  eval(kScriptTown, "0");
  init_message_log();
  // Called directly because script text can only name functions that exist. The last argument is
  // the line number to report, here 7, and the others after the function number are its arguments.
  EXPECT_EQ(call_noparam_function(script_, 45, 7), -1);
  EXPECT_EQ(call_unary_function(script_, 60, 0, 7), -1);
  EXPECT_EQ(call_binary_function(script_, -1, 0, 0, 7), -1);
  EXPECT_EQ(call_trinary_function(script_, 19, 0, 0, 0, 7), -1);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "t.txt Error: Function call error (no parameters) in line 7.",
                             "t.txt Error: Function call error (unary) in line 7.",
                             "t.txt Error: Function call error (binary) in line 7.",
                             "t.txt Error: Function call error (trinary) in line 7.",
                         }));
}

TEST_F(Builtins, LocationFunctionsAreErrors) {
  eval(kScriptTown, "0");
  init_message_log();
  // The arguments end with the line number, 3, which returns in the message. The answer (-1, -1)
  // is no square of the map.
  const location loc = call_location_function(script_, 1, 0, 3);
  EXPECT_EQ(loc.x, -1);
  EXPECT_EQ(loc.y, -1);
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "t.txt Error: Location-returning function error in line 3."});
}

TEST_F(Builtins, PayCoinsTakesWhatThereIs) {
  // A negative amount is refused, so a script can't add coins this way, while paying 0 below
  // succeeds and takes nothing.
  EXPECT_EQ(eval(kScriptTown, "pay_coins(-5)"), 0);
  EXPECT_EQ(g_party.coins, 250);
  EXPECT_EQ(eval(kScriptTown, "pay_coins(0)"), 1);
  EXPECT_EQ(eval(kScriptTown, "pay_coins(100)"), 1);
  EXPECT_EQ(g_party.coins, 150);
  // One coin more than the 150 left. Nothing is taken in part, or the payment of exactly 150 on
  // the next line could not succeed.
  EXPECT_EQ(eval(kScriptTown, "pay_coins(151)"), 0);
  EXPECT_EQ(eval(kScriptTown, "pay_coins(150)"), 1);
  EXPECT_EQ(g_party.coins, 0);
}

TEST_F(Builtins, DreadCurseIsLiftedWhenAsked) {
  // The answer tells what was found before the lifting: 1 although the trait is gone afterwards.
  // Asking again with 0 then finds nobody.
  EXPECT_EQ(eval(kScriptTown, "dread_curse(1)"), 1);
  EXPECT_EQ(g_chars[2].traits[60], 0);
  EXPECT_EQ(eval(kScriptTown, "dread_curse(0)"), 0);
}

TEST_F(Builtins, RandomPartyMemberDrawsPresentMembersOnly) {
  // The draw is random, so it is repeated; each result must be one of the four standing members,
  // never the fallen ally with id 5 or a creature.
  for (int i = 0; i < 20; ++i) {
    const int16_t id = eval(kScriptTown, "random_party_member");
    EXPECT_TRUE(id >= 0 && id <= 3) << id;
  }
  // With the four down, slot 5 is no substitute and the answer is -1.
  for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].health = -1;
  EXPECT_EQ(eval(kScriptTown, "random_party_member"), -1);
}

TEST_F(Builtins, BoatRangePropertyIsTakenOnce) {
  // An object of the type the function looks for, with the ownership mark it takes away.
  g_map_objects[3].object_type = 252;
  g_map_objects[3].ownership = 1;
  EXPECT_EQ(eval(kScriptTown, "set_boat_range_property(0, 19)"), 1);
  EXPECT_EQ(g_map_objects[3].ownership, 0);
  // The first call cleared the mark, so the same range now gives 0. The next call shows that
  // bounds far outside any real range are accepted and still find nothing.
  EXPECT_EQ(eval(kScriptTown, "set_boat_range_property(0, 19)"), 0);
  EXPECT_EQ(eval(kScriptTown, "set_boat_range_property(-100, 1000)"), 0);
}

TEST_F(Builtins, SwapItemToItemChangesTheFirstOfEachMember) {
  // Two matching items for one member and one for another: a single call changes slot 21 of the
  // first and slot 30 of the other, but leaves slot 22. The answer is 1 for any swap and 0 when
  // nobody carries the item, as with 77.
  g_chars[0].items[21].item_type = 40;
  g_chars[0].items[22].item_type = 40;
  g_chars[3].items[30].item_type = 40;
  EXPECT_EQ(eval(kScriptTown, "swap_item_to_item(40, 41)"), 1);
  EXPECT_EQ(g_chars[0].items[21].item_type, 41);
  EXPECT_EQ(g_chars[0].items[22].item_type, 40);
  EXPECT_EQ(g_chars[3].items[30].item_type, 41);
  EXPECT_EQ(eval(kScriptTown, "swap_item_to_item(77, 41)"), 0);
}

TEST_F(Builtins, WalkingMoverIsLeftAloneHalfTheTime) {
  // State 1 is a walk under way. Both movers are set by hand, without a path, because only the
  // state matters to the roll.
  g_chars[kGuard].action_state = 1;
  g_chars[kPrisoner].action_state = 1;
  int kept = 0;
  int tried = 0;
  for (int i = 0; i < 40; ++i) {
    // 0: the walk goes on; 1: a new walk was tried and could not start.
    (eval(kScriptCreature, "approach_char(502, 0, 2)") == 0 ? kept : tried) += 1;
  }
  // With even odds about 20 of the 40 calls fall on each side. The bound of 5 is far enough below
  // that to allow for chance, yet still fails if one outcome hardly occurs.
  EXPECT_GT(kept, 5);
  EXPECT_GT(tried, 5);
  // The guard is not yet where any of these calls sends it, so the answer must be 0 whether the
  // roll leaves its walk alone or tries a new one.
  EXPECT_EQ(eval(kScriptCreature, "approach_object(me, 7, 1)"), 0);
  EXPECT_EQ(eval(kScriptCreature, "move_to_loc(me, 20, 20)"), 0);
  EXPECT_EQ(eval(kScriptCreature, "maintain_dist_to_char(me, 0, 10)"), 0);
  EXPECT_EQ(eval(kScriptCreature, "return_to_start(me, 2)"), 0);
}

TEST_F(Builtins, InACutsceneAWalkerThatIsThereHasArrived) {
  g_cutscene_mode = 1;
  // The target is the guard's own square, (14, 10), so the order counts as carried out at once.
  EXPECT_EQ(eval(kScriptCreature, "move_to_loc(me, 14, 10)"), 1);
  // The mode is a global that outlives this test. A failed EXPECT does not leave the function, so
  // this line is reached in that case too.
  g_cutscene_mode = 0;
}

TEST_F(Builtins, DialogueConditionsReadTheWorld) {
  // The expressions of talk nodes go through the same functions.
  EXPECT_EQ(eval(kScriptDialogue, "get_flag(4, 5) == 9 && coins_amount >= 200"), 1);
  // A dialogue has no creature or object as owner, so my_id is refused here just as in a town
  // script.
  EXPECT_EQ(eval(kScriptDialogue, "my_id"), 0);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Creature/object-only function in line 2."});
}

}  // namespace
