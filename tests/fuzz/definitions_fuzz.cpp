// Arbitrary bytes as a definition file: tokenized as a definition script and parsed into the
// definition tables. Every failure must be a log line and the rest of the file skipped.
#include <cstdint>
#include <vector>

#include "script/definition_parser.h"
#include "script/definitions.h"
#include "script/script_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.resize(text.size() + 25, 0);
  reset_defs_templates_to_items();
  reset_defs_objects_to_projectiles();
  script_object* script = new_script();
  if (!script) return 0;
  tokenize_script_buffer(*script, text.data(), kScriptData);
  parse_scen_data_script(*script);
  free_script(script);
  return 0;
}
