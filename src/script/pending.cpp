// Stand-ins for script-engine pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "script/dialogue.h"
#include "script/interpreter.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "script/text_libraries.h"

// ---- script/interpreter.h ----

// Missing: the built-in functions; every call answers 0.
int16_t call_noparam_function(script_object&, int16_t, int16_t) { return 0; }
int16_t call_unary_function(script_object&, int16_t, int16_t, int16_t) { return 0; }
int16_t call_binary_function(script_object&, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t call_trinary_function(script_object&, int16_t, int16_t, int16_t, int16_t, int16_t) {
  return 0;
}
// Missing: the procedures; none ends the state.
bool run_procedure(script_object&, int16_t, int16_t) { return false; }

// ---- script/script_hosts.h ----

script_object* g_town_script = nullptr;
script_object* g_section_scripts[9] = {};
// Missing: the creature, object and dialogue holders; the zone scripts are freed.
void free_all_scripts() {
  free_script(g_town_script);
  g_town_script = nullptr;
  free_section_scripts();
}
// Missing: the text libraries; the section scripts are freed.
void free_section_scripts() {
  for (script_object*& script : g_section_scripts) {
    free_script(script);
    script = nullptr;
  }
}
// Missing: loading and starting the town script; the town has none.
void load_town_script(int16_t) {}
// Missing: loading and starting a section script; the slot has none.
void load_section_script(int16_t, int16_t) {}
// Missing: the map-object scripts; nothing runs.
void run_object_ai(int16_t) {}
// Missing: the object script holders; no object script is loaded.
void create_object_ai(int16_t) {}
// Missing: the creature script holders; no creature script runs.
void run_char_ai(int16_t) {}
// Missing: the object script holders; every event is refused.
bool run_object_script_state(int16_t, int16_t) { return false; }
// Missing: the creature script holders; every event is refused.
bool run_char_script_state(int16_t, int16_t) { return false; }
// Missing: the section script holders; nothing runs.
void run_section_script(int16_t, int16_t) {}

// ---- script/text_libraries.h ----

// Missing: the text libraries; there is nothing to free.
void free_text_libraries() {}
// Missing: text libraries; every string is empty.
void get_text_string(int16_t, int16_t, char* out) { out[0] = 0; }

// ---- script/dialogue.h ----

// Missing: the dialogue scripts; none is loaded.
void load_zone_dialogue() {}
