// Script hosts. A host owns one script object per holder slot; loading replaces it, the zone
// changes free it. The owners' state numbers are in their records, never in the script objects.
#include "script/script_hosts.h"

#include <cstdio>
#include <cstring>

#include "script/dialogue.h"
#include "script/interpreter.h"
#include "script/script_cache.h"
#include "script/script_object.h"
#include "script/text_libraries.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"

static_assert(kCharScriptSlots == kCharSlots);
static_assert(kObjectScriptSlots == kMapObjects);
static_assert(kSectionScriptSlots == kOutdoorWindowSlots);

script_object* g_char_scripts[kCharScriptSlots];
script_object* g_object_scripts[kObjectScriptSlots];
script_object* g_town_script = nullptr;
script_object* g_section_scripts[kSectionScriptSlots];
script_object* g_aux_dialogue_script = nullptr;
script_object* g_town_dialogue_script = nullptr;

namespace {

constexpr int16_t kInitState = 0;
constexpr int16_t kStartState = 2;
constexpr int16_t kDeadState = 1;  // the one event a conversation on screen lets through
constexpr int16_t kLastTownWithScript = 179;
constexpr int16_t kCharReach = 4096;    // world units a creature acts at without act_at_distance
constexpr int16_t kObjectReach = 2048;  // the same for map objects

void release(script_object*& holder) {
  free_script(holder);
  holder = nullptr;
}

// "<name>.txt" from a record's script-name field (which may fill its whole field); false when
// the name is empty.
template <size_t N>
bool script_file_name(const char (&field)[N], char (&out)[kScriptNameBytes + 8]) {
  const size_t length = strnlen(field, N);
  if (length == 0) return false;
  std::snprintf(out, sizeof out, "%.*s.txt", static_cast<int>(length), field);
  return true;
}

// Whether a zone's script-name field names a script ("NullZoneSc" and empty do not).
template <size_t N>
bool zone_has_script(const char (&field)[N]) {
  return field[0] != 0 && std::strncmp(field, kNoZoneScript, N) != 0;
}

// The loading rule after the name is known: the holder's old script freed, a fresh object
// loaded as kind with its owner, then state 0 run once and state 2 set unless state 0 chose
// another. A script that failed to load stays in the holder (its first run reports it and
// flags it) unless keep_failed is false. False only when memory is short.
template <typename Run>
bool load_and_start(script_object*& holder, const char* name, int16_t kind, int16_t owner,
                    int16_t& state, bool keep_failed, Run run) {
  release(holder);
  holder = new_script();
  if (holder == nullptr) return false;
  holder->owner = owner;
  if (!load_script(*holder, name, kind) && !keep_failed) {
    release(holder);
    return true;
  }
  script_object& script = *holder;
  state = kInitState;
  run(script);
  if (state == kInitState) state = kStartState;
  return true;
}

// The event rule: state n of the script, then the owner's state back unless the run set one.
template <typename Run>
bool run_event(script_object* script, int16_t& state, int16_t n, Run run) {
  if (script == nullptr || find_script_state(*script, n) < 0) return false;
  const int16_t before = state;
  state = n;
  run(*script);
  if (state == n) state = before;
  return true;
}

// The presence checks shared by a creature's events and its regular step.
bool char_can_run(int16_t slot) {
  if (slot < 0 || slot >= kCharSlots) return false;
  const char_record& ch = g_chars[slot];
  if (slot < kPartySlots && ch.health < 0) return false;
  if (ch.creature_type < 0) return false;
  if (g_game_mode == kModeOutdoors) return slot < kPartySlots;
  return ch.pos.level == g_party.cur_level;
}

bool object_can_run(int16_t slot) {
  if (slot < 0 || slot >= kMapObjects) return false;
  const map_object_record& obj = g_map_objects[slot];
  return object_present(obj) && obj.destroyed == 0;
}

void zone_allocation_failed(const char* name) {
  add_log_message_num_kind("Error: Couldn't create an AI for zone. Script: ", name, "", "", -1, "",
                           kLogRefusal);
}

bool section_slot_ok(int16_t column, int16_t row) {
  return column >= 0 && column <= 2 && row >= 0 && row <= 2;
}

}  // namespace

// ---- Creatures ----

void create_char_ai(int16_t slot) {
  if (slot < 0 || slot >= kCharSlots) return;
  char_record& ch = g_chars[slot];
  if (slot < kPartySlots && ch.health < 0) return;
  if (slot >= kPartySlots && g_game_mode == kModeOutdoors) return;
  if (ch.creature_type < 0) return;
  char name[kScriptNameBytes + 8];
  if (!script_file_name(ch.script_name, name)) {
    release(g_char_scripts[slot]);
    return;
  }
  if (!load_and_start(g_char_scripts[slot], name, kScriptCreature, slot, ch.script_state, true,
                      [](script_object& script) { run_char_script(script); }))
    add_log_message_num_kind("Error: Couldn't create an AI for creature ", "", "", "", slot, "!",
                             kLogRefusal);
}

bool run_char_script_state(int16_t slot, int16_t n) {
  if (!char_can_run(slot)) return false;
  if (is_talking() && n != kDeadState) return false;
  return run_event(g_char_scripts[slot], g_chars[slot].script_state, n,
                   [](script_object& script) { run_char_script_state_now(script); });
}

