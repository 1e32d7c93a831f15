// The flag, quest, coin, item, group and state procedures run from small scripts: their effect
// on the party record and the owners' records, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "world/scenario_file.h"

namespace {

// These tests read the answer of run as 1 when the state goes on to its end and 0 when a statement
// ended it early. A 0 alone is no failure: set_state gives it with script_.error still 0.
class Bookkeeping : public qtest::ProcedureWorld {};

TEST_F(Bookkeeping, FlagsKeepTheLowByte) {
  EXPECT_EQ(run("set_flag(4, 5, 300); sf(319, 29, 7); inc_flag(6, 1, 300); inc_flag(6, 2, -4);"),
            1);
  // set_flag stores the value modulo 256: 300 - 256 = 44.
  EXPECT_EQ(g_party.sdf[4][5], 44);
  EXPECT_EQ(g_party.sdf[319][29], 7);
  // inc_flag stops at the ends of the byte where set_flag wraps: from 0, adding 300 gives 255
  // rather than 44, and adding -4 gives 0 rather than 252.
  EXPECT_EQ(g_party.sdf[6][1], 255);
  EXPECT_EQ(g_party.sdf[6][2], 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Bookkeeping, ABadFlagEndsTheStateButTheScriptRunsAgain) {
  // Row 320 here and column 30 below are each one past (319, 29), the last cell, which the test
  // above writes.
  EXPECT_EQ(run("set_flag(320, 0, 1);"), 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: Bad SDF parameters in line 2."});
  // The state is given up but the script is not flagged, unlike the refusals in the table below,
  // which set error to 1.
  EXPECT_EQ(script_.error, 0);
  EXPECT_EQ(run("sf(0, 30, 1);"), 0);
  EXPECT_EQ(script_.error, 0);
}

struct refusal_case {
  const char* name;
  int16_t kind;
  const char* statement;
  const char* message;
};

class Refusals : public Bookkeeping, public ::testing::WithParamInterface<refusal_case> {};

// Each refusal is logged with the line, flags the script and ends the state.
TEST_P(Refusals, AreLoggedAndFlagged) {
  const refusal_case& c = GetParam();
  EXPECT_EQ(run(c.statement, c.kind), 0);
  // The whole log is compared, so a second line would fail the case too.
  EXPECT_EQ(log_lines(), std::vector<std::string>{c.message});
  EXPECT_EQ(script_.error, 1);
}

// Indexes 100 and -1 are outside the special items, and 10 is outside the memory cells. Cell 1 is
// a legal index, so its refusals come from the kind of script alone.
const refusal_case kRefusals[] = {
    {"SpecialItemOutOfRange", kScriptTown, "set_spec_item(100, 1);",
     "t.txt Error: Procedure call error in line 2."},
    {"SpecialItemBelowZero", kScriptTown, "set_spec_item(-1, 1);",
     "t.txt Error: Procedure call error in line 2."},
    {"MemoryCellOutOfRange", kScriptCreature, "set_memory_cell(10, 1);",
     "t.txt Error: Procedure call error in line 2."},
    {"MemoryCellInTownScript", kScriptTown, "set_memory_cell(1, 1);",
     "t.txt Error: Procedure call error in line 2."},
    {"MemoryCellInDialogue", kScriptDialogue, "set_memory_cell(1, 1);",
     "t.txt Error: Procedure call error in line 2."},
    {"DropItemInTownScript", kScriptTown, "drop_item(3);",
     "t.txt Error: Procedure call error in line 2."},
};

INSTANTIATE_TEST_SUITE_P(Table, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bookkeeping, MemoryCellsOfTheOwner) {
  run("set_memory_cell(3, -7); set_memory_cell(4, 12);");
  // A negative value leaves the cell at 0 without a message or an end of the state, as the 12
  // stored by the next statement shows.
  EXPECT_EQ(g_chars[kCreature].memory_cells[3], 0);
  EXPECT_EQ(g_chars[kCreature].memory_cells[4], 12);
  run("set_memory_cell(9, 5);", kScriptObject);
  EXPECT_EQ(g_map_objects[kObject].memory_cells[9], 5);
  // The same procedure picks the record by the kind of script, so the object's cell 9 must not
  // show up in the creature.
  EXPECT_EQ(g_chars[kCreature].memory_cells[9], 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Bookkeeping, SetStateEndsTheStateAndStoresTheOwnersState) {
  EXPECT_EQ(run("set_state(5);"), 0);
  EXPECT_EQ(g_chars[kCreature].script_state, 5);
  EXPECT_EQ(run("set_state(7);", kScriptObject), 0);
  EXPECT_EQ(g_map_objects[kObject].script_state, 7);
  EXPECT_EQ(run("set_state(9);", kScriptTown), 0);
  EXPECT_EQ(g_party.town_script_state, 9);
  EXPECT_EQ(script_.error, 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Bookkeeping, SectionStateByTheWindowSlotOfTheSection) {
  // No slot may match by accident, so all are emptied before slot 5 is filled.
  for (outdoor_section_record& section : g_outdoor_sections) section.section_x = -1;
  // Window slot column 1, row 2 (slot 5) holds section (4, 6), number 6 * 9 + 4.
  g_outdoor_sections[5].section_x = 4;
  g_outdoor_sections[5].section_y = 6;
  clear_script(script_);
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(
      script_, "beginzonescript; body; beginstate 0; set_state(3); break;", kScriptSection));
  // The owner of a section script is the section number, 6 * 9 + 4 = 58, and the procedure has to
  // find the window slot holding that section.
  script_.owner = 58;
  run_statements(script_, find_script_state(script_, 0));
  EXPECT_EQ(g_party.section_script_state[5], 3);
  // A section outside the window has no state to change.
  script_.owner = 3;
  run_statements(script_, find_script_state(script_, 0));
  EXPECT_EQ(g_party.section_script_state[5], 3);
}

TEST_F(Bookkeeping, SetStateBelowTwoIsRefusedAndTheStateGoesOn) {
  // A state other than 1 is set first, so that a wrongly stored value would show.
  g_chars[kCreature].script_state = 4;
  EXPECT_EQ(run("set_state(1);"), 1);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Error: Can't use set_state with value below 2."});
  EXPECT_EQ(g_chars[kCreature].script_state, 4);
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Bookkeeping, QuestMarksByTownAndTheirRemoval) {
  run("mark_quest_town(2, 7); mark_quest_dest(50, 60, 1, 8); mark_quest_town(200, 9);",
      kScriptTown);
  // mark_quest_town finds the square from the town number, while mark_quest_dest is given it
  // outright.
  EXPECT_EQ(g_party.quest_mark_locs[0].x, 343);
  EXPECT_EQ(g_party.quest_mark_locs[0].y, 372);
  EXPECT_EQ(g_party.quest_mark_kinds[0], 0);
  EXPECT_EQ(g_party.quest_mark_quests[0], 7);
  EXPECT_EQ(g_party.quest_mark_locs[1].x, 50);
  EXPECT_EQ(g_party.quest_mark_quests[1], 8);
  // Town 200 adds no mark, so the third entry stays empty.
  EXPECT_EQ(g_party.quest_mark_locs[2].x, 0);
  // Only the mark of that square and quest is cleared; its kind and quest stay.
  run("remove_quest_mark(343, 372, 8); remove_quest_mark(50, 60, 8);", kScriptTown);
  // The first removal names the right square but quest 8, while this mark belongs to quest 7. The
  // second matches both and clears the location.
  EXPECT_EQ(g_party.quest_mark_locs[0].x, 343);
  EXPECT_EQ(g_party.quest_mark_locs[1].x, 0);
  EXPECT_EQ(g_party.quest_mark_locs[1].y, 0);
  EXPECT_EQ(g_party.quest_mark_quests[1], 8);
}

TEST_F(Bookkeeping, CoinsReputationCrimeAndTownVisibility) {
  g_party.coins = 100;
  g_party.reputation = 3;
  // Towns 200 and -1 are passed over silently: the state goes on and the log below holds only the
  // coin and reputation lines.
  run("change_coins(-30); change_reputation(4); change_crime_level(5, 2);"
      "set_town_visibility(70, 1); set_town_visibility(200, 1); set_town_visibility(-1, 1);",
      kScriptTown);
  EXPECT_EQ(g_party.coins, 70);
  EXPECT_EQ(g_party.reputation, 7);
  EXPECT_EQ(g_party.town_crime[5], 2);
  EXPECT_EQ(g_party.town_visible[70], 1);
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"You lose 30 coins.", "Your reputation has improved!"}));
}

TEST_F(Bookkeeping, AcceptedWithoutEffect) {
  // A refusal in any of the five calls would end the state and give 0, so the 1 shows that each
  // was accepted.
  EXPECT_EQ(run("set_crime_tolerance(3); anama_process(1); change_party_skill_pts(5);"
                "remove_char_from_party(0); add_range_to_group(10, 5, 2);"),
            1);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(script_.error, 0);
}

}  // namespace
