// Arbitrary bytes as a text library file: tokenized as a text library and read into a string
// table, then every stored string fetched as get_text_string hands it out. A malformed file must
// end in a log line and a refused library, never a crash or a read outside the tables.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_log.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "ui/message_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.resize(text.size() + 25, 0);
  init_message_log();
  script_object script;
  init_script(script);
  std::strcpy(script.name, "textfuzz.txt");
  char* strings[kLibraryStrings] = {};
  const bool tokenized = tokenize_script_buffer(script, text.data(), kScriptTextLibrary);
  if (tokenized && !parse_text_library(script, strings) && log_is_empty()) __builtin_trap();
  char out[kTextStringBytes];
  for (char* string : strings) {
    if (string == nullptr) continue;
    if (string[0] == 0 || std::strlen(string) > kScriptMaxStringLength) __builtin_trap();
    copy_text_with_quotes(string, out);
    if (std::strchr(out, '_') != nullptr) __builtin_trap();
    delete[] string;
  }
  clear_script(script);
  return 0;
}
