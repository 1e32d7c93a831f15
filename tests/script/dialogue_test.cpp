// Dialogue scripts: reading talk nodes (and the reader's errors), running a node (lines, actions,
// code, the answers offered and the fallbacks), and loading a town's dialogue files.
#include "script/dialogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/script_hosts.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "script_test_support.h"
#include "ui/screens.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

// Tag 1 starts the talk (eight lines, introduced once per personality); state 1 offers five
// questions, two of them under a condition (one false); node 4 ends the talk, node 5 is
// reusable and leads to state 2, where nothing is offered.
const char kTalk[] = R"(begintalkscript;
int hits;
begintalknode;
  tag = 1; personality = 7; nextstate = 1; action = intro;
  text1 = "l1"; text2 = "l2"; text3 = "l3"; text4 = "l4";
  text5 = "l5"; text6 = "l6"; text7 = "l7"; text8 = "_quoted_";
begintalknode;
  state = 1; nextstate = 1; question = "_Always?_"; text1 = "always";
  code = hits = hits + 1; break;
begintalknode;
  state = 1; nextstate = 1; question = "Never"; condition = 2 > 3; text1 = "never";
begintalknode;
  state = 1; nextstate = 1; question = "True"; condition = 3 > 2; text1 = "true";
begintalknode;
  state = 1; nextstate = 1; question = "Bye"; action = end_talk; text1 = "bye";
begintalknode;
  state = 1; nextstate = 2; question = "Again"; action = reusable; text1 = "again";
)";

// The reader and the runner keep the conversation in globals, so the fixture puts those back to
// their idle values before each test. A test then reads a text, calls start() and follows answers
// with pick(), looking at the lines and buttons left behind after each step.
class Dialogue : public qtest::ScriptWorld {
 protected:
  void SetUp() override {
    qtest::ScriptWorld::SetUp();
    // The stuff-done flags live in the party record, so a fresh record keeps one test's flags from
    // choosing the lines of the next.
    init_party_record();
    reset_party_record();
    init_script(script_);
    g_talk_personality = -1;
    g_talk_ending = 0;
    g_talk_bubble = 0;
    std::memset(g_talk_asked, 0, sizeof g_talk_asked);
  }
  void TearDown() override {
    free_all_scripts();
    clear_script(script_);
    qtest::ScriptWorld::TearDown();
  }
  // Tokenizes and reads a dialogue text held in memory.
  bool read(const std::string& text) {
    // Clearing first lets one test read several texts in turn. A tokenizer failure is recorded as
    // a test failure but does not stop the parse that follows.
    clear_script(script_);
    init_script(script_);
    EXPECT_TRUE(qtest::tokenize_text(script_, text, kScriptDialogue));
    return parse_dialogue_script(script_);
  }
  // Starts a conversation at tag 1 as the conversation window does.
  void start(int16_t personality = 7) {
    g_talk_tag = 1;
    g_talk_personality = personality;
    g_talk_state = -1;
    for (int16_t& id : g_talk_text_ids) id = -1;
    run_dialogue_node(find_dialogue_node_by_tag());
  }
  // Moves to a node as the window does when an answer is picked.
  void pick(int16_t node) {
    if (g_dialogue_nodes[node]->actions[0] != kTalkReusable) g_talk_asked[node] = 1;
    for (int16_t& id : g_talk_text_ids) id = -1;
    run_dialogue_node(node);
  }
  static std::vector<std::string> lines() { return qtest::dialog_lines(); }
  // Gives each button that has text as "text->target". A target of 0 or more is a slot in
  // g_dialogue_nodes; the negative ones, -1 and -2, stand for answers that lead to no node.
  static std::vector<std::string> answers() {
    std::vector<std::string> out;
    for (int i = 0; i < kDialogLines; ++i)
      if (g_dialog_buttons[i][0])
        out.push_back(std::string(g_dialog_buttons[i]) + "->" + std::to_string(g_talk_targets[i]));
    return out;
  }
  // Nodes read from a text keep a pointer to this object and index its strings, so it has to stay
  // in place while they are in use.
  script_object script_{};
};

