// The script hosts against scripts in the test world's Scripts folder: a creature's state 0
// runs once and its regular and event states run on their steps and events; the distance,
// conversation and status rules of the regular steps; objects, towns and sections; and every
// script freed when the party enters another town (the sanitizers' leak check covers the rest).
#include "script/script_hosts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "script/dialogue.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "script_test_support.h"
#include "support/scenario_builder.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace {

// A script of the given header that counts its runs: state 0 in inits, the regular state 2 in
// steps, and the event states 1, 100 and 110 in events.
std::string counting_script(const char* header) {
  // The header comes without its semicolon, which is added here. Each state adds 1 to a counter,
  // so a test can tell from the three ints which kind of state ran and how often.
  return std::string(header) +
         ";\nvariables;\nint inits, steps, events;\nbody;\n"
         "beginstate 0; inits = inits + 1; break;\n"
         "beginstate 1; events = events + 1; break;\n"
         "beginstate 2; steps = steps + 1; break;\n"
         "beginstate 100; events = events + 1; break;\n"
         "beginstate 110; events = events + 1; break;\n";
}

// Indexes into int_values, in the order in which counting_script declares its ints: inits is 0,
// steps 1, events 2. Both places must change together, or the tests read the wrong counter.
constexpr int kInits = 0;
constexpr int kSteps = 1;
constexpr int kEvents = 2;

// A town with the party leader at (1000, 1000) and two script files on disk, but no script loaded
// yet. Tests load theirs through make_guard, make_lever or the create and load calls.
class ScriptHosts : public qtest::ScriptWorld {
 protected:
  void SetUp() override {
    qtest::ScriptWorld::SetUp();
    init_party_record();
    reset_party_record();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    g_game_mode = kModeTown;
    // An open conversation holds back steps and most events, so the tests start with none.
    g_ui_state = kUiNone;
    // Must match the level that place gives, since a creature on another level runs nothing.
    g_party.cur_level = 0;
    // The party leader at world (1000, 1000).
    place(g_chars[0], 1000, 1000);
    g_chars[0].health = 10;
    write_data_file("Scripts/guard.txt", counting_script("begincreaturescript"));
    write_data_file("Scripts/lever.txt", counting_script("beginobjectscript"));
  }
  void TearDown() override {
    // The scripts hang in global tables and would outlast the test if they were not freed here.
    free_all_scripts();
    free_section_scripts();
    qtest::ScriptWorld::TearDown();
  }
  static void place(char_record& ch, int32_t x, int32_t y) {
    // Type 0 counts as an occupied slot, so placing a record also brings it into play.
    ch.creature_type = 0;
    ch.pos.x = x;
    ch.pos.y = y;
    ch.pos.level = 0;
  }
  // A creature in slot 10 with the counting script, `dx` units east of the leader.
  void make_guard(int32_t dx = 0, int16_t act_at_distance = 0) {
    char_record& ch = g_chars[kGuard];
    place(ch, 1000 + dx, 1000);
    ch.health = 10;
    ch.act_at_distance = act_at_distance;
    std::strcpy(ch.script_name, "guard");
    // This reads the script name and runs state 0 at once, so the record has to be complete before
    // the call.
    create_char_ai(kGuard);
    ASSERT_NE(g_char_scripts[kGuard], nullptr);
  }
  // Reads through the script pointer, so the guard must have a script; make_guard asserts that it
  // does.
  static int16_t guard_count(int which) { return g_char_scripts[kGuard]->int_values[which]; }

  // Sets up slot 25 the way make_guard sets up slot 10: position and reach first, then the load,
  // which runs state 0.
  void make_lever(int32_t dx = 0, int16_t act_at_distance = 0) {
    map_object_record& obj = g_map_objects[kLever];
    obj.object_type = 0;
    obj.id = 7;
    obj.pos.x = 1000 + dx;
    obj.pos.y = 1000;
    obj.pos.level = 0;
    obj.act_at_distance = act_at_distance;
    std::strcpy(obj.script_name, "lever");
    create_object_ai(kLever);
    ASSERT_NE(g_object_scripts[kLever], nullptr);
  }
  static int16_t lever_count(int which) { return g_object_scripts[kLever]->int_values[which]; }

  static constexpr int16_t kGuard = 10;
  static constexpr int16_t kLever = 25;
};

