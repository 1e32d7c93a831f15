// Arbitrary bytes to the script tokenizer. The first byte picks the script kind (definition
// scripts consult other keyword tables); the rest is the file's text, padded as the file reader
// pads it. Every failure must be a log line and a refused script, never a crash.
#include <cstdint>
#include <cstring>
#include <vector>

#include "script/script_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int16_t kind = static_cast<int16_t>(data[0] % 7);
  std::vector<char> text(data + 1, data + size);
  text.resize(text.size() + 25, 0);
  script_object script;
  init_script(script);
  std::strcpy(script.name, "fuzz.txt");
  if (tokenize_script_buffer(script, text.data(), kind)) {
    // The walk every reader does: up to the first unused token, never past the array. A
    // string token names a filled slot; a variable token a declared variable.
    for (int32_t i = 0; i < script.token_count && script.tokens[i].type != 0; ++i) {
      const script_token& t = script.tokens[i];
      if (t.type == kTokenString &&
          (t.value < 0 || t.value >= kScriptStrings || !script.strings[t.value]))
        __builtin_trap();
      if (t.type == kTokenIntVar &&
          (t.value < 0 || t.value >= kScriptIntVars || !script.int_names[t.value][0]))
        __builtin_trap();
    }
  }
  clear_script(script);
  return 0;
}