TEST_F(Dialogue, ReadsEveryFieldOfANode) {
  ASSERT_TRUE(read(kTalk));
  const dialogue_node* start = g_dialogue_nodes[0];
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->script, &script_);
  EXPECT_EQ(start->tag, 1);
  EXPECT_EQ(start->personality, 7);
  // A field the text does not set stays at -1, which is how a start node without a state or a
  // question is told from the others.
  EXPECT_EQ(start->state, -1);
  EXPECT_EQ(start->next_state, 1);
  EXPECT_EQ(start->actions[0], kTalkIntro);
  EXPECT_EQ(start->actions[1], -1);
  EXPECT_EQ(start->condition, -1);
  EXPECT_EQ(start->code, -1);
  EXPECT_EQ(start->question, -1);
  for (int i = 0; i < kTalkLines; ++i) EXPECT_GE(start->texts[i], 0) << i;
  // The string is stored with its underscores. They turn into quotation marks only when the line
  // is shown, as the introduction test sees with l7's neighbour.
  EXPECT_STREQ(script_.strings[start->texts[7]], "_quoted_");
  EXPECT_GT(g_dialogue_nodes[1]->code, 0);
  EXPECT_GT(g_dialogue_nodes[2]->condition, 0);
  // The text has six nodes, so slots 0 to 5 are filled in file order and slot 6 stays null.
  ASSERT_NE(g_dialogue_nodes[5], nullptr);
  EXPECT_EQ(g_dialogue_nodes[6], nullptr);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Dialogue, StartNodeShowsEightLinesAndOffersTheQuestionsOfItsState) {
  ASSERT_TRUE(read(kTalk));
  start();
  EXPECT_EQ(g_talk_node, 0);
  EXPECT_EQ(g_talk_state, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  // The false condition hides its question.
  EXPECT_EQ(answers(),
            (std::vector<std::string>{"\"Always?\"->1", "True->3", "Bye->4", "Again->5"}));
  for (const screen_rect& rect : g_dialog_button_rects) EXPECT_EQ(rect.right, -1);
  EXPECT_TRUE(log_lines().empty());
}

// "1 2" has no operator, yet the text reads without error: the condition is evaluated only when
// the answers are gathered. The fault is then logged and flags the script, and the question is
// offered all the same.
TEST_F(Dialogue, MalformedConditionStillOffersItsQuestionAndFlagsTheScript) {
  ASSERT_TRUE(read(R"(begintalkscript;
begintalknode; tag = 1; nextstate = 1;
begintalknode; state = 1; question = "Broken"; condition = 1 2;
begintalknode; state = 1; question = "Fine"; code = clear_strings(); break;
)"));
  start();
  EXPECT_EQ(answers(), (std::vector<std::string>{"Broken->1", "Fine->2"}));
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: Bad expression in line 3."});
  // Asked directly, the broken condition also counts as not failing, which matches its question
  // being offered above.
  g_talk_node = 1;
  EXPECT_FALSE(dialogue_node_condition_fails());
}

TEST_F(Dialogue, IntroductionShowsTheFirstFourLinesOnceAndTheLastFourAfterwards) {
  ASSERT_TRUE(read(kTalk));
  start(7);
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  // The same personality comes back, so the first four texts give way to the last four. The switch
  // depends on who is met: personality 8 gets the first four again just below.
  start(7);
  EXPECT_EQ(lines(), (std::vector<std::string>{"l5", "l6", "l7", "\"quoted\""}));
  start(8);  // someone else is met for the first time
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  start(-1);  // nobody to be introduced to: the first four lines
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  start(32000);  // beyond the introduction table: logged, shown as a first meeting
  EXPECT_EQ(lines(), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  EXPECT_EQ(log_lines().back(), "Error: Personality out of range.");
}

TEST_F(Dialogue, CodeRunsAndAskedQuestionsAreNotOfferedAgain) {
  ASSERT_TRUE(read(kTalk));
  start();
  pick(1);
  // The variable goes from 0 to exactly 1, so the node's code ran when it was picked and not when
  // its question was merely offered by start().
  EXPECT_EQ(script_.int_values[0], 1);
  EXPECT_EQ(lines(), std::vector<std::string>{"always"});
  EXPECT_EQ(answers(), (std::vector<std::string>{"True->3", "Bye->4", "Again->5"}));
}

TEST_F(Dialogue, ReusableNodeOffersItselfAndEmptyStateFallsBack) {
  ASSERT_TRUE(read(kTalk));
  start();
  // Picking node 5 moves the talk to state 2, but pick() does not mark it as asked because its
  // first action is reusable.
  pick(5);
  // State 2 offers nothing, so the questions of state 1 come back, this node's among them.
  EXPECT_EQ(g_talk_state, 1);
  EXPECT_EQ(answers(),
            (std::vector<std::string>{"\"Always?\"->1", "True->3", "Bye->4", "Again->5"}));
  // Node 3 is not reusable, so it drops out of the list it leads to, while node 5 stays.
  pick(3);
  EXPECT_EQ(answers(), (std::vector<std::string>{"\"Always?\"->1", "Bye->4", "Again->5"}));
}

TEST_F(Dialogue, EndingNodeOffersOnlyTheClose) {
  ASSERT_TRUE(read(kTalk));
  start(7);
  pick(4);
  // With a personality the close reads as the end of a conversation; with -1, below, it is a plain
  // OK. Both lead to -1, and the questions of state 1 are not offered even though some are still
  // unasked.
  EXPECT_EQ(answers(), std::vector<std::string>{"The conversation ends.->-1"});
  EXPECT_EQ(g_talk_targets[1], -2);
  // start() does not clear the ending, so it is put back by hand before the second talk.
  g_talk_ending = 0;
  start(-1);
  pick(4);
  EXPECT_EQ(answers(), std::vector<std::string>{"OK.->-1"});
}

TEST_F(Dialogue, NothingToOfferEndsAtTheStartOrReturnsToIt) {
  ASSERT_TRUE(read(R"(begintalkscript;
begintalknode; tag = 1; nextstate = 4; text1 = "hello";
begintalknode; tag = 2; nextstate = 4; text1 = "other";
)"));
  start();
  // The start node leads to state 4, which has no questions, and there is no earlier state to
  // return to. Going back to the start would only repeat this node, so the sole answer closes the
  // talk.
  EXPECT_EQ(answers(), std::vector<std::string>{"OK.->-2"});
  // From any other node the way back is offered. Its target is 0 because g_talk_tag is still 1 and
  // that tag belongs to node 0.
  pick(1);  // not the start node
  EXPECT_EQ(answers(), (std::vector<std::string>{"\"I have another question.\"->0",
                                                 "\"That's all for now. Thanks.\"->-2"}));
}

TEST_F(Dialogue, MissingStartNodeAndMissingNodes) {
  ASSERT_TRUE(read(R"(begintalkscript; begintalknode; state = 1; nextstate = 3; text1 = "x";)"));
  // No node has tag 44, so the lookup gives -1, and that same -1 becomes the target of the
  // "another question" answer below.
  g_talk_tag = 44;
  EXPECT_EQ(find_dialogue_node_by_tag(), -1);
  g_talk_state = 9;
  run_dialogue_node(0);
  // Nothing is offered, and the way back to the start leads to no node.
  EXPECT_EQ(answers(), (std::vector<std::string>{"\"I have another question.\"->-1",
                                                 "\"That's all for now. Thanks.\"->-2"}));
  // An empty slot, an index past the table and a negative index are each refused with one log
  // line, and the current node stays as it was.
  const int16_t before = g_talk_node;
  run_dialogue_node(1);  // an empty slot
  run_dialogue_node(600);
  run_dialogue_node(-1);
  EXPECT_EQ(g_talk_node, before);
  EXPECT_EQ(log_lines(), std::vector<std::string>(3, "Error: Dialogue node out of range."));
}

TEST_F(Dialogue, ConditionOfTheCurrentNode) {
  ASSERT_TRUE(read(kTalk));
  // Each pair is a node index and whether its condition should fail. A slot without a node counts
  // as failing, so it can never pass for an open question.
  const std::pair<int16_t, bool> cases[] = {
      {0, false},   // no condition
      {2, true},    // 2 > 3
      {3, false},   // 3 > 2
      {6, true},    // no node
      {600, true},  // beyond the table
      {-1, true},
  };
  for (const auto& [node, fails] : cases) {
    g_talk_node = node;
    EXPECT_EQ(dialogue_node_condition_fails(), fails) << node;
  }
}

// Actions that read and write stuff-done flags choose lines 1-2 or 3-4.
struct flag_action_case {
  const char* name;
  const char* action;
  uint8_t flag_before;
  std::vector<std::string> lines;
  uint8_t flag_after;
};

class FlagActions : public Dialogue, public ::testing::WithParamInterface<flag_action_case> {};

TEST_P(FlagActions, ChooseLinesAndWriteFlags) {
  const flag_action_case& c = GetParam();
  ASSERT_TRUE(
      read(std::string("begintalkscript; begintalknode; tag = 1; nextstate = 0; action = ") +
           c.action + "; text1 = \"a\"; text2 = \"b\"; text3 = \"c\"; text4 = \"d\";"));
  // The flag is set after reading and before start(), since reading a node does not carry out its
  // action.
  g_party.sdf[10][4] = c.flag_before;
  start();
  EXPECT_EQ(lines(), c.lines);
  EXPECT_EQ(g_party.sdf[10][4], c.flag_after);
}

// The first two numbers of an action pick the flag and the third is its value or limit. With the
// flag at 3, a limit of 2 is below it and gives c and d, while a limit of 3 is not and gives a and
// b. The set_sdf and pay rows choose no half, so all four lines appear.
const flag_action_case kFlagActions[] = {
    {"DepOnSdfBelow", "dep_on_sdf 10 4 2", 3, {"c", "d"}, 3},
    {"DepOnSdfNotBelow", "dep_on_sdf 10 4 3", 3, {"a", "b"}, 3},
    {"SetToOneFirstTime", "set_to_1 10 4", 0, {"a", "b"}, 1},
    {"SetToOneAgain", "set_to_1 10 4", 1, {"c", "d"}, 1},
    {"SetSdf", "set_sdf 10 4 9", 0, {"a", "b", "c", "d"}, 9},
    {"Pay", "pay 10 4 9", 0, {"a", "b", "c", "d"}, 0},
};
INSTANTIATE_TEST_SUITE_P(Actions, FlagActions, ::testing::ValuesIn(kFlagActions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogue, SpeechBubbleAndTextFlagsFromScripts) {
  ASSERT_TRUE(read(R"(begintalkscript; begintalknode; tag = 1; nextstate = 0;
    action = speech_bubble; text1 = "a"; text2 = "b";)"));
  start();
  EXPECT_EQ(g_talk_bubble, 1);
  // Cleared first so that the flags start from a known state; the calls with 8 and -1 must then
  // leave flags 0 and 1 untouched.
  clear_talk_flags();
  set_talk_choice_flag(1);
  set_talk_choice_flag(8);  // ignored
  clear_talk_choice_flag(-1);
  EXPECT_EQ(g_talk_flags[0], 0);
  EXPECT_EQ(g_talk_flags[1], 1);
}

TEST_F(Dialogue, LinesFromTheTextLibraries) {
  write_data_file("Scripts/textdlgspecs.txt", "begintextlibrary; 3 = \"spec _three_\";");
  write_data_file("Scripts/squaretxt.txt", "begintextlibrary; 12 = \"town twelve\";");
  std::strcpy(g_town.script_name, "square");
  ASSERT_TRUE(read("begintalkscript; begintalknode; tag = 1; nextstate = 0; text1 = \"own\";"));
  // Text ids carry their source: small ones are the script's own strings, 10012 is entry 12 of the
  // town's library and 20003 is entry 3 of the special one. The unfilled slot 999 adds no line at
  // all, not even an empty one.
  g_dialogue_nodes[0]->texts[1] = 10012;
  g_dialogue_nodes[0]->texts[2] = 20003;
  g_dialogue_nodes[0]->texts[3] = 999;  // a string slot the script has not filled
  start();
  EXPECT_EQ(lines(), (std::vector<std::string>{"own", "town twelve", "spec \"three\""}));
}

// Dialogue files that the reader refuses: the message, whether the script is flagged, and the
// nodes made before the fault.
struct read_error_case {
  const char* name;
  const char* text;
  const char* message;
  int16_t flagged;
  int nodes;
};

class DialogueReadErrors : public Dialogue,
                           public ::testing::WithParamInterface<read_error_case> {};

TEST_P(DialogueReadErrors, LogAndKeepTheNodesMadeSoFar) {
  const read_error_case& c = GetParam();
  EXPECT_FALSE(read(c.text));
  EXPECT_EQ(log_lines(), std::vector<std::string>{c.message});
  EXPECT_EQ(script_.error, c.flagged);
  int nodes = 0;
  // The reader does not undo its work on failure, so the node being read when the fault was found
  // is counted too.
  for (const dialogue_node* node : g_dialogue_nodes) nodes += node != nullptr;
  EXPECT_EQ(nodes, c.nodes);
}

const read_error_case kReadErrors[] = {
    {"BadHeader", "begintextlibrary; begintalknode;", "t.txt Error: Dialogue script bad header..",
     1, 0},
    {"MissingAssign", "begintalkscript;\nbegintalknode;\ntag 5;",
     "Dialogue script error: Missing = in line 3.", 1, 1},
    {"MissingNumber", "begintalkscript;\nbegintalknode;\ntag = \"five\";",
     "Dialogue script error: Missing number in line 3.", 1, 1},
    {"MissingString", "begintalkscript;\nbegintalknode;\ntext2 = 5;",
     "Dialogue script error: Missing string data in line 3.", 1, 1},
    {"ConditionWithoutEnd", "begintalkscript;\nbegintalknode;\ncondition = 1",
     "Dialogue script error: Missing ; in line 3.", 1, 1},
    {"CodeWithoutBreak", "begintalkscript;\nbegintalknode;\ncode = ;",
     "Dialogue script error: Missing matching break in line 3.", 1, 1},
    {"MissingSemicolon", "begintalkscript;\nbegintalknode;\ntag = 1\nstate = 2;",
     "Dialogue script error: Missing semicolon in line 4.", 0, 1},
    {"ImproperBlock", "begintalkscript;\nbegintalknode;\nbeginstate;",
     "Dialogue script error: Improper block definer in line 3.", 0, 1},
    {"ExtraHeader", "begintalkscript;\nbegintalknode;\nbegintalkscript;",
     "Dialogue script error: Extra begintalkscript in line 3.", 0, 1},
    {"OtherToken", "begintalkscript;\nbegintalknode;\n5;", "Dialogue script error:  in line 3.",
     0, 1},
};
INSTANTIATE_TEST_SUITE_P(Files, DialogueReadErrors, ::testing::ValuesIn(kReadErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// A loose number is refused once a node has begun, as the OtherToken row shows, but before the
// first node it is skipped.
TEST_F(Dialogue, EverythingBeforeTheFirstNodeIsPassedOverAndEmptyFilesHaveNoNodes) {
  EXPECT_TRUE(read("begintalkscript; tag = 5; 17; \"loose\";"));
  EXPECT_EQ(g_dialogue_nodes[0], nullptr);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Dialogue, SixHundredNodesAtMost) {
  std::string text = "begintalkscript;\n";
  for (int i = 0; i < 601; ++i) text += "begintalknode; tag = " + std::to_string(i) + ";\n";
  EXPECT_FALSE(read(text));
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "Dialogue script error: Too many dialogue nodes in line 602."});
  EXPECT_EQ(script_.error, 1);
  EXPECT_NE(g_dialogue_nodes[599], nullptr);
  EXPECT_EQ(g_dialogue_nodes[599]->tag, 599);
}

TEST_F(Dialogue, ZoneDialogueReadsTheSharedAndTheTownFiles) {
  write_data_file("Scripts/q3auxdialogue.txt",
                  "begintalkscript; begintalknode; tag = 900; text1 = \"shared\";");
  write_data_file("Scripts/squaredlg.txt",
                  "begintalkscript; begintalknode; tag = 1; text1 = \"own\";");
  std::strcpy(g_town.name, "Square");
  std::strcpy(g_town.script_name, "square");
  load_zone_dialogue();
  ASSERT_NE(g_aux_dialogue_script, nullptr);
  ASSERT_NE(g_town_dialogue_script, nullptr);
  EXPECT_EQ(g_aux_dialogue_script->owner, -1);
  ASSERT_NE(g_dialogue_nodes[0], nullptr);
  ASSERT_NE(g_dialogue_nodes[1], nullptr);
  // The shared file is read first and takes slot 0, and the town's nodes follow from the next free
  // slot.
  EXPECT_EQ(g_dialogue_nodes[0]->tag, 900);
  EXPECT_EQ(g_dialogue_nodes[1]->script, g_town_dialogue_script);
  EXPECT_TRUE(log_lines().empty());

  // A town without its own file keeps only the shared nodes; a town without a script none.
  std::strcpy(g_town.script_name, "lane");
  load_zone_dialogue();
  EXPECT_EQ(g_town_dialogue_script, nullptr);
  EXPECT_NE(g_dialogue_nodes[0], nullptr);
  EXPECT_EQ(g_dialogue_nodes[1], nullptr);
  std::strcpy(g_town.script_name, "NullZoneSc");
  load_zone_dialogue();
  EXPECT_EQ(g_aux_dialogue_script, nullptr);
  EXPECT_EQ(g_dialogue_nodes[0], nullptr);
  free_all_scripts();
}

TEST_F(Dialogue, SampleWorldDialoguesReadCleanly) {
  use_sample_data();
  for (const char* town : {"haven", "market"}) {
    std::strcpy(g_town.name, town);
    std::strcpy(g_town.script_name, town);
    load_zone_dialogue();
    ASSERT_NE(g_town_dialogue_script, nullptr) << town;
    EXPECT_EQ(g_town_dialogue_script->error, 0) << town;
    EXPECT_EQ(g_aux_dialogue_script->error, 0) << town;
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log_lines().empty()) << log_lines().front();
  free_all_scripts();
}

}  // namespace
