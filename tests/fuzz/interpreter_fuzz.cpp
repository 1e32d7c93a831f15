// Arbitrary bytes tokenized and run as a zone script. The first byte chooses whether the text
// is wrapped in a header and a state 0 (so that most inputs reach the statements) and which of
// the states 0..3 run. Every run must end (the statement limit cuts endless loops), never crash,
// and every error must leave a log line.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_log.h"
#include "script/interpreter.h"
#include "script/script_object.h"
#include "ui/message_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string source;
  if (mode & 1) source = "beginzonescript;\nvariables;\nint a, b, c;\nbody;\nbeginstate 0;\n";
  source.append(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode & 1) source += "\nbreak;\n";
  std::vector<char> text(source.begin(), source.end());
  text.resize(text.size() + 25, 0);

  g_statement_limit = 10000;
  script_object script;
  init_script(script);
  std::strcpy(script.name, "fuzz.txt");
  if (tokenize_script_buffer(script, text.data(), kScriptTown)) {
    const int16_t states = static_cast<int16_t>(1 + ((mode >> 1) & 3));
    for (int16_t n = 0; n < states; ++n) {
      init_message_log();
      const int16_t was_flagged = script.error;
      run_zone_script_state(n, script);
      if (script.error && !was_flagged && log_is_empty()) __builtin_trap();
    }
  }
  clear_script(script);
  return 0;
}
