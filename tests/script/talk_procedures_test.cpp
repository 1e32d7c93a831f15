// The text, conversation, caption, cutscene and story procedures run from small scripts: the
// log lines they write, the conversation state they change, which of them end the state, and
// their refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "encounters/energy_beams.h"
#include "procedure_test_support.h"
#include "script/dialogue.h"
#include "shell/camera.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "ui/screen_overlays.h"
#include "ui/encounter_window.h"
#include "ui/screens.h"
#include "ui/talk_window.h"
#include "world/visual_records.h"

namespace {

// Runs text, conversation, cutscene and story statements through run and checks what they leave
// behind. The table covers calls that show in the log and in how the state ends; the tests after
// it read the talk flags, effect records, cutscene fields and party data. Ending the state and
// flagging the script are separate results: opening a shop ends the state but leaves the error
// flag at 0. Much of this lives in globals that outlast a script, so the fixture clears effects,
// talk flags and cutscene mode around the tests.
class Talk : public qtest::ProcedureWorld {
 protected:
  void SetUp() override {
    qtest::ProcedureWorld::SetUp();
    for (effect_record& e : g_effects) reset_effect_record(e);
    clear_talk_flags();
    g_talk_ending = 0;
  }
  void TearDown() override {
    g_cutscene_mode = 0;
    for (effect_record& e : g_effects) reset_effect_record(e);
    qtest::ProcedureWorld::TearDown();
  }
};

struct log_case {
  const char* name;
  int16_t kind;
  const char* statements;
  // The whole log in order; an empty list means that nothing may be logged.
  std::vector<std::string> lines;
  bool goes_on;   // the state ran to its end
  bool flagged;   // the script's error flag is set
};

// GoogleTest finds this by the argument type when it prints a parameter. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const log_case& c, std::ostream* os) { *os << c.statements; }

class TalkLines : public Talk, public ::testing::WithParamInterface<log_case> {};

TEST_P(TalkLines, LogAndEnd) {
  const log_case& c = GetParam();
  // The name of the case picks the mode, so renaming a case with Outdoors in it changes what it
  // tests.
  if (std::strstr(c.name, "Outdoors") != nullptr) g_game_mode = kModeOutdoors;
  EXPECT_EQ(run(c.statements, c.kind), c.goes_on ? 1 : 0);
  EXPECT_EQ(log_lines(), c.lines);
  EXPECT_EQ(script_.error, c.flagged ? 1 : 0);
}

const log_case kLogCases[] = {
    {"PrintNum", kScriptTown, "print_num(5); print_num(-3);",
     {"Debug Value: 5", "Debug Value: -3"}, true, false},
    {"PrintNums", kScriptTown, "print_nums(1, 2, 3);", {"Debug Nums: 1 2 3 0"}, true, false},
    {"PrintStr", kScriptCreature, "print_str(\"The gate creaks.\");", {"The gate creaks."}, true,
     false},
    {"PrintBigStr", kScriptTown, "print_big_str(\"You owe \", 12, \" coins.\");",
     {"You owe 12 coins."}, true, false},
    {"AddStringOutOfRange", kScriptDialogue, "add_string(9);",
     {"t.txt Error: Procedure call error in line 2."}, false, true},
    {"RemoveStringZero", kScriptDialogue, "rs(0);",
     {"t.txt Error: Procedure call error in line 2."}, false, true},
    {"ClearStringsOutsideDialogue", kScriptCreature, "clear_strings();",
     {"t.txt Error: Dialogue-only procedure in line 2."}, false, true},
    {"AddStringOutsideDialogue", kScriptTown, "as(1);",
     {"t.txt Error: Dialogue-only procedure in line 2."}, false, true},
    {"BubbleInTownScript", kScriptTown, "create_text_bubble(\"Hm.\");",
     {"t.txt Error: Procedure call error in line 2."}, false, true},
    {"RunSpecialOutdoors", kScriptSection, "run_special(3);",
     {"Error: run_special called outdoors.", "t.txt Error: Procedure call error in line 2."},
     false, true},
    // Without a town dialogue no conversation opens, but the state ends all the same.
    {"TalkEndsTheState", kScriptCreature, "begin_talk_mode(4);",
     {"Talking Error: Dialogue script broken or absent."}, false, false},
    {"TalkNoExitEndsTheState", kScriptTown, "talk_no_exit(4);",
     {"Talking Error: Dialogue script broken or absent."}, false, false},
    {"ShopEndsTheState", kScriptTown, "begin_shop_mode(\"a\", \"b\", 3, 2, 0);", {}, false, false},
    {"SellEndsTheState", kScriptTown, "begin_sell_mode();", {}, false, false},
    {"TeleportListEndsTheState", kScriptTown, "run_teleport();", {}, false, false},
    {"UnknownHardcodeDoesNothing", kScriptTown, "run_game_hardcode(15);", {}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, TalkLines, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Talk, RunSpecialInATownEndsTheState) {
  EXPECT_EQ(run("run_special(3);", kScriptTown), 0);
  // In a town the call ends the state as a normal result; outdoors, as in the table, it flags the
  // script.
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Talk, PrintLocAndColouredLines) {
  // Built by hand because the location has to be filled in after tokenizing and before the state
  // runs, and run leaves no room for that.
  clear_script(script_);
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(script_,
                                   "beginzonescript; variables; location l; body; beginstate 0;\n"
                                   "print_loc(l); print_str_color(\"Beware!\", 1); break;",
                                   kScriptTown));
  script_.loc_value[0] = 3;
  script_.loc_value[1] = -4;
  init_message_log();
  run_statements(script_, find_script_state(script_, 0));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Debug location: 3 -4", "Beware!"}));
  // The log is a ring and g_log_next is the slot written next, so the newest line lies one before
  // it. Adding kLogLines first keeps the index from going below 0 when g_log_next is 0.
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], 1);
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 2) % kLogLines], 3);
}