TEST_F(ScriptHosts, CreatureRunsStateZeroOnceThenItsStepsAndEvents) {
  make_guard();
  EXPECT_EQ(guard_count(kInits), 1);
  // Once state 0 is done the regular state is 2, so run_char_ai counts in steps from here on and
  // inits stays at 1.
  EXPECT_EQ(g_chars[kGuard].script_state, 2);
  EXPECT_EQ(g_char_scripts[kGuard]->owner, kGuard);
  EXPECT_STREQ(g_char_scripts[kGuard]->name, "guard.txt");

  run_char_ai(kGuard);
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), 2);

  EXPECT_TRUE(run_char_script_state(kGuard, 110));
  EXPECT_EQ(guard_count(kEvents), 1);
  EXPECT_EQ(g_chars[kGuard].script_state, 2);  // the regular state is back
  // A state that the script lacks gives false without a message, as the empty log at the end
  // shows.
  EXPECT_FALSE(run_char_script_state(kGuard, 55));  // no such state
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kInits), 1);
  EXPECT_EQ(guard_count(kSteps), 3);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(ScriptHosts, RegularStepForgetsTheLastAttackerAndMessage) {
  make_guard();
  // Both fields get other values first, so the -1 read afterwards must come from the step.
  g_chars[kGuard].last_attacker = 3;
  g_chars[kGuard].message = 12;
  run_char_ai(kGuard);
  EXPECT_EQ(g_chars[kGuard].last_attacker, -1);
  EXPECT_EQ(g_chars[kGuard].message, -1);
}

// Who runs a regular step at which distance from the party.
struct reach_case {
  const char* name;
  int32_t dx;
  int16_t act_at_distance;
  int16_t steps;
};

class CreatureReach : public ScriptHosts, public ::testing::WithParamInterface<reach_case> {};

TEST_P(CreatureReach, RunsWithinSixteenTilesOrWithActAtDistance) {
  // The guard stands due east of the leader, so dx is the whole distance.
  make_guard(GetParam().dx, GetParam().act_at_distance);
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), GetParam().steps);
}

// A tile is 256 units, so sixteen tiles are 4096. The limit itself still counts as near; one unit
// more needs act_at_distance.
const reach_case kCreatureReach[] = {
    {"At4096", 4096, 0, 1},
    {"At4097", 4097, 0, 0},
    {"At4097ActingAtDistance", 4097, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Distances, CreatureReach, ::testing::ValuesIn(kCreatureReach),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptHosts, ConversationHoldsEverythingButTheDeadState) {
  make_guard();
  g_ui_state = kUiTalk;
  run_char_ai(kGuard);
  EXPECT_FALSE(run_char_script_state(kGuard, 110));
  EXPECT_TRUE(run_char_script_state(kGuard, 1));
  EXPECT_EQ(guard_count(kSteps), 0);
  // States 110 and 1 both count in events, so a total of 1 shows that 110 was turned down before
  // any of it ran.
  EXPECT_EQ(guard_count(kEvents), 1);
}

TEST_F(ScriptHosts, DazedOrStunnedCreatureSkipsItsStepOnlyInTownMode) {
  make_guard();
  g_chars[kGuard].statuses[37] = 2;
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), 0);
  // The status stays set, so the step that now runs is due to the change of mode alone.
  g_game_mode = kModeCombat;
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), 1);
}

TEST_F(ScriptHosts, AbsentCreaturesRunNothing) {
  make_guard();
  g_chars[kGuard].pos.level = 1;  // not on the party's level
  run_char_ai(kGuard);
  EXPECT_FALSE(run_char_script_state(kGuard, 110));
  g_chars[kGuard].pos.level = 0;
  g_game_mode = kModeOutdoors;  // creature slots are out of play outdoors
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), 0);
  EXPECT_EQ(guard_count(kEvents), 0);
  // Slot numbers that name no creature must be turned away before they index a table. The first
  // two calls have no result to compare; they need only return.
  run_char_ai(-1);
  run_char_ai(130);
  EXPECT_FALSE(run_char_script_state(500, 110));
}

