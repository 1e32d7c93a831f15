// run_procedure: the signature check, the references every procedure may use, and the hand-over
// to the family that owns the procedure; with the refusals and rules the families share.
#include "script/procedures.h"

#include "script/interpreter.h"
#include "script/procedure_table.h"
#include "script/script_object.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/placement.h"
#include "world/who.h"

namespace {

// Whether the recorded kind k fills signature position s: -1 none, 0 value, 1 location, 2 text
// (a literal or the string variable).
bool kind_fits(int8_t s, int16_t k) {
  switch (s) {
    case kArgNone:
      return k < 0;
    case kArgValue:
      return k == kProcArgValue;
    case kArgLoc:
      return k == kProcArgLocVar;
    case kArgText:
      return k == kProcArgLiteral || k == kProcArgStringVar;
  }
  return false;
}

bool arguments_fit(int16_t number) {
  const procedure_entry& entry = kProcedures[number];
  for (int position = 0; position < 5; ++position)
    if (!kind_fits(entry.args[position], g_proc_arg_kinds[position])) return false;
  return true;
}

// "<script><text><line>." with kind 0 (the line left out when negative); true.
bool report(proc_call& call, const char* text, bool flag) {
  add_log_message_num(call.script.name, text, "", "", call.line, ".");
  if (flag) call.script.error = 1;
  return true;
}

// The character a0 names: -1 the owner number, else the lowest ok slot with that world id.
int16_t resolve_character(const script_object& script, int16_t a0) {
  return a0 == -1 ? script.owner : find_char_by_id(a0);
}

// The map object a0 names: -1 the owner number, else the first object in use with that id.
int16_t resolve_object(const script_object& script, int16_t a0) {
  return a0 == -1 ? script.owner : find_object_by_id(static_cast<uint16_t>(a0));
}

}  // namespace

proc_call make_procedure_call(script_object& script, int16_t number, int16_t line) {
  const int16_t a0 = g_proc_arg_values[0];
  return {script, number, line, g_proc_arg_values, resolve_character(script, a0),
          resolve_object(script, a0), first_active_pc()};
}

bool run_procedure(script_object& script, int16_t number, int16_t line) {
  if (number < 0 || number >= kNumProcedures) {
    add_log_message("Peculiar error. Undefined function called.", kLogRefusal);
    return true;
  }
  proc_call call = make_procedure_call(script, number, line);
  if (!arguments_fit(number))
    return report(call, " Error: Wrong number/type of procedure parameters in line ", true);
  if (number > kLastProcedure) {
    add_log_message("Peculiar error. Undefined function called.", kLogRefusal);
    return true;
  }
  switch (kProcedureFamilies[number]) {
    case 'C':
      return run_character_procedure(call);
    case 'B':
      return run_bookkeeping_procedure(call);
    case 'M':
      return run_map_procedure(call);
    case 'T':
      return run_talk_procedure(call);
    default:
      return run_effect_procedure(call);
  }
}

bool procedure_call_error(proc_call& call) {
  return report(call, " Error: Procedure call error in line ", true);
}

bool dialogue_only_error(proc_call& call) {
  return report(call, " Error: Dialogue-only procedure in line ", true);
}

bool bad_flag_error(proc_call& call) {
  return report(call, " Error: Bad SDF parameters in line ", false);
}

bool in_dialogue_or_town_script(const proc_call& call) {
  return call.script.kind == kScriptDialogue || call.script.kind == kScriptTown;
}

const char* procedure_text(const proc_call& call, int position) {
  if (position < 0 || position >= kProcArgSlots) return "";
  const script_object& s = call.script;
  const char* text = nullptr;
  if (g_proc_arg_kinds[position] == kProcArgStringVar) {
    text = s.string_value;
  } else if (g_proc_arg_kinds[position] == kProcArgLiteral) {
    const int16_t slot = call.a[position];
    if (slot >= 0 && slot < kScriptStrings) text = s.strings[slot];
  }
  return text != nullptr ? text : "";
}

location procedure_location(int position) {
  return position >= 0 && position < kProcArgSlots ? g_proc_arg_locs[position] : location{0, 0};
}

location tile_centre(int32_t x, int32_t y) { return {x * 256 + 128, y * 256 + 128}; }

const pos_record* owner_pos(const proc_call& call) {
  const int16_t owner = call.script.owner;
  if (call.script.kind == kScriptCreature)
    return owner >= 0 && owner < kCharSlots ? &g_chars[owner].pos : nullptr;
  return owner >= 0 && owner < kMapObjects ? &g_map_objects[owner].pos : nullptr;
}

int16_t owner_who(const proc_call& call) {
  const int16_t owner = call.script.owner;
  return call.script.kind == kScriptCreature ? owner
                                             : static_cast<int16_t>(kWhoObjectBase + owner);
}

int16_t named_object(const proc_call& call) {
  return call.object >= 0 && call.object < kMapObjects ? call.object : -1;
}

int16_t named_group_member_slot(int16_t group, int16_t member) {
  return get_group_member(group, member);
}

bool named_char_ok(int16_t slot) { return char_slot_ok(slot); }