void run_char_ai(int16_t slot) {
  if (!char_can_run(slot)) return;
  char_record& ch = g_chars[slot];
  if (ch.act_at_distance == 0 && party_dist(ch.pos.x, ch.pos.y) > kCharReach) return;
  if (is_talking()) return;
  if (g_game_mode == kModeTown &&
      (ch.statuses[kStatusDazed] > 0 || ch.statuses[kStatusStunned] > 0))
    return;
  script_object* script = g_char_scripts[slot];
  if (script == nullptr) return;
  run_char_script_state_now(*script);
  ch.last_attacker = -1;
  ch.message = -1;
}

// ---- Map objects ----

void create_object_ai(int16_t slot) {
  if (slot < 0 || slot >= kMapObjects) return;
  map_object_record& obj = g_map_objects[slot];
  if (!object_ok(obj)) return;
  char name[kScriptNameBytes + 8];
  if (!script_file_name(obj.script_name, name)) {
    release(g_object_scripts[slot]);
    return;
  }
  if (!load_and_start(g_object_scripts[slot], name, kScriptObject, slot, obj.script_state, true,
                      [](script_object& script) { run_object_script(script); }))
    add_log_message_num_kind("Error: Couldn't create an AI for object ", "", "", "", slot, "!",
                             kLogRefusal);
}

bool run_object_script_state(int16_t slot, int16_t n) {
  if (!object_can_run(slot)) return false;
  return run_event(g_object_scripts[slot], g_map_objects[slot].script_state, n,
                   [](script_object& script) { run_object_script(script); });
}

void run_object_ai(int16_t slot) {
  if (!object_can_run(slot)) return;
  map_object_record& obj = g_map_objects[slot];
  if (obj.act_at_distance == 0 && party_dist(obj.pos.x, obj.pos.y) > kObjectReach) return;
  script_object* script = g_object_scripts[slot];
  if (script == nullptr) return;
  run_object_script(*script);
  obj.message = -1;
}

// ---- Zones ----

void load_town_script(int16_t town) {
  if (town < 0 || town > kLastTownWithScript) {
    add_log_message("Tried to load town script out of range.", kLogRefusal);
    return;
  }
  if (!zone_has_script(g_town.script_name)) {
    release(g_town_script);
    return;
  }
  char name[kScriptNameBytes + 8];
  script_file_name(g_town.script_name, name);
  int16_t& state = g_party.town_script_state;
  if (!load_and_start(g_town_script, name, kScriptTown, town, state, true,
                      [&state](script_object& script) { run_zone_script_state(state, script); }))
    zone_allocation_failed(name);
}

bool run_town_script_state(int16_t n) {
  return run_event(g_town_script, g_party.town_script_state, n,
                   [n](script_object& script) { run_zone_script_state(n, script); });
}

void load_section_script(int16_t column, int16_t row) {
  if (!section_slot_ok(column, row)) {
    add_log_message("Tried to load zone script out of range.", kLogRefusal);
    return;
  }
  const outdoor_section_record* section = window_section(column, row);
  if (section == nullptr) return;
  const int slot = column * 3 + row;
  script_object*& holder = g_section_scripts[slot];
  if (!zone_has_script(section->script_name)) {
    release(holder);
    return;
  }
  char name[kScriptNameBytes + 8];
  script_file_name(section->script_name, name);
  const int16_t owner =
      static_cast<int16_t>(section->section_y * kScenSectionsX + section->section_x);
  int16_t& state = g_party.section_script_state[slot];
  // A section keeps no script that failed to load.
  if (!load_and_start(holder, name, kScriptSection, owner, state, false,
                      [&state](script_object& script) { run_zone_script_state(state, script); }))
    zone_allocation_failed(name);
}

void run_section_script(int16_t column, int16_t row) {
  if (!section_slot_ok(column, row)) {
    add_log_message("Tried to run zone script out of range.", kLogRefusal);
    return;
  }
  const int slot = column * 3 + row;
  if (g_section_scripts[slot] != nullptr)
    run_zone_script_state(g_party.section_script_state[slot], *g_section_scripts[slot]);
}

bool run_section_script_state(int16_t column, int16_t row, int16_t n) {
  if (!section_slot_ok(column, row)) {
    add_log_message("Tried to run outdoor script out of range.", kLogRefusal);
    return false;
  }
  const int slot = column * 3 + row;
  return run_event(g_section_scripts[slot], g_party.section_script_state[slot], n,
                   [n](script_object& script) { run_zone_script_state(n, script); });
}

// ---- Freeing ----

void free_all_scripts() {
  for (script_object*& script : g_char_scripts) release(script);
  for (script_object*& script : g_object_scripts) release(script);
  release(g_town_script);
  // The nodes point into the dialogue scripts: they go first.
  free_dialogue_nodes();
  release(g_town_dialogue_script);
  release(g_aux_dialogue_script);
  free_text_libraries();
  // What is loaded from here on is read from the files again.
  clear_script_cache();
}

void free_section_scripts() {
  for (script_object*& script : g_section_scripts) release(script);
  free_text_libraries();
  clear_script_cache();
}

KEEP_SESSION_STATE([] { free_all_scripts(); free_section_scripts(); });