TEST_F(ScriptHosts, CreaturesWithoutScriptOrRoomGetNone) {
  g_chars[kGuard].creature_type = 0;
  create_char_ai(kGuard);  // no script name
  EXPECT_EQ(g_char_scripts[kGuard], nullptr);
  // Slot 2 has a type and a good script name, so its health is what keeps the script from being
  // loaded.
  g_chars[2].creature_type = 0;
  g_chars[2].health = -1;  // a dead party member
  std::strcpy(g_chars[2].script_name, "guard");
  create_char_ai(2);
  EXPECT_EQ(g_char_scripts[2], nullptr);
  create_char_ai(-5);
  create_char_ai(130);
  // Slots out of range are dropped without a message here, unlike in the town and section loaders,
  // which log one.
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(ScriptHosts, MissingCreatureScriptStaysAndIsReportedOnce) {
  char_record& ch = g_chars[kGuard];
  place(ch, 1000, 1000);
  std::strcpy(ch.script_name, "nobody");
  create_char_ai(kGuard);
  // The script object stays in the table although its file could not be read. A section keeps none
  // in the same case.
  ASSERT_NE(g_char_scripts[kGuard], nullptr);
  EXPECT_EQ(ch.script_state, 2);
  run_char_ai(kGuard);
  // One line comes from the load and one from trying to run the script. The error flag keeps
  // further attempts from adding more.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "Failed to load script text (nobody.txt).",
                             "nobody.txt Error: Tried to run invalid creature script..",
                         }));
  EXPECT_EQ(g_char_scripts[kGuard]->error, 1);
}

TEST_F(ScriptHosts, ReloadingReplacesTheScriptAndStartsItAgain) {
  make_guard();
  run_char_ai(kGuard);
  // Loading over an existing script gives fresh variables: the step counted above is gone, and
  // inits is 1 rather than 2 because state 0 ran in a new object.
  create_char_ai(kGuard);
  EXPECT_EQ(guard_count(kInits), 1);
  EXPECT_EQ(guard_count(kSteps), 0);
  EXPECT_EQ(g_chars[kGuard].script_state, 2);
}

// One copy of a script file serves every creature that runs it; each keeps its own variables
// and its own error flag.
TEST_F(ScriptHosts, CreaturesOfOneScriptShareItButNotTheirVariables) {
  constexpr int16_t kOther = 11;
  make_guard();
  place(g_chars[kOther], 1000, 1000);
  std::strcpy(g_chars[kOther].script_name, "guard");
  create_char_ai(kOther);
  // Both pointers are taken before the guard's script is replaced further down. After that only
  // other may still be read.
  const script_object* mine = g_char_scripts[kGuard];
  const script_object* other = g_char_scripts[kOther];
  ASSERT_NE(other, nullptr);
  // Comparing the addresses shows that the token array is one shared copy and not two equal ones.
  EXPECT_EQ(other->tokens, mine->tokens);
  EXPECT_EQ(other->int_values[kInits], 1);
  run_char_ai(kGuard);
  run_char_ai(kGuard);
  EXPECT_EQ(guard_count(kSteps), 2);
  EXPECT_EQ(other->int_values[kSteps], 0);
  // The flag sits in the script object, not in the shared tokens, so it stops the guard alone and
  // the other creature's steps go from 0 to 1.
  g_char_scripts[kGuard]->error = 1;
  run_char_ai(kOther);
  EXPECT_EQ(other->int_values[kSteps], 1);
  // The first creature's script goes; the other's copy stays whole.
  create_char_ai(kGuard);
  run_char_ai(kOther);
  EXPECT_EQ(other->int_values[kSteps], 2);
  EXPECT_TRUE(log_lines().empty());
}

// Freeing the scripts (as entering a zone does) and a change of data folder make the next load
// read the file again.
TEST_F(ScriptHosts, ScriptFilesAreReadAgainAfterTheScriptsAreFreed) {
  make_guard();
  // Adding 10 tells the new text from the old: after the reload inits is 10, while a kept copy of
  // the first text would give 1.
  const std::string counting_by_ten =
      "begincreaturescript;\nvariables;\nint inits;\nbody;\n"
      "beginstate 0; inits = inits + 10; break;\nbeginstate 2; break;\n";
  write_data_file("Scripts/guard.txt", counting_by_ten);
  // Needed before the next load, which would otherwise take over the copy already read.
  free_all_scripts();
  make_guard();
  EXPECT_EQ(guard_count(kInits), 10);

  write_data_file("Other/Scripts/guard.txt", counting_script("begincreaturescript"));
  // Nothing is freed this time, so the change of folder alone must cause the new read. A copy kept
  // from the first folder would give 10 instead of 1.
  std::snprintf(g_data_folder, sizeof g_data_folder, "%s/Other/", data_dir().string().c_str());
  make_guard();
  EXPECT_EQ(guard_count(kInits), 1);
}

