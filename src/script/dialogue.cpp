// Dialogue scripts: the reader of talk nodes and the running of one node. A node keeps token
// indexes into its script for its condition and code, and string slots for its texts, so the
// script object lives as long as its nodes (the script hosts free both together).
#include "script/dialogue.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "script/interpreter.h"
#include "script/keyword_tables.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "ui/message_log.h"
#include "ui/screens.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"

// The table owns its nodes, and a null entry is a free slot. The slot number is a node's identity
// in g_talk_node, g_talk_asked and g_talk_targets, so a node must not move while a conversation
// uses it.
dialogue_node* g_dialogue_nodes[kDialogueNodes];
// One flag per text line. A line whose flag is clear when run_dialogue_node() builds the screen is
// left blank.
uint8_t g_talk_flags[kTalkLines];

// The loops below index these arrays, which are declared elsewhere, with this file's constants.
// The asserts stop the build if a size changes on one side only.
static_assert(sizeof g_talk_asked == kDialogueNodes);
static_assert(kDialogLines == kTalkLines);
static_assert(kDialogTextBytes == kTextStringBytes);

namespace {

constexpr int16_t kBlockBreak = block_keyword("break");
constexpr int16_t kBlockTalkScript = block_keyword("begintalkscript");
constexpr int16_t kBlockTalkNode = block_keyword("begintalknode");
constexpr int16_t kFieldPersonality = block_keyword("personality");
constexpr int16_t kFieldState = block_keyword("state");
constexpr int16_t kFieldNextState = block_keyword("nextstate");
constexpr int16_t kFieldCondition = block_keyword("condition");
constexpr int16_t kFieldText1 = block_keyword("text1");
constexpr int16_t kFieldText8 = block_keyword("text8");
constexpr int16_t kFieldAction = block_keyword("action");
constexpr int16_t kFieldQuestion = block_keyword("question");
constexpr int16_t kFieldCode = block_keyword("code");
constexpr int16_t kFieldTag = block_keyword("tag");
// The field keywords run from personality to tag; the dialogue keywords from begintalkscript.
static_assert(kBlockTalkNode == kBlockTalkScript + 1 && kFieldPersonality == kBlockTalkNode + 1);
// Contiguous text keywords let read_field() turn a keyword into a line index by subtraction: text3
// gives 2.
static_assert(kFieldText8 == kFieldText1 + kTalkLines - 1 && kFieldTag > kFieldCode);
static_assert(kBlockBreak >= 0 && kFieldState >= 0 && kFieldNextState >= 0 &&
              kFieldCondition >= 0 && kFieldAction >= 0 && kFieldQuestion >= 0);

constexpr char kAuxDialogueFile[] = "q3auxdialogue.txt";
constexpr char kTownDialogueSuffix[] = "dlg.txt";
constexpr int16_t kTownTextLibrary = 99;
constexpr int16_t kSpecTextLibrary = 74;
// Kept apart from -1, which run_dialogue_node() puts in answer slots that lead nowhere.
constexpr int16_t kEndConversation = -2;

// "<text><line>." with kind 0; flagging errors also mark the script.
bool read_error(script_object& script, const char* text, int16_t line, bool flag) {
  add_log_message_num(text, "", "", "", line, ".");
  // A marked script is refused by parse_dialogue_script() if it is handed in again.
  if (flag) script.error = 1;
  return false;
}

// Slot 0 and token 0 are valid, so the fields are set to -1 to mean absent. An action word of -1
// falls to the default case of run_action().
dialogue_node* new_node(script_object& script) {
  dialogue_node* node = new (std::nothrow) dialogue_node;
  if (node == nullptr) return nullptr;
  node->script = &script;
  node->tag = node->personality = node->state = node->next_state = -1;
  node->condition = node->code = -1;
  for (int16_t& text : node->texts) text = -1;
  for (int16_t& word : node->actions) word = -1;
  node->question = -1;
  return node;
}

// The script's string literal in slot, or null.
const char* script_string(const script_object& script, int32_t slot) {
  if (slot < 0 || slot >= kScriptStrings) return nullptr;
  return script.strings[slot];
}

// The text of a line or question value into out (kTextStringBytes), quotes for underscores.
void fetch_text(const dialogue_node& node, int16_t value, char* out) {
  // Starts out empty, so a value that names no string yields a blank line and not old text.
  out[0] = 0;
  if (value >= kTalkSpecText) {
    get_text_string(kSpecTextLibrary, value % kTalkTownText, out);
    return;
  }
  // A value below this bound is a string slot of the node's own script. From it upwards the
  // remainder is the index in a text library: kTalkTownText + 7 asks for string 7 of the town
  // library.
  if (value >= kTalkTownText) {
    get_text_string(kTownTextLibrary, value % kTalkTownText, out);
    return;
  }
  const char* text = script_string(*node.script, value);
  if (text != nullptr) copy_text_with_quotes(text, out);
}

// Both ends are included and counted from 0, so 2 and 3 mean the lines text3 and text4.
void set_flags(int first, int last, uint8_t value) {
  for (int i = first; i <= last; ++i) g_talk_flags[i] = value;
}

// The bit of personality p in the party's talk bits: whether the introduction has been seen.
// False (and nothing stored) for a personality beyond the table.
bool intro_bit(int16_t p, bool set) {
  // Each group of 20 personalities takes 3 bytes, leaving the top 4 bits of the third unused.
  // Personality 39 is number 19 of group 1: byte 1 * 3 + 19 / 8 = 5, bit 19 % 8 = 3, mask 8. A
  // negative p must be kept out by the caller.
  const int byte = (p / 20) * 3 + (p % 20) / 8;
  const uint8_t mask = static_cast<uint8_t>(1u << ((p % 20) % 8));
  if (byte >= static_cast<int>(sizeof g_party.talk_bits)) {
    add_log_message("Error: Personality out of range.", kLogRefusal);
    return false;
  }
  // Read before the bit is set, so one call both answers and records the meeting.
  const bool was = (g_party.talk_bits[byte] & mask) != 0;
  if (set) g_party.talk_bits[byte] |= mask;
  return was;
}

void run_action(const dialogue_node& node) {
  // Words the script left out are -1.
  const int16_t x = node.actions[1];
  const int16_t y = node.actions[2];
  const int16_t z = node.actions[3];
  switch (node.actions[0]) {
    case kTalkDepOnSdf:
      // All eight flags are dropped first, so at most two lines show. With z = 2, a stored value
      // of 3 picks text3 and text4, while 2 picks text1 and text2.
      clear_talk_flags();
      if (z < get_sdf(x, y))
        set_flags(2, 3, 1);
      else
        set_flags(0, 1, 1);
      break;
    case kTalkSetSdf:
      store_sdf(x, y, static_cast<uint8_t>(z));
      break;
    case kTalkShop:
    case kTalkEnd:
      // Makes run_dialogue_node() offer a closing answer in place of questions.
      g_talk_ending = 1;
      break;
    case kTalkSetTo1:
      clear_talk_flags();
      // The old value is tested before 1 is stored; storing first would make the first visit look
      // like a later one.
      if (get_sdf(x, y) != 0)
        set_flags(2, 3, 1);
      else
        set_flags(0, 1, 1);
      store_sdf(x, y, 1);
      break;
    case kTalkIntro: {
      const int16_t p = g_talk_personality;
      // A second meeting shows lines 5..8, the first lines 1..4.
      if (p >= 0 && intro_bit(p, true))
        set_flags(0, 3, 0);
      else
        set_flags(4, 7, 0);
      break;
    }
    case kTalkSpeechBubble:
      g_talk_bubble = 1;
      break;
    default:  // pay, reusable and unknown codes do nothing here
      break;
  }
}

// Whether node n's question is offered in state: see run_dialogue_node.
bool offers_question(int16_t n, int16_t current, bool current_reusable, int16_t state) {
  const dialogue_node* node = g_dialogue_nodes[n];
  // The node being run does not offer its own question again unless its action is kTalkReusable.
  if (node == nullptr || (n == current && !current_reusable)) return false;
  // A node with a state of 0 or less is not offered as an answer, and neither is one already
  // marked as asked.
  if (state <= 0 || node->state != state || g_talk_asked[n]) return false;
  const char* question = script_string(*node->script, node->question);
  if (question == nullptr || question[0] == 0) return false;
  if (node->condition < 0) return true;
  int16_t value = 0;
  int32_t next = 0;
  // A condition that cannot be evaluated still offers the question.
  return !eval_expression(*node->script, node->condition, value, next) || value != 0;
}

// Fills the answers with the questions offered in state; how many.
int gather_answers(int16_t current, bool current_reusable, int16_t state) {
  int count = 0;
  // Lower slots come first, and the search stops once the eight answers are filled, so later nodes
  // may go unseen.
  for (int16_t n = 0; n < kDialogueNodes && count < kTalkLines; ++n) {
    if (!offers_question(n, current, current_reusable, state)) continue;
    // The node may have gone while its condition ran.
    const dialogue_node* node = g_dialogue_nodes[n];
    if (node == nullptr) continue;
    // A question too long for the button is cut to fit, with its terminator kept.
    std::snprintf(g_dialog_buttons[count], kDialogTextBytes, "%s",
                  script_string(*node->script, node->question));
    g_talk_targets[count] = n;
    ++count;
  }
  return count;
}

void set_answer(int i, const char* text, int16_t target) {
  std::snprintf(g_dialog_buttons[i], kDialogTextBytes, "%s", text);
  g_talk_targets[i] = target;
}

// Reads "<keyword> = <item>" at i (a field keyword of the open node); on success i is the
// token that must be the item's ";".
bool read_field(script_object& s, dialogue_node& node, int16_t field, int32_t& i) {
  const script_token* t = s.tokens;
  const int32_t end = s.token_count;
  // Reads past the last token as unused, so a line cut off by the end of the script takes the
  // normal error paths.
  auto at = [&](int32_t k) -> const script_token& {
    static const script_token none = {kTokenUnused, -1, 0};
    return k < end ? t[k] : none;
  };
  if (at(i + 1).type != kTokenAssign)
    return read_error(s, "Dialogue script error: Missing = in line ", at(i + 1).line, true);
  const int32_t item = i + 2;
  const script_token& value = at(item);
  if (field == kFieldPersonality || field == kFieldState || field == kFieldNextState ||
      field == kFieldTag) {
    if (value.type != kTokenNumber)
      return read_error(s, "Dialogue script error: Missing number in line ", value.line, true);
    int16_t& target = field == kFieldPersonality ? node.personality
                      : field == kFieldState     ? node.state
                      : field == kFieldNextState ? node.next_state
                                                 : node.tag;
    target = value.value;
    i = item + 1;
    return true;
  }
  if ((field >= kFieldText1 && field <= kFieldText8) || field == kFieldQuestion) {
    if (value.type != kTokenString)
      return read_error(s, "Dialogue script error: Missing string data in line ", value.line,
                        true);
    if (field == kFieldQuestion)
      node.question = value.value;
    else
      node.texts[field - kFieldText1] = value.value;
    i = item + 1;
    return true;
  }
  if (field == kFieldAction) {
    // Takes consecutive numbers up to the size of the array. Three numbers leave actions[3] at -1;
    // a number too many stays unread and the caller reports a missing semicolon there.
    int k = 0;
    i = item;
    for (; k < kTalkActionWords && at(i).type == kTokenNumber; ++k, ++i)
      node.actions[k] = at(i).value;
    return true;
  }
  if (field == kFieldCondition) {
    // Only the token index is kept. The expression is evaluated each time the node is considered,
    // so its answer can change during a conversation.
    node.condition = item;
    for (i = item; i < end && t[i].type != kTokenUnused; ++i)
      if (t[i].type == kTokenSemicolon) return true;
    return read_error(s, "Dialogue script error: Missing ; in line ", at(item).line, true);
  }
  // code: the statements up to and including "break", after which the ";" follows.
  node.code = item;
  // Semicolons inside the code are passed over, and the first "break" ends it whatever surrounds
  // it. i moves beyond that word because the caller expects the field's closing semicolon next.
  for (i = item; i < end && t[i].type != kTokenUnused; ++i) {
    if (t[i].type == kTokenBlock && t[i].value == kBlockBreak) {
      ++i;
      return true;
    }
  }
  return read_error(s, "Dialogue script error: Missing matching break in line ", at(item).line,
                    true);
}

// Reads one dialogue script into the nodes; a fresh holder object, loaded when the file exists.
void load_dialogue_into(script_object*& holder, const char* name) {
  // Nodes read from the old script point into it, so they must be gone before this call;
  // load_zone_dialogue() frees them first.
  free_script(holder);
  holder = new_script();
  if (holder == nullptr) {
    add_log_message("Error: Couldn't create a zone dialogue script.", kLogRefusal);
    return;
  }
  holder->owner = -1;
  load_script(*holder, name, kScriptDialogue);
  // Makes its own check of the error mark, kind and tokens, so the outcome of the load is not
  // tested here.
  parse_dialogue_script(*holder);
}

}  // namespace

