// Dialogue scripts: the conversations of a town as data. A dialogue script is a list of talk
// nodes, each offered in one conversation state, holding up to eight text lines, the question
// that leads to it, an optional condition and code, and an action. On entering a town the
// shared and the town's own dialogue script are read into node records; the conversation
// window starts at a node found by its tag and runs a node for every answer picked. The
// conversation's shared state (current node and state, shown lines, answers) belongs to the
// conversation window (ui/screens.h); running a node fills it.
#pragma once

#include <cstdint>
#include <string>

struct script_object;

inline constexpr int kDialogueNodes = 600;
inline constexpr int kTalkLines = 8;
inline constexpr int kTalkActionWords = 5;

// Action codes (the first action word).
enum dialogue_action : int16_t {
  kTalkDepOnSdf = 1,
  kTalkSetSdf = 2,
  kTalkShop = 3,
  kTalkSetTo1 = 4,
  kTalkPay = 5,
  kTalkEnd = 6,
  kTalkIntro = 7,
  kTalkReusable = 8,
  kTalkSpeechBubble = 9,
};

// Text values of a node's lines: below 10000 a string slot of the node's own script, 10000..19999
// string (value % 10000) of the town's text library 99, 20000 and above of library 74.
inline constexpr int16_t kTalkTownText = 10000;
inline constexpr int16_t kTalkSpecText = 20000;

// One talk node; every field starts at -1. Held on the heap by g_dialogue_nodes.
struct dialogue_node {
  script_object* script;  // the dialogue script it came from: its texts, condition and code
  int16_t tag;            // a conversation can start here
  int16_t personality;
  int16_t state;       // the conversation state in which its question is offered
  int16_t next_state;  // the conversation state after it has run
  int32_t condition;   // token index of the condition expression
  int32_t code;        // token index of the code's first statement
  int16_t texts[kTalkLines];
  int16_t actions[kTalkActionWords];  // the action code and up to four numbers
  int16_t question;                   // string slot of the question
};

extern dialogue_node* g_dialogue_nodes[kDialogueNodes];
// Line i of the current node is shown only while its flag is set (the procedures add_string,
// remove_string and clear_strings reach them through the three functions below).
extern uint8_t g_talk_flags[kTalkLines];

// Deletes every node record and empties g_dialogue_nodes.
void free_dialogue_nodes();
// On entering a town: the nodes and the town's dialogue script are dropped, then the shared
// "q3auxdialogue.txt" and, when the file exists, the town's "<script name>dlg.txt" are read.
void load_zone_dialogue();
// The file of the current town's own dialogue, "<script name>dlg.txt"; empty for a town without
// a script.
std::string town_dialogue_file_name();
// Reads the talk nodes of a loaded dialogue script into the free slots of g_dialogue_nodes.
// False, after a log line, on the first malformed item; the nodes made so far stay.
bool parse_dialogue_script(script_object& script);
// The lowest node whose tag is the conversation's start tag; -1 when none.
int16_t find_dialogue_node_by_tag();
// For the current node: true when it is no node, or its condition evaluates to 0 or less; false
// without a condition, with a positive one, or when evaluating it failed.
bool dialogue_node_condition_fails();
// Runs a node: its action and code, then the shown lines and the answers offered.
void run_dialogue_node(int16_t index);
// The text flags: all cleared, or flag i (0..7; others ignored) cleared or set.
void clear_talk_flags();
void clear_talk_choice_flag(int16_t i);
void set_talk_choice_flag(int16_t i);
