// A small world for the procedure tests: a creature script owned by slot 10 (world id 510), a
// map object in slot 40 (id 77), the party in town mode; each test runs one state of a script of
// the kind it names and reads the records and the log afterwards.
#pragma once

#include <string>

#include "script/interpreter.h"
#include "script/script_object.h"
#include "script_test_support.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace qtest {

class ProcedureWorld : public ScriptWorld {
 protected:
  static constexpr int16_t kCreature = 10;
  static constexpr int16_t kObject = 40;

  void SetUp() override {
    ScriptWorld::SetUp();
    init_party_record();
    reset_party_record();
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    g_game_mode = kModeTown;
    g_party.cur_zone = 3;
    g_chars[kCreature].creature_type = 3;
    g_chars[kCreature].world_id = 510;
    g_map_objects[kObject].object_type = 5;
    g_map_objects[kObject].id = 77;
  }
  void TearDown() override {
    clear_script(script_);
    ScriptWorld::TearDown();
  }

  // Runs state 0 of a script of the kind whose body is "<statements>\n a = 1;" (the statements
  // start on line 2); the value of a afterwards: 1 when the state went on to its end, 0 when it
  // ended early. Creature scripts belong to kCreature, object scripts to kObject.
  int16_t run(const std::string& statements, int16_t kind = kScriptCreature) {
    clear_script(script_);
    init_script(script_);
    const std::string text =
        "beginzonescript; variables; int a; location l; string s; body; beginstate 0;\n" +
        statements + "\na = 1;\nbreak;\n";
    EXPECT_TRUE(tokenize_text(script_, text, kind));
    script_.owner = kind == kScriptCreature ? kCreature
                    : kind == kScriptObject ? kObject
                    : kind == kScriptTown   ? g_party.cur_zone
                                            : -1;
    script_.int_values[0] = 0;
    init_message_log();
    run_statements(script_, find_script_state(script_, 0));
    return script_.int_values[0];
  }
  script_object script_{};
};

}  // namespace qtest