void free_dialogue_nodes() {
  for (dialogue_node*& node : g_dialogue_nodes) {
    delete node;
    // Null is what marks a slot as free and tells run_dialogue_node() that its node has gone.
    node = nullptr;
  }
}

bool parse_dialogue_script(script_object& s) {
  if (s.error) return false;
  // The count test protects the reads of the first two tokens below.
  if (s.kind != kScriptDialogue || s.tokens == nullptr || s.token_count < 2) {
    add_log_message_num_kind(s.name, " Error: Tried to process invalid dialogue script.", "", "",
                             -1, ".", kLogRefusal);
    s.error = 1;
    return false;
  }
  const script_token* t = s.tokens;
  if (t[0].type != kTokenBlock || t[0].value != kBlockTalkScript ||
      t[1].type != kTokenSemicolon) {
    add_log_message_num_kind(s.name, " Error: Dialogue script bad header.", "", "", -1, ".",
                             kLogRefusal);
    s.error = 1;
    return false;
  }
  int32_t i = 2;
  // Whatever stands between the header and the first begintalknode is skipped unread. A script
  // without nodes is accepted.
  while (i < s.token_count &&
         !(t[i].type == kTokenBlock && t[i].value == kBlockTalkNode)) {
    if (t[i].type == kTokenUnused) return true;
    ++i;
  }
  // Field lines fill the node opened last; until there is one they are an error.
  dialogue_node* open = nullptr;
  while (i < s.token_count) {
    const script_token& token = t[i];
    if (token.type == kTokenUnused) return true;
    if (token.type == kTokenSemicolon) {
      ++i;
      continue;
    }
    if (token.type != kTokenBlock)
      return read_error(s, "Dialogue script error:  in line ", token.line, false);
    const int16_t word = token.value;
    if (word == kBlockTalkNode) {
      // Takes the lowest free slot, so two scripts can share the table and the one read first gets
      // the lower numbers.
      int16_t slot = 0;
      while (slot < kDialogueNodes && g_dialogue_nodes[slot] != nullptr) ++slot;
      if (slot == kDialogueNodes)
        return read_error(s, "Dialogue script error: Too many dialogue nodes in line ",
                          token.line, true);
      open = new_node(s);
      if (open == nullptr) {
        add_log_message("Error: Couldn't create a zone dialogue script.", kLogRefusal);
        s.error = 1;
        return false;
      }
      // Stored before its fields are read. If a later line fails, the node stays in the table with
      // what it has so far, and free_dialogue_nodes() still deletes it.
      g_dialogue_nodes[slot] = open;
      ++i;
    } else if (word == kBlockTalkScript) {
      return read_error(s, "Dialogue script error: Extra begintalkscript in line ", token.line,
                        false);
    } else if (word < kBlockTalkScript || word > kFieldTag) {
      return read_error(s, "Dialogue script error: Improper block definer in line ", token.line,
                        false);
    } else if (open == nullptr) {
      return read_error(s, "Dialogue script error: No dialogue node selected in line ",
                        token.line, true);
    } else if (!read_field(s, *open, word, i)) {
      return false;
    }
    if (i >= s.token_count || t[i].type != kTokenSemicolon) {
      // Past the end there is no token to name, so the line of the last one is reported.
      const int16_t line = i < s.token_count ? t[i].line : t[s.token_count - 1].line;
      return read_error(s, "Dialogue script error: Missing semicolon in line ", line, false);
    }
    ++i;
  }
  return true;
}