TEST_F(Talk, AnswerLinesOfTheConversation) {
  EXPECT_EQ(run("add_string(1); as(8); add_string(3); remove_string(3);", kScriptDialogue), 1);
  // Answers count from 1 and flags from 0, so add_string(1) sets flag 0 and as(8) sets flag 7.
  // Answer 3 was added and removed again, which leaves flag 2 at 0.
  EXPECT_EQ(g_talk_flags[0], 1);
  EXPECT_EQ(g_talk_flags[7], 1);
  EXPECT_EQ(g_talk_flags[2], 0);
  // run does not touch the talk flags, so flags 0 and 7 are still set for this call to clear.
  run("cs();", kScriptDialogue);
  for (uint8_t flag : g_talk_flags) EXPECT_EQ(flag, 0);
}

TEST_F(Talk, EndOffersOnlyTheClosingAnswer) {
  // The picture comes first because end() ends the state, so a statement after it would not run.
  EXPECT_EQ(run("set_dialogue_pic(55); end();", kScriptDialogue), 0);
  EXPECT_EQ(g_talk_ending, 1);
  EXPECT_EQ(g_dialog_picture, 55);
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Talk, OneBubbleAtATimeOverItsOwner) {
  g_chars[kCreature].pos.x = 2000;
  g_chars[kCreature].pos.y = 3000;
  run("create_text_bubble(\"Halt!\"); create_text_bubble(\"Who goes there?\");");
  // The second bubble must take the place of the first, so one record with the later text is left.
  int bubbles = 0;
  for (const effect_record& e : g_effects) {
    if (e.kind != 1000) continue;
    ++bubbles;
    EXPECT_EQ(e.owner, kCreature);
    EXPECT_STREQ(e.text, "Who goes there?");
    EXPECT_EQ(e.lift, 30);
  }
  EXPECT_EQ(bubbles, 1);
  // An object's bubble hangs over who-number 1000 + its slot; none appear in combat.
  run("create_text_bubble(\"Click.\");", kScriptObject);
  g_game_mode = kModeCombat;
  run("create_text_bubble(\"Ouch.\");", kScriptObject);
  bubbles = 0;
  // The owner is 1040 here, so the creature's bubble, with owner 10, is not counted.
  for (const effect_record& e : g_effects)
    if (e.kind == 1000 && e.owner == 1000 + kObject) ++bubbles;
  EXPECT_EQ(bubbles, 1);
}

TEST_F(Talk, CutsceneModeAndLines) {
  // Set beforehand so that switching the cutscene on can be seen to clear it.
  g_cutscene_skip = 1;
  // The argument sets the mode and does not flip it: 257 gives 1, and 0 further down gives 0.
  run("toggle_cutscene(257); set_cutscene_text(1, 1, \"Rain falls.\");", kScriptTown);
  EXPECT_EQ(g_cutscene_mode, 1);
  EXPECT_EQ(g_cutscene_skip, 0);
  EXPECT_STREQ(g_cutscene_lines[1], "Rain falls.");
  run("toggle_cutscene(0); set_cutscene_text(7, 1, \"Nowhere.\");", kScriptTown);
  EXPECT_EQ(g_cutscene_mode, 0);
}

TEST_F(Talk, StoryEventsOfTheGame) {
  run("run_game_hardcode(3); run_game_hardcode(8);", kScriptTown);
  EXPECT_EQ(g_party.town_visible[70], 1);
  // Set by hand so that the 0 afterwards shows that the procedure cleared it.
  g_party.town_visible[56] = 1;
  run("run_game_hardcode(8);", kScriptTown);
  EXPECT_EQ(g_party.town_visible[56], 0);
}

TEST_F(Talk, EnergyBeamCheckCountsThePoweredSquares) {
  std::memset(g_energy_beam_maps, 0, sizeof g_energy_beam_maps);
  g_party.sdf[64][22] = 1;
  // A map is a flat array with rows of 64. The squares hold 1 and 3 but count once each, so
  // sdf[64][7] becomes 2 and not 4.
  g_energy_beam_maps[1][27 * 64 + 29] = 1;
  g_energy_beam_maps[1][30 * 64 + 38] = 3;
  run("run_game_hardcode(12);", kScriptTown);
  EXPECT_EQ(g_party.sdf[64][7], 2);
  EXPECT_EQ(g_party.sdf[64][20], 1);
  EXPECT_EQ(g_party.sdf[64][22], 0);
  EXPECT_EQ(g_party.sdf[64][23], 1);
  EXPECT_EQ(g_party.sdf[64][9], 0);
  // Two more squares bring the count to 4, and only then is sdf[64][9] set. The count starts
  // afresh in each run; adding to the stored 2 would give 6.
  g_energy_beam_maps[1][40 * 64 + 27] = 2;
  g_energy_beam_maps[1][39 * 64 + 38] = 1;
  run("run_game_hardcode(12);", kScriptTown);
  EXPECT_EQ(g_party.sdf[64][7], 4);
  EXPECT_EQ(g_party.sdf[64][9], 1);
}

}  // namespace