// A load that logged a message is not taken over unseen: every load logs it.
TEST_F(ScriptHosts, ScriptWhoseLoadLoggedIsReadEachTime) {
  // The third line gives a string a number as its start value. The loader reports it but still
  // delivers a script, as make_guard asserts.
  write_data_file("Scripts/guard.txt",
                  "begincreaturescript;\nvariables;\nstring s = 5;\nbody;\n"
                  "beginstate 0; break;\nbeginstate 2; break;\n");
  make_guard();
  make_guard();
  // Two loads give two equal lines; taking over a stored copy would have left out the second.
  EXPECT_EQ(log_lines(),
            std::vector<std::string>(2, "guard.txt internal error: Bad initialization in 3."));
}

TEST_F(ScriptHosts, ObjectRunsStateZeroThenStepsAndEvents) {
  make_lever();
  EXPECT_EQ(lever_count(kInits), 1);
  EXPECT_EQ(g_map_objects[kLever].script_state, 2);
  // Planted so that the step can be seen to clear it, as it does for creatures.
  g_map_objects[kLever].message = 100;
  run_object_ai(kLever);
  EXPECT_EQ(lever_count(kSteps), 1);
  EXPECT_EQ(g_map_objects[kLever].message, -1);
  EXPECT_TRUE(run_object_script_state(kLever, 100));
  EXPECT_EQ(lever_count(kEvents), 1);
  EXPECT_EQ(g_map_objects[kLever].script_state, 2);
  // A destroyed object keeps its script, so the counters can still be read, but neither steps nor
  // events run and both stay at 1.
  g_map_objects[kLever].destroyed = 1;
  run_object_ai(kLever);
  EXPECT_FALSE(run_object_script_state(kLever, 100));
  EXPECT_EQ(lever_count(kSteps), 1);
  EXPECT_EQ(lever_count(kEvents), 1);
}

class ObjectReach : public ScriptHosts, public ::testing::WithParamInterface<reach_case> {};

TEST_P(ObjectReach, RunsWithinEightTilesOrWithActAtDistance) {
  make_lever(GetParam().dx, GetParam().act_at_distance);
  run_object_ai(kLever);
  EXPECT_EQ(lever_count(kSteps), GetParam().steps);
}

// Objects reach half as far as creatures: eight tiles of 256 units are 2048, with the limit itself
// included.
const reach_case kObjectReach[] = {
    {"At2048", 2048, 0, 1},
    {"At2049", 2049, 0, 0},
    {"At2049ActingAtDistance", 2049, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Distances, ObjectReach, ::testing::ValuesIn(kObjectReach),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptHosts, TownScriptStartsAndRunsEventsWithItsStateRestored) {
  write_data_file("Scripts/square.txt", counting_script("beginzonescript"));
  std::strcpy(g_town.script_name, "square");
  // The script name comes from g_town and the owner from the argument, so the name has to be set
  // first.
  load_town_script(21);
  ASSERT_NE(g_town_script, nullptr);
  EXPECT_EQ(g_town_script->owner, 21);
  EXPECT_EQ(g_town_script->int_values[kInits], 1);
  // The regular state of a town is kept in the party record, not in the script. An event changes
  // it only for its own run, so it is 2 again afterwards.
  EXPECT_EQ(g_party.town_script_state, 2);
  EXPECT_TRUE(run_town_script_state(100));
  EXPECT_EQ(g_town_script->int_values[kEvents], 1);
  EXPECT_EQ(g_party.town_script_state, 2);
  EXPECT_FALSE(run_town_script_state(3));
}

TEST_F(ScriptHosts, TownWithoutScriptOrOutOfRangeLoadsNone) {
  write_data_file("Scripts/square.txt", counting_script("beginzonescript"));
  std::strcpy(g_town.script_name, "square");
  // The file exists and the name is good, so the number 180 alone is the reason for the refusal.
  load_town_script(180);
  EXPECT_EQ(g_town_script, nullptr);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Tried to load town script out of range."});
  // This name stands for having no script. The number 3 is in range, so here the name decides.
  std::strcpy(g_town.script_name, "NullZoneSc");
  load_town_script(3);
  EXPECT_EQ(g_town_script, nullptr);
  // With no script loaded an event reports false and does not follow the null pointer.
  EXPECT_FALSE(run_town_script_state(2));
}

TEST_F(ScriptHosts, SectionScriptsByWindowSlot) {
  write_data_file("Scripts/meadow.txt", counting_script("beginzonescript"));
  for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
  // The first argument counts in steps of three, so (1, 2) is slot 1 * 3 + 2 = 5. The script table
  // and the party's section states use the same index.
  outdoor_section_record& slot = g_outdoor_sections[1 * 3 + 2];
  slot.section_x = 3;
  slot.section_y = 4;
  std::strcpy(slot.script_name, "meadow");
  load_section_script(1, 2);
  script_object* script = g_section_scripts[1 * 3 + 2];
  ASSERT_NE(script, nullptr);
  // The owner is the section's number in the world and not its window slot: section_y * 9 +
  // section_x, here 39.
  EXPECT_EQ(script->owner, 4 * 9 + 3);
  EXPECT_EQ(g_party.section_script_state[5], 2);
  run_section_script(1, 2);
  EXPECT_EQ(script->int_values[kSteps], 1);
  EXPECT_TRUE(run_section_script_state(1, 2, 110));
  EXPECT_EQ(script->int_values[kEvents], 1);
  EXPECT_EQ(g_party.section_script_state[5], 2);

  load_section_script(0, 0);  // an empty window slot
  EXPECT_EQ(g_section_scripts[0], nullptr);
  load_section_script(3, 0);
  run_section_script(0, -1);
  // Each argument needs its own range check: 0 * 3 + 3 is 3, a slot of the window, so a check of
  // the index alone would let (0, 3) through.
  EXPECT_FALSE(run_section_script_state(0, 3, 1));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "Tried to load zone script out of range.",
                             "Tried to run zone script out of range.",
                             "Tried to run outdoor script out of range.",
                         }));
}