void load_zone_dialogue() {
  // Nodes hold pointers to the scripts, so they go before the scripts do.
  free_dialogue_nodes();
  free_script(g_town_dialogue_script);
  g_town_dialogue_script = nullptr;
  free_script(g_aux_dialogue_script);
  g_aux_dialogue_script = nullptr;
  const std::string name = town_dialogue_file_name();
  // Without a town script name neither file is loaded, the auxiliary one included.
  if (name.empty()) return;
  // Read first into the empty table, so its nodes come before the town's in the question order and
  // in the tag search.
  load_dialogue_into(g_aux_dialogue_script, kAuxDialogueFile);
  if (script_file_exists(name.c_str())) load_dialogue_into(g_town_dialogue_script, name.c_str());
}

std::string town_dialogue_file_name() {
  if (g_town.name[0] == 0 ||
      std::strncmp(g_town.script_name, kNoZoneScript, sizeof g_town.script_name) == 0)
    return {};
  // The bounded length allows a name that fills its array without a terminator. A script name of
  // "t1mill" gives "t1milldlg.txt".
  const size_t length = strnlen(g_town.script_name, sizeof g_town.script_name);
  return std::string(g_town.script_name, length) + kTownDialogueSuffix;
}

int16_t find_dialogue_node_by_tag() {
  // If several nodes share the tag, the lowest slot wins.
  for (int16_t n = 0; n < kDialogueNodes; ++n)
    if (g_dialogue_nodes[n] != nullptr && g_dialogue_nodes[n]->tag == g_talk_tag) return n;
  return -1;
}

