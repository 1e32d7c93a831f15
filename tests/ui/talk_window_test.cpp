/*
 * Drives the talk window from a small dialogue script that the fixture writes to disk and loads as
 * the town's own. A test starts a conversation with begin_talk_mode, answers by key code or by
 * mouse, and reads the outcome from shared globals: the UI state, the text lines, the answer
 * buttons, the script's variables and the message log. The script must be loaded, and the UI state
 * free, before a conversation can open. Clicks with the mouse also need a drawing pass first,
 * because that is what places the answer boxes.
 */
#include "ui/talk_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/dialogue.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "support/modal_window.h"
#include "ui/message_log.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kKeyReturn = 100;
constexpr int16_t kKeyEscape = 101;
// Answers are numbered from here in the order shown, so 201 takes the second one.
constexpr int16_t kFirstAnswer = 200;

// Tag 1 greets and offers three questions in state 1: one always, one only while flag (30, 1)
// is set, and a farewell; the first question's node counts in its code how often it was asked. Tag 2 speaks
// in a bubble; tag 3 has a failing condition; tag 4 offers one answer only.
const char kTownDialogue[] = R"(begintalkscript;
int asked;
begintalknode; tag = 1; nextstate = 1; text1 = "Well met."; text2 = "Ask away.";
begintalknode; state = 1; nextstate = 1; question = "The road?"; text1 = "North.";
  code = asked = asked + 1; break;
begintalknode; state = 1; nextstate = 1; question = "The secret?"; condition = get_flag(30, 1) == 1;
  text1 = "Hush.";
begintalknode; state = 1; nextstate = 1; question = "Farewell."; action = end_talk; text1 = "Go well.";
begintalknode; tag = 2; nextstate = 0; action = speech_bubble; text1 = "Spoken aloud.";
begintalknode; tag = 3; nextstate = 0; condition = 0; text1 = "Never.";
begintalknode; tag = 4; nextstate = 0; text1 = "Only this.";
)";

class TalkWindow : public qtest::ModalWindow {
 protected:
  void SetUp() override {
    ModalWindow::SetUp();
    init_folders();
    init_message_log();
    // The script's file name is built from this, "test" giving testdlg.txt, so it has to be set
    // before load_zone_dialogue runs.
    std::strcpy(g_town.script_name, "test");
    std::strcpy(g_town.name, "Testholm");
    write_data_file("Scripts/q3auxdialogue.txt", "begintalkscript;");
    write_data_file("Scripts/testdlg.txt", kTownDialogue);
    load_zone_dialogue();
    // Stops the set-up here if loading failed; the tests read through this pointer.
    ASSERT_NE(g_town_dialogue_script, nullptr);
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    put_person(20, 1, "Ama");  // the one the party talks to
    store_sdf(30, 1, 0);  // the secret question stays closed unless a test opens it
  }
  void TearDown() override {
    free_all_scripts();
    ModalWindow::TearDown();
  }
  static std::vector<std::string> lines() { return qtest::dialog_lines(); }
  static std::vector<std::string> answers() {
    std::vector<std::string> out;
    // Empty labels are unused buttons and are left out.
    for (const auto& label : g_dialog_buttons)
      if (label[0]) out.emplace_back(label);
    return out;
  }
  // Looks through the window slots, so it tells whether a window is really up, apart from what
  // g_ui_state says.
  static bool window_open() {
    for (int16_t slot = 0; slot < kWindowSlots; ++slot)
      if (g_window_kinds[slot] == kWinTalk) return true;
    return false;
  }
};

