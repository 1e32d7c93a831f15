// The frame that every script procedure runs in: run_procedure (declared in interpreter.h)
// checks the arguments against the procedure's signature, resolves the usual references and
// hands the call to the family that owns the procedure. This header is what the families share:
// the call record, the refusals in the game's words and the reference rules.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "script/procedure_table.h"
#include "world/geometry.h"  // location

struct script_object;

// One procedure call with its arguments and what they name.
struct proc_call {
  script_object& script;
  int16_t number;     // the procedure's slot in the procedure table
  int16_t line;       // the script line of the call; negative when unknown
  const int16_t* a;   // the values a0..a4 (positions past the signature are left over)
  int16_t character;  // the character slot a0 names (the owner number for -1); -1 none
  int16_t object;     // the map object slot a0 names (the owner number for -1); -1 none
  int16_t lead;       // the first active party member, -1 none
};

// The call record of procedure number with the interpreter's argument record: C, O and P
// resolved from a0.
proc_call make_procedure_call(script_object& script, int16_t number, int16_t line);

// The family of each named procedure, by number: Character, Bookkeeping, Map, Talk, Effect.
inline constexpr std::string_view kProcedureFamilies =
    "TTTTTTTTBCBMEEEEMMMMMEETTTEBEECCCCCCCCCCECCCCCTTTC"   // 0..49
    "EMCETTTCTBBBBBCMMMMMCCCCCCCCCCMTTEEBBBMTTTTCCCCCCC"   // 50..99
    "EBBBBBBBCTBBCMMCBCBCMBEBCCMMCBTTEMECECMMMEBBBCTTCT"   // 100..149
    "CCMECMMTCTTCCBBECMTTMCBTTEMM";                        // 150..177
static_assert(kProcedureFamilies.size() == kLastProcedure + 1);

// The families; each answers true when the calling state ends here.
bool run_character_procedure(proc_call& call);    // characters and creatures
bool run_bookkeeping_procedure(proc_call& call);  // flags, quests, coins, items, groups, states
bool run_map_procedure(proc_call& call);          // terrain, map objects and fields
bool run_talk_procedure(proc_call& call);         // texts, conversations, screens, story
bool run_effect_procedure(proc_call& call);       // sounds, effects, areas, combat, travel

// ---- A family's handlers by procedure name ----

using proc_handler = bool (*)(proc_call&);
struct proc_binding {
  std::string_view name;  // as in the procedure table
  proc_handler handler;
};
using proc_handlers = std::array<proc_handler, kNumProcedures>;

// The handlers by number; a name missing from the procedure table or outside the family, or a
// named procedure of the family left without a handler, stops the build.
template <size_t N>
consteval proc_handlers bind_procedures(char family, const proc_binding (&bindings)[N]) {
  proc_handlers table{};
  for (const proc_binding& binding : bindings) {
    int number = 0;
    while (number <= kLastProcedure && kProcedures[number].name != binding.name) ++number;
    if (number > kLastProcedure || kProcedureFamilies[number] != family) throw "unknown procedure";
    table[number] = binding.handler;
  }
  for (int number = 0; number <= kLastProcedure; ++number)
    if (kProcedureFamilies[number] == family && !kProcedures[number].name.empty() &&
        table[number] == nullptr)
      throw "procedure without a handler";
  return table;
}

// Runs the call's handler; false (the state goes on) when there is none.
inline bool run_bound_procedure(const proc_handlers& handlers, proc_call& call) {
  const proc_handler handler = handlers[call.number];
  return handler != nullptr && handler(call);
}

// ---- Refusals (each logs "<script><text><line>." with kind 0 and answers true) ----

// " Error: Procedure call error in line ": the script is flagged.
bool procedure_call_error(proc_call& call);
// " Error: Dialogue-only procedure in line ": the script is flagged.
bool dialogue_only_error(proc_call& call);
// " Error: Bad SDF parameters in line ": the script is not flagged.
bool bad_flag_error(proc_call& call);

// ---- Shared rules ----

// Procedures barred from dialogue and town scripts.
bool in_dialogue_or_town_script(const proc_call& call);
// The text of argument position (a string literal or the string variable); "" when missing.
const char* procedure_text(const proc_call& call, int position);
// The location of argument position (a location variable).
location procedure_location(int position);
// The world point at the centre of tile (x, y).
location tile_centre(int32_t x, int32_t y);
// The owner's position record: the creature's in a creature script, else that of the map
// object whose index is the owner number; null when the owner number names neither.
const pos_record* owner_pos(const proc_call& call);
// The owner as a who-number: the creature's slot in a creature script, else 1000 + the owner
// number (a map object).
int16_t owner_who(const proc_call& call);
// The map object slot O when it lies in 0..429, else -1.
int16_t named_object(const proc_call& call);

// The character slots the first argument names: C when it passes char_slot_ok; for 30000 + g
// (g in 0..59) each member of group g that names a character, in member order. fn(slot).
template <typename Fn>
void for_each_named_char(const proc_call& call, Fn fn);

// ---- Implementation of the template ----

int16_t named_group_member_slot(int16_t group, int16_t member);  // -1 when it names nobody
bool named_char_ok(int16_t slot);

template <typename Fn>
void for_each_named_char(const proc_call& call, Fn fn) {
  constexpr int16_t kGroupBase = 30000;
  constexpr int16_t kGroups = 60;
  constexpr int16_t kMembers = 20;
  if (call.a[0] < kGroupBase) {
    if (named_char_ok(call.character)) fn(call.character);
    return;
  }
  const int16_t group = static_cast<int16_t>(call.a[0] - kGroupBase);
  if (group >= kGroups) return;
  for (int16_t member = 0; member < kMembers; ++member) {
    const int16_t slot = named_group_member_slot(group, member);
    if (slot >= 0) fn(slot);
  }
}
