// Shared helpers of the script tests: a test world whose data folder the script loader uses, the
// message log read back as lines, and tokens rendered as "type:value" text.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "script/script_object.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/folders.h"

namespace qtest {

class ScriptWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_folders();
    init_message_log();
  }

  // Every line logged since SetUp, oldest first (at most the log's 60).
  static std::vector<std::string> log_lines() { return qtest::log_lines(); }
};

// "type:value" of every token up to the first unused one, separated by blanks.
inline std::string render_tokens(const script_object& script) {
  std::string out;
  for (int32_t i = 0; i < script.token_count && script.tokens[i].type != 0; ++i) {
    if (!out.empty()) out += ' ';
    out += std::to_string(script.tokens[i].type) + ":" + std::to_string(script.tokens[i].value);
  }
  return out;
}

// Prepares and tokenizes a text held in memory as a script of the given kind, named "t.txt".
// The script must be fresh (init_script) or cleared.
inline bool tokenize_text(script_object& script, const std::string& source, int16_t kind) {
  std::vector<char> text(source.begin(), source.end());
  text.push_back(0);
  std::strcpy(script.name, "t.txt");
  return tokenize_script_buffer(script, text.data(), kind);
}

}  // namespace qtest
