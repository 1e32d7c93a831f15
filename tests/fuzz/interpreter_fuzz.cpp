// Arbitrary bytes tokenized and run as a script. The first byte chooses whether the text is
// wrapped in a header and a state 0 (so that most inputs reach the statements), which of the
// states 0..3 run, and the kind of script (town, creature, map object, dialogue), so that the
// procedures are reached from every kind of script with arbitrary arguments. They act on a small
// world made afresh for every input: a blank town, the party's lead, three creatures (ids
// 510..512; group 7 holds two of them and an id naming nobody) and a map object (id 77). Every
// run must end (the statement limit cuts endless loops), never crash, and every error must leave
// a log line.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_log.h"
#include "script/interpreter.h"
#include "script/script_object.h"
#include "support/scenario_builder.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kCreatureOwner = 10;
constexpr int16_t kObjectOwner = 40;

void put_char(int16_t slot, int16_t type, int16_t id, int32_t x, int32_t y, int16_t attitude) {
  char_record& ch = g_chars[slot];
  reset_char_record(ch);
  ch.creature_type = type;
  ch.world_id = id;
  init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 40, 60);
  ch.health = ch.max_health = 50;
  ch.attitude = attitude;
}

void make_world() {
  static const bool trig_ready = [] {
    init_trig_tables();
    return true;
  }();
  (void)trig_ready;
  reset_party_record();
  qtest::use_blank_town();
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    init_char_record(g_chars[slot]);
    g_chars[slot].slot = slot;
  }
  for (map_object_record& obj : g_map_objects) reset_map_object(obj);
  put_char(0, 0, 600, 10, 10, 0);
  put_char(kCreatureOwner, 3, 510, 20, 20, 10);
  put_char(11, 3, 511, 22, 20, 10);
  put_char(12, 3, 512, 24, 20, 2);
  for (auto& group : g_party.groups)
    for (int16_t& id : group) id = -1;
  g_party.groups[7][0] = 511;
  g_party.groups[7][1] = 999;
  g_party.groups[7][2] = 512;
  g_map_objects[kObjectOwner].object_type = 5;
  g_map_objects[kObjectOwner].id = 77;
  g_last_summoned = -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string source;
  if (mode & 1) source = "beginzonescript;\nvariables;\nint a, b, c;\nlocation l;\nstring s;\nbody;\nbeginstate 0;\n";
  source.append(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode & 1) source += "\nbreak;\n";
  std::vector<char> text(source.begin(), source.end());
  text.resize(text.size() + 25, 0);

  constexpr int16_t kKinds[4] = {kScriptTown, kScriptCreature, kScriptObject, kScriptDialogue};
  const int16_t kind = kKinds[(mode >> 3) & 3];
  make_world();
  g_statement_limit = 10000;
  script_object script;
  init_script(script);
  std::strcpy(script.name, "fuzz.txt");
  if (tokenize_script_buffer(script, text.data(), kind)) {
    script.owner = kind == kScriptCreature ? kCreatureOwner
                   : kind == kScriptObject ? kObjectOwner
                   : kind == kScriptTown   ? g_party.cur_zone
                                           : -1;
    const int16_t states = static_cast<int16_t>(1 + ((mode >> 1) & 3));
    for (int16_t n = 0; n < states; ++n) {
      init_message_log();
      const int16_t was_flagged = script.error;
      if (kind == kScriptTown) {
        run_zone_script_state(n, script);
      } else {
        const int32_t start = find_script_state(script, n);
        if (start > 0) run_statements(script, start);
      }
      if (script.error && !was_flagged && log_is_empty()) __builtin_trap();
    }
  }
  clear_script(script);
  return 0;
}