TEST_F(TalkWindow, AConversationFromGreetingToFarewell) {
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_EQ(g_ui_state, kUiTalk);
  EXPECT_TRUE(window_open());
  EXPECT_STREQ(g_talk_title, "Ama");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Well met.", "Ask away."}));
  EXPECT_EQ(answers(), (std::vector<std::string>{"The road?", "Farewell."}))
      << "the secret needs its flag";
  EXPECT_EQ(g_dialog_fade, 0);

  click_talk_window(kFirstAnswer, 0, 0);
  EXPECT_EQ(lines(), std::vector<std::string>{"North."});
  // Variable 0 is "asked", the first one the script declares; the node's code raised it from 0 to
  // 1.
  EXPECT_EQ(g_town_dialogue_script->int_values[0], 1) << "the node's code ran";
  EXPECT_EQ(std::string(g_talk_prev_lines[0]), "Well met.") << "the old lines fade out";
  EXPECT_EQ(answers(), std::vector<std::string>{"Farewell."}) << "a question taken is not offered";

  // Code 205 would be the sixth answer while one is on offer, so the click must change nothing.
  click_talk_window(kFirstAnswer + 5, 0, 0);  // no such answer
  EXPECT_EQ(g_ui_state, kUiTalk);
  click_talk_window(kFirstAnswer, 0, 0);
  EXPECT_EQ(lines(), std::vector<std::string>{"Go well."});
  // The farewell's end_talk action does not close the window at once: its text is shown with this
  // single answer, and taking that ends the talk.
  EXPECT_EQ(answers(), std::vector<std::string>{"The conversation ends."});
  click_talk_window(kFirstAnswer, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(TalkWindow, AConditionOpensAQuestionAndTheStartOffersAllAgain) {
  store_sdf(30, 1, 1);
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_EQ(answers(), (std::vector<std::string>{"The road?", "The secret?", "Farewell."}));
  click_talk_window(kFirstAnswer + 1, 0, 0);
  EXPECT_EQ(lines(), std::vector<std::string>{"Hush."});
  // Showing the start node again clears the record of questions already taken, so "The secret?"
  // comes back.
  show_talk_node(find_dialogue_node_by_tag());
  EXPECT_EQ(answers(), (std::vector<std::string>{"The road?", "The secret?", "Farewell."}))
      << "back at the start every question is offered again";
}

TEST_F(TalkWindow, EscapeEndsATalkAndCannotEndOneThatMustBeAnswered) {
  begin_talk_mode("Ama", 20, 7, 1, 0);
  click_talk_window(kKeyEscape, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_FALSE(window_open());

  begin_talk_mode("", -1, -1, 1, 1);
  EXPECT_STREQ(g_talk_title, "Special Encounter");
  click_talk_window(kKeyEscape, 0, 0);
  click_talk_window(kKeyReturn, 0, 0);
  EXPECT_EQ(g_ui_state, kUiTalk) << "two answers: the keys take neither";
  // Neither key could close this talk, so it is ended directly to free the UI for the next one.
  end_talk_mode();

  begin_talk_mode("", -1, -1, 4, 1);
  // Node 4 leads to no questions, so a lone "OK." is offered, and Return may take it because there
  // is nothing to choose between.
  EXPECT_EQ(answers(), std::vector<std::string>{"OK."});
  click_talk_window(kKeyReturn, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone) << "the only answer taken";
}

TEST_F(TalkWindow, RefusalsAndConversationsThatNeverOpen) {
  g_ui_state = kUiInventory;
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_EQ(g_ui_state, kUiInventory);
  // Freed again, since otherwise the refusals below would come from the inventory state and not
  // from the cause each step sets up.
  g_ui_state = kUiNone;

  begin_talk_mode("Ama", 20, 7, 9, 0);
  EXPECT_TRUE(logged("Error: No dialogue node with given tag."));
  begin_talk_mode("Ama", 20, 7, 3, 0);
  EXPECT_EQ(g_ui_state, kUiNone) << "the start node's condition fails";

  // Mode 16 is no mode of play (combat is mode 15 alone): no conversation opens in it.
  const int16_t mode = g_game_mode;
  g_game_mode = kModeCombat + 1;
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  g_game_mode = mode;

  // The script is loaded but marked as broken, which must be refused with a message naming its
  // file.
  g_town_dialogue_script->error = 1;
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_TRUE(logged("Talking Error: Dialogue script broken or absent (testdlg.txt)."));
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(TalkWindow, ALetterPromptGivesWayAndFreePlayFollows) {
  // Unlike the inventory state, this one does not block a conversation, and it does not come back
  // when the talk ends.
  g_ui_state = kUiAskLetter;
  begin_talk_mode("Ama", 20, 7, 1, 0);
  EXPECT_EQ(g_ui_state, kUiTalk);
  end_talk_mode();
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(TalkWindow, PortraitsByPersonality) {
  begin_talk_mode("Ama", 20, 420, 1, 0);
  EXPECT_EQ(g_dialog_picture, 268);
  end_talk_mode();
  begin_talk_mode("Ama", 20, 7, 1, 0);
  // -1 means no picture: personality 7 has none, while 420 gives picture 268.
  EXPECT_EQ(g_dialog_picture, -1);
}

TEST_F(TalkWindow, ASpokenNodeFloatsOverTheTalkerOnce) {
  begin_talk_mode("Ama", 20, 7, 2, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_FALSE(window_open());
  int captions = 0;
  for (const effect_record& e : g_effects)
    if (e.kind == 1006 && e.owner == 20) {
      ++captions;
      EXPECT_STREQ(e.text, "Spoken aloud.");
    }
  EXPECT_EQ(captions, 1);
  begin_talk_mode("Ama", 20, 7, 2, 0);
  captions = 0;
  for (const effect_record& e : g_effects) captions += e.kind == 1006 && e.owner == 20;
  EXPECT_EQ(captions, 1) << "the talker is still speaking";
}

TEST_F(TalkWindow, ClicksOnDrawnAnswersAndTheCloseBox) {
  begin_talk_mode("Ama", 20, 7, 1, 0);
  // Drawing fills g_dialog_button_rects, which the click is then tested against.
  draw_windows();
  const screen_rect farewell = g_dialog_button_rects[1];
  ASSERT_GE(farewell.right, 0);
  // Two answers are on offer, so the third box is unused and marked by a right edge of -1.
  EXPECT_EQ(g_dialog_button_rects[2].right, -1);
  click_talk_window(-1, static_cast<int16_t>(farewell.left + 5),
                    static_cast<int16_t>(farewell.top + 2));
  EXPECT_EQ(lines(), std::vector<std::string>{"Go well."});
  click_talk_window(-1, 640, 580);  // the close box
  EXPECT_EQ(g_ui_state, kUiNone);
}

}  // namespace