bool dialogue_node_condition_fails() {
  if (g_talk_node < 0 || g_talk_node >= kDialogueNodes) return true;
  const dialogue_node* node = g_dialogue_nodes[g_talk_node];
  if (node == nullptr) return true;
  if (node->condition < 0) return false;
  int16_t value = 0;
  int32_t next = 0;
  // A condition that cannot be evaluated does not count as failed, in line with offers_question().
  if (!eval_expression(*node->script, node->condition, value, next)) return false;
  // The value must be above 0 to pass.
  return value <= 0;
}

void run_dialogue_node(int16_t index) {
  if (index < 0 || index >= kDialogueNodes || g_dialogue_nodes[index] == nullptr) {
    add_log_message("Error: Dialogue node out of range.", kLogRefusal);
    return;
  }
  const dialogue_node& node = *g_dialogue_nodes[index];
  g_talk_node = index;
  // Kept for the fallback below, since the state moves on before the action and code run and they
  // may depend on it or change it.
  const int16_t remembered = g_talk_state;
  g_talk_state = node.next_state;
  for (int i = 0; i < kTalkLines; ++i) {
    if (node.texts[i] < 0) continue;
    g_talk_text_ids[i] = node.texts[i];
    g_talk_flags[i] = 1;
  }
  // Runs after the texts have raised their flags, so that an action can hide some of them again.
  run_action(node);
  // Read before the code runs, because the node may be deleted by then and the reference would
  // dangle.
  const bool reusable = node.actions[0] == kTalkReusable;
  if (node.code >= 0) run_statements(*node.script, node.code);
  // The code may have dropped the nodes (a procedure that frees the scripts).
  if (g_dialogue_nodes[index] == nullptr) return;

  // Comes after the code, so flags changed by it still decide which lines show. Clearing the
  // answers here means that slots not filled below stay empty.
  for (int i = 0; i < kTalkLines; ++i) {
    if (!g_talk_flags[i]) g_talk_text_ids[i] = -1;
    g_talk_targets[i] = -1;
    g_dialog_button_rects[i].right = -1;
    g_dialog_buttons[i][0] = 0;
  }

  if (g_talk_ending) {
    set_answer(0, g_talk_personality < 0 ? "OK." : "The conversation ends.", -1);
    g_talk_targets[1] = kEndConversation;
  } else if (gather_answers(index, reusable, g_talk_state) == 0) {
    // No question is open in the new state, so the talk returns to the previous one: coming from
    // state 5 with a next state of 8 that has none, it tries 5 again.
    if (g_talk_state != remembered) g_talk_state = remembered;
    if (gather_answers(index, reusable, g_talk_state) == 0) {
      // Neither state has a question left. The tagged start node can only close the talk; any
      // other node also offers the way back to the start.
      const int16_t start = find_dialogue_node_by_tag();
      if (index == start) {
        set_answer(0, "OK.", kEndConversation);
      } else {
        set_answer(0, "_I have another question._", start);
        set_answer(1, "_That's all for now. Thanks._", kEndConversation);
      }
    }
  }
  // Script questions and the fixed answers above both write quotes as underscores, so this has to
  // follow the filling of the answers.
  for (char* answer : g_dialog_buttons)
    for (char* c = answer; *c; ++c)
      if (*c == '_') *c = '"';

  for (int i = 0; i < kTalkLines; ++i) {
    // Looked up again on each pass, because conditions evaluated while gathering answers may have
    // removed the node; its lines are then blank.
    const dialogue_node* shown = g_dialogue_nodes[index];
    if (g_talk_text_ids[i] < 0 || shown == nullptr)
      g_dialog_lines[i][0] = 0;
    else
      fetch_text(*shown, g_talk_text_ids[i], g_dialog_lines[i]);
  }
}

void clear_talk_flags() { set_flags(0, kTalkLines - 1, 0); }

void clear_talk_choice_flag(int16_t i) {
  // Counts from 0, so text1 is index 0; an index out of range is ignored. Lines already copied to
  // the dialog do not change.
  if (i >= 0 && i < kTalkLines) g_talk_flags[i] = 0;
}

void set_talk_choice_flag(int16_t i) {
  if (i >= 0 && i < kTalkLines) g_talk_flags[i] = 1;
}

KEEP_SESSION_STATE(g_talk_flags);