TEST_F(ScriptHosts, SectionKeepsNoScriptThatFailedToLoad) {
  for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
  g_outdoor_sections[0].section_x = 0;
  g_outdoor_sections[0].section_y = 0;
  std::strcpy(g_outdoor_sections[0].script_name, "missing");
  load_section_script(0, 0);
  // Unlike a creature, a section drops the script at once, so the only message is the one from the
  // load.
  EXPECT_EQ(g_section_scripts[0], nullptr);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Failed to load script text (missing.txt)."});
}

// ---- Zone changes ----

class ScriptsOnZoneChange : public qtest::ScriptWorld {
 protected:
  // Puts a small scenario on disk for enter_town to read. Town 5 has a script and a conversation
  // file, town 6 has neither, and the party starts outdoors at (200, 250).
  void SetUp() override {
    qtest::ScriptWorld::SetUp();
    qtest::use_blank_outdoors(0, 0);
    init_party_record();
    reset_party_record();
    for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    for (int16_t slot = 0; slot < 4; ++slot) {
      g_chars[slot].creature_type = 0;
      g_chars[slot].health = 20;
    }
    for (int t : {5, 6}) {
      town_record& town = scen_.town(t);
      std::snprintf(town.name, sizeof town.name, "Town %d", t);
      for (int i = 0; i < 4; ++i) {
        town.entrances[i] = {30, 30};
        // The exits lead back to the spot where the party starts, which lies in the sections
        // loaded below.
        town.exits[i] = {200, 250};
      }
    }
    std::strcpy(scen_.town(5).script_name, "square");
    std::strcpy(scen_.town(6).script_name, "NullZoneSc");
    // Town records changed after this call would not reach the files.
    scen_.write(data_dir());
    write_data_file("Scripts/square.txt", counting_script("beginzonescript"));
    write_data_file("Scripts/guard.txt", counting_script("begincreaturescript"));
    write_data_file("Scripts/lever.txt", counting_script("beginobjectscript"));
    write_data_file("Scripts/q3auxdialogue.txt",
                    "begintalkscript; begintalknode; tag = 900; text1 = \"Bye.\";");
    // A town's conversation file is named after its script with dlg added, so square leads to
    // squaredlg.txt.
    write_data_file("Scripts/squaredlg.txt",
                    "begintalkscript; begintalknode; tag = 1; text1 = \"Hello.\";");
    write_data_file("Scripts/textskills.txt", "begintextlibrary; 0 = \"Strength\";");
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(200, 250);
    move_party_outdoors(200, 250, 0);
  }
  void TearDown() override {
    free_all_scripts();
    free_section_scripts();
    qtest::ScriptWorld::TearDown();
  }
  qtest::ScenarioBuilder scen_;
};

