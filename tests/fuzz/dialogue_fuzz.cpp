// Arbitrary bytes as a dialogue file: tokenized as a dialogue script, read into talk nodes, and
// then a short conversation is run through the first nodes (their actions, conditions and code,
// the answers offered). A malformed file must end in log lines, never a crash, a hang (the
// statement limit cuts endless loops) or a read outside the node table or the token array.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_log.h"
#include "script/dialogue.h"
#include "script/interpreter.h"
#include "script/script_object.h"
#include "ui/message_log.h"
#include "ui/screens.h"
#include "world/party_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.resize(text.size() + 25, 0);
  init_message_log();
  g_statement_limit = 10000;
  script_object* script = new_script();
  if (script == nullptr) return 0;
  std::strcpy(script->name, "fuzzdlg.txt");
  if (tokenize_script_buffer(*script, text.data(), kScriptDialogue)) {
    if (!parse_dialogue_script(*script) && log_is_empty()) __builtin_trap();
    for (const dialogue_node* node : g_dialogue_nodes) {
      if (node == nullptr) continue;
      if (node->script != script) __builtin_trap();
      if (node->condition >= script->token_count || node->code >= script->token_count)
        __builtin_trap();
    }
    // A conversation: the first node with a tag, then each answer's node in turn.
    std::memset(g_talk_asked, 0, sizeof g_talk_asked);
    g_talk_ending = 0;
    g_talk_personality = static_cast<int16_t>(size % 700);
    g_talk_state = -1;
    g_talk_tag = -1;
    for (int16_t n = 0; n < kDialogueNodes; ++n) {
      if (g_dialogue_nodes[n] != nullptr && g_dialogue_nodes[n]->tag >= 0) {
        g_talk_tag = g_dialogue_nodes[n]->tag;
        break;
      }
    }
    int16_t node = find_dialogue_node_by_tag();
    for (int step = 0; step < 8 && node >= 0; ++step) {
      g_talk_node = node;
      dialogue_node_condition_fails();
      g_talk_asked[node] = 1;
      for (int16_t& id : g_talk_text_ids) id = -1;
      const int16_t was_flagged = script->error;
      init_message_log();
      run_dialogue_node(node);
      if (script->error && !was_flagged && log_is_empty()) __builtin_trap();
      node = g_talk_targets[step % kDialogLines];
    }
  }
  free_dialogue_nodes();
  free_script(script);
  std::memset(g_party.sdf, 0, sizeof g_party.sdf);
  std::memset(g_party.talk_bits, 0, sizeof g_party.talk_bits);
  return 0;
}