TEST_F(ScriptsOnZoneChange, EnteringAnotherTownFreesEveryScriptOfTheLastOne) {
  enter_town(5, 0, 0);
  ASSERT_EQ(g_party.cur_zone, 5);
  ASSERT_NE(g_town_script, nullptr);
  EXPECT_EQ(g_party.town_script_state, 2);
  ASSERT_NE(g_aux_dialogue_script, nullptr);
  ASSERT_NE(g_town_dialogue_script, nullptr);
  // One node comes from each of the two conversation files.
  EXPECT_NE(g_dialogue_nodes[0], nullptr);
  EXPECT_NE(g_dialogue_nodes[1], nullptr);

  // Creature and object scripts and a text library are added by hand, so that each table checked
  // at the end had something to free.
  g_chars[20].creature_type = 0;
  g_chars[20].pos.level = 0;
  std::strcpy(g_chars[20].script_name, "guard");
  create_char_ai(20);
  g_map_objects[40].object_type = 0;
  g_map_objects[40].id = 1;
  std::strcpy(g_map_objects[40].script_name, "lever");
  create_object_ai(40);
  ASSERT_NE(g_char_scripts[20], nullptr);
  ASSERT_NE(g_object_scripts[40], nullptr);
  ASSERT_TRUE(load_text_library(3));

  // Town 6 has no script of its own, so whatever is still loaded afterwards must be left over from
  // town 5.
  enter_town(6, 0, 0);
  ASSERT_EQ(g_party.cur_zone, 6);
  EXPECT_EQ(g_town_script, nullptr);
  EXPECT_EQ(g_aux_dialogue_script, nullptr);
  EXPECT_EQ(g_town_dialogue_script, nullptr);
  for (script_object* script : g_char_scripts) EXPECT_EQ(script, nullptr);
  for (script_object* script : g_object_scripts) EXPECT_EQ(script, nullptr);
  for (dialogue_node* node : g_dialogue_nodes) EXPECT_EQ(node, nullptr);
  for (char** library : g_text_libraries) EXPECT_EQ(library, nullptr);
}

TEST_F(ScriptsOnZoneChange, LeavingTheTownRunsItsExitStateAsAnEvent) {
  enter_town(5, 0, 0);
  ASSERT_NE(g_town_script, nullptr);
  leave_town(0);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  // Going outdoors keeps the town script loaded, unlike entering another town, so its counters can
  // still be read.
  ASSERT_NE(g_town_script, nullptr);
  // Entering raised no event, so the single one counted is the exit state.
  EXPECT_EQ(g_town_script->int_values[kEvents], 1);
  EXPECT_EQ(g_party.town_script_state, 2);
}

// Back to the title frees every script, the one running the procedure too: its state ends
// there and it is deleted once its run is over (the sanitizers see any later read of it).
TEST_F(ScriptsOnZoneChange, AScriptThatFreesEveryScriptEndsItsStateThere) {
  // Both scripts get the same two statements. The first goes back to the title and frees the
  // scripts; the second would leave a mark in town_visible if it were reached.
  const char* after = " run_game_hardcode(13); run_game_hardcode(7); break;\n";
  // Both files replace those of the fixture and must be written before enter_town loads them.
  write_data_file("Scripts/square.txt",
                  std::string("beginzonescript;\nbody;\nbeginstate 0; break;\nbeginstate 100;") +
                      after);
  write_data_file("Scripts/squaredlg.txt",
                  std::string("begintalkscript;\nbegintalknode; tag = 1; text1 = \"Hello.\"; code =") +
                      after);
  for (const bool from_dialogue : {false, true}) {
    SCOPED_TRACE(from_dialogue ? "a conversation's code" : "the town's script");
    enter_town(5, 0, 0);
    ASSERT_NE(g_town_script, nullptr);
    ASSERT_NE(g_dialogue_nodes[1], nullptr);
    // Cleared in each round, so that a mark could only come from the second statement of this run.
    g_party.town_visible[76] = 0;
    if (from_dialogue) {
      run_dialogue_node(1);
    } else {
      EXPECT_TRUE(run_town_script_state(100));
    }
    EXPECT_EQ(g_game_mode, kModeTitle);
    // The tables are read again here, since a pointer saved before the run would now lead to a
    // deleted script.
    EXPECT_EQ(g_town_script, nullptr);
    EXPECT_EQ(g_dialogue_nodes[1], nullptr);
    // The statement after the procedure did not run (it would show town 76).
    EXPECT_EQ(g_party.town_visible[76], 0);
    // The round leaves the game at the title, and the next one has to enter the town from outdoors
    // again.
    g_game_mode = kModeOutdoors;
  }
}

}  // namespace
